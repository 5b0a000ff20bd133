#pragma once
// Starts the attribution SDK and receives its conversion data: which campaign,
// if any, brought the player. The values are kept in the preference store,
// set as analytics user properties and handed to the campaign ad switches.
// Kept across scenes: it is the game's attribution service.

#include <string>

#include "game/analytics/attribution_service.h"
#include "game/core/singleton_component.h"

namespace platform {
class Attribution;
}

namespace game {

class AppsFlyerManualObject final : public SingletonComponent<AppsFlyerManualObject>, public AttributionService {
 public:
  /// Scene setting: ask the SDK for the conversion data.
  bool getConversionData = true;

  static constexpr const char* kStatusKey = "af_status";
  static constexpr const char* kCampaignKey = "af_campaign";
  static constexpr const char* kCampaignIdKey = "af_campaignID";

  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);

  void LogAdRevenue(platform::AdRevenueReport report) override;
  void SetCustomerUserId(std::string id) override;
  std::string AttributionId() const override;

  void Start() override;

 private:
  platform::Attribution* Sdk() const;
};

}  // namespace game
