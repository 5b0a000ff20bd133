#pragma once
// Starts the attribution SDK and receives its conversion data: which campaign,
// if any, brought the player. The values are kept in the preference store,
// set as analytics user properties and handed to the campaign ad switches.

#include <string>

#include "engine/core/component.h"

namespace game {

class AppsFlyerManualObject final : public engine::Component {
 public:
  /// Scene setting: ask the SDK for the conversion data.
  bool getConversionData = true;

  static constexpr const char* kStatusKey = "af_status";
  static constexpr const char* kCampaignKey = "af_campaign";
  static constexpr const char* kCampaignIdKey = "af_campaignID";

  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);

  void Start() override;
};

}  // namespace game
