/*
 * Passes the game's attribution calls to the platform SDK and brings the SDK's campaign answer
 * back into the game. ReadSettings has to fill the keys before Start, which hands them to the SDK
 * and subscribes the four callbacks. Successful conversion data is parsed, then goes to analytics,
 * the preference store and the campaign switches. The SDK is looked up afresh on each use, and
 * without one the calls do nothing.
 */
#include "game/analytics/appsflyer_manual_object.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/store/user_proprety_manager.h"
#include "platform/attribution/attribution.h"

namespace game {
namespace {

// A text field of the conversion data; empty when absent or not a text.
std::string TextField(const nlohmann::json& data, const char* key) {
  // The type check matters because get would throw on another type: a campaign_id sent as the
  // number 123 counts as absent, just like a null.
  const auto it = data.find(key);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

platform::Attribution* AppsFlyerManualObject::Sdk() const { return context().GetSubsystem<platform::Attribution>(); }

void AppsFlyerManualObject::LogAdRevenue(platform::AdRevenueReport report) {
  if (auto* sdk = Sdk()) sdk->LogAdRevenue(std::move(report));
}

void AppsFlyerManualObject::SetCustomerUserId(std::string id) {
  if (auto* sdk = Sdk()) sdk->SetCustomerUserId(std::move(id));
}

std::string AppsFlyerManualObject::AttributionId() const {
  const auto* sdk = Sdk();
  return sdk ? sdk->attributionId() : std::string();
}

void AppsFlyerManualObject::ReadSettings(const engine::Settings& settings) {
  devKey = settings.GetSecret(engine::setting::kAttributionDevKey);
  appID = settings.GetString(engine::setting::kAttributionAppId);
  UWPAppID = settings.GetString(engine::setting::kAttributionUwpAppId);
  macOSAppID = settings.GetString(engine::setting::kAttributionMacOsAppId);
  isDebug = settings.GetBool(engine::setting::kAttributionDebug);
}

void AppsFlyerManualObject::Start() {
  auto* sdk = Sdk();
  if (!sdk) return;
  sdk->SetIsDebug(isDebug);
  sdk->InitSDK(devKey, appID);
  if (getConversionData) {
    // Subscribed before Start so that no early answer from the SDK is missed. With
    // getConversionData off, none of the four handlers is attached.
    sdk->conversionDataSuccess.Add(this, [this](const std::string& data) { onConversionDataSuccess(data); });
    sdk->conversionDataFail.Add(this, [this](const std::string& error) { onConversionDataFail(error); });
    sdk->appOpenAttribution.Add(this, [this](const std::string& data) { onAppOpenAttribution(data); });
    sdk->appOpenAttributionFailure.Add(this, [this](const std::string& error) { onAppOpenAttributionFailure(error); });
  }
  sdk->Start(getConversionData);
}

void AppsFlyerManualObject::onConversionDataSuccess(const std::string& conversionData) {
  if (auto* sdk = Sdk()) sdk->AFLog("didReceiveConversionData", conversionData);
  engine::log::Debug("didReceiveConversionData: {}", conversionData);
  // The false turns parse exceptions off: malformed text gives a discarded value, which fails the
  // object check below, so bad data changes nothing.
  const nlohmann::json data = nlohmann::json::parse(conversionData, nullptr, false);
  if (!data.is_object()) return;
  const std::string status = TextField(data, "af_status");
  const std::string campaign = TextField(data, "campaign");
  const std::string campaignId = TextField(data, "campaign_id");
  // Empty fields are skipped here and in the store, so an answer without a campaign leaves the
  // values from an earlier one in place.
  if (!campaign.empty()) Analytics().OnSetUserProperty_Camp_Name2(campaign);
  if (!campaignId.empty()) Analytics().OnSetUserProperty_Camp_ID(campaignId);
  if (!status.empty()) Analytics().OnSetUserProperty_Source(status);
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  if (!campaign.empty()) {
    // Stored before CheckCampaign runs, so a read of this key from there finds the new campaign.
    prefs.SetString(kCampaignKey, campaign);
    if (UserPropretyManager* switches = UserPropretyManager::instance.get()) switches->CheckCampaign();
  }
  if (!campaignId.empty()) prefs.SetString(kCampaignIdKey, campaignId);
  if (!status.empty()) prefs.SetString(kStatusKey, status);
  prefs.Save();
}

void AppsFlyerManualObject::onConversionDataFail(const std::string& error) {
  if (auto* sdk = Sdk()) sdk->AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerManualObject::onAppOpenAttribution(const std::string& attributionData) {
  if (auto* sdk = Sdk()) sdk->AFLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerManualObject::onAppOpenAttributionFailure(const std::string& error) {
  if (auto* sdk = Sdk()) sdk->AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace game
