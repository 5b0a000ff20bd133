#pragma once
// Starts the attribution SDK and receives its conversion data: which campaign,
// if any, brought the player. The values are kept in the preference store,
// set as analytics user properties and handed to the campaign ad switches.
// Kept across scenes: it is the game's attribution service.

#include <string>

#include "engine/settings/secret.h"
#include "game/analytics/attribution_service.h"
#include "game/core/singleton_component.h"

namespace engine {
class Settings;
}

namespace platform {
class Attribution;
}

namespace game {

class AppsFlyerManualObject final : public SingletonComponent<AppsFlyerManualObject>, public AttributionService {
 public:
  /// The SDK's keys and switches, from the settings (`ReadSettings`).
  engine::Secret devKey;
  std::string appID;
  /// Desktop stores' app ids: not used on a phone.
  std::string UWPAppID;
  std::string macOSAppID;
  bool isDebug = false;
  /// Scene setting: ask the SDK for the conversion data.
  bool getConversionData = true;

  static constexpr const char* kStatusKey = "af_status";
  static constexpr const char* kCampaignKey = "af_campaign";
  static constexpr const char* kCampaignIdKey = "af_campaignID";

  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  /// The app opened from a link: only logged.
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);

  /// Takes the keys and switches from the settings.
  void ReadSettings(const engine::Settings& settings);

  void LogAdRevenue(platform::AdRevenueReport report) override;
  void SetCustomerUserId(std::string id) override;
  std::string AttributionId() const override;

  void Start() override;

 private:
  platform::Attribution* Sdk() const;
};

}  // namespace game
