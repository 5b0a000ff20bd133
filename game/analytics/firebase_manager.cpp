/*
 * Drives analytics start-up and holds the shared sending and user-property code. Start asks for
 * the dependency check, and its answer leads either to a remote fetch or straight to the local
 * defaults; both paths end in EndStartUp, which marks configuration as done and notifies
 * listeners. Events pass through Send, which applies the guards and drops what is blocked. User
 * properties run as routines that wait for fireBaseReady, so they can be requested before the
 * check has answered. Preference flags keep one-time reports from repeating across launches.
 */
#include "game/analytics/firebase_manager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/analytics/attribution_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"
#include "game/store/ads_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/remote_config/remote_config.h"

namespace game {
namespace {

// The band of `width` levels holding the saved index, as "first_last" (1-based).
std::string LevelBand(std::int32_t level, std::int32_t width) {
  // Integer division finds the start of the band. With width 20, saved index 19 gives "1_20" and
  // index 20 gives "21_40".
  const std::int32_t first = level / width * width;
  return std::to_string(first + 1) + "_" + std::to_string(first + width);
}

bool InDailyChallenge() {
  const GameManager* central = GameManager::instance.get();
  return central && central->isChallenge;
}


}  // namespace

// Both accessors dereference the subsystem without a check, so it must be registered before
// anything here uses it.
platform::RemoteConfig& FirebaseManager::Config() { return *context().GetSubsystem<platform::RemoteConfig>(); }
platform::Analytics& FirebaseManager::Sdk() { return *context().GetSubsystem<platform::Analytics>(); }

FirebaseManager::FirebaseManager() : debugBuild(GameConfig::isDebugBuild) {}

// A second instance destroys itself and leaves `Ins` untouched. The kept one survives scene
// changes, which its running routines and state depend on.
void FirebaseManager::Awake() {
  if (Ins.exists()) {
    context().Destroy(gameObject());
    return;
  }
  Ins = this;
  context().DontDestroyOnLoad(gameObject());
  firebaseIniting = true;
}

void FirebaseManager::Start() {
  // Keeps a duplicate from asking for a second dependency check.
  if (Ins.get() != this) return;
  Sdk().CheckAndFixDependencies(
      engine::BoundTo(*this, [this](platform::DependencyStatus status) { OnDependencies(status); }));
}

void FirebaseManager::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    engine::log::Error("Could not resolve all Firebase dependencies: {}", "Unavailable");
    // Set even though the check failed: the flag means that an answer has arrived, and the
    // property routines waiting on it would otherwise never resume.
    fireBaseReady = true;
    StartRoutine(LoadRemoteLocal());
    return;
  }
  ReportAdsInterExit();
  StartRoutine(FetchDataAsync());
  fireBaseReady = true;
  engine::log::Info("Firebase ready");
}

// A 1 means the app was left while an interstitial showed.
void FirebaseManager::ReportAdsInterExit() {
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  if (prefs.GetInt(kAdsInterExitKey) != 1) return;
  // Cleared and saved before sending, so one interrupted ad is reported on one launch only.
  prefs.SetInt(kAdsInterExitKey, 0);
  prefs.Save();
  Send("ads_inter_exit", kUnguarded, {analytics::Text("level", analytics::CurrentLevelText())});
}

void FirebaseManager::InitializeRemoteConfig() { StartRoutine(FetchDataAsync()); }

engine::Routine FirebaseManager::FetchDataAsync() {
  engine::log::Debug("Fetching data...");
  // The operation is kept in a local so that its result can still be read after the wait.
  std::shared_ptr<engine::AsyncOperation> fetch = Config().Fetch();
  co_await fetch;
  if (fetch->failed()) {
    // Offline, with no URL set, the local defaults are the plan, not a failure.
    if (Config().hasUrl()) engine::log::Warning("Remote configuration fetch failed: {}", fetch->error());
    else engine::log::Info("Remote configuration: no URL is set; the local defaults stand");
    // LoadRemoteLocal calls EndStartUp itself, so this branch must return without reaching the
    // call at the bottom.
    co_await LoadRemoteLocal();
    co_return;
  }
  engine::log::Info("Fetch completed successfully!");
  std::shared_ptr<engine::AsyncOperation> activate = Config().Activate();
  co_await activate;
  if (!activate->failed()) {
    engine::log::Info("Remote data loaded and ready.");
    RefrectProperties();
    LoadRemoteConfigDone();
  }
  // Reached whether or not activation worked, because listeners wait for the end of start-up and
  // not for its success.
  EndStartUp();
}

void FirebaseManager::EndStartUp() {
  // The flag is set before the notification so that a listener asking for it already sees true.
  is_remote_config_done = true;
  OnFirebaseGetConfigComplete.Invoke();
}

void FirebaseManager::RefrectProperties() {
  is_remote_config_success = true;
  OnFirebaseGetConfigSuccess.Invoke();
  GameConfig* config = GameConfig::instance.get();
  // Listeners have been told by now, so a missing GameConfig only skips the three settings below.
  if (!config) return;
  const platform::RemoteConfig& remote = Config();
  // Each key on its own: one unreadable value must not keep the others from applying.
  auto read = [&remote](const char* key, auto apply) {
    const platform::ConfigValue value = remote.GetValue(key);
    // A static source means the key has neither a remote nor a default value; it is taken as 0
    // without trying to parse it.
    const std::optional<std::int64_t> number =
        value.source == platform::ConfigValueSource::Static ? std::optional<std::int64_t>(0) : value.AsLong();
    if (!number) {
      engine::log::Error("Error RefrectProperties: {} is not an integer", key);
      return;
    }
    apply(*number);
  };
  read("capping_inter", [config](std::int64_t v) { config->cappingInter = static_cast<float>(static_cast<std::int32_t>(v)); });
  read("capping_after_reward",
       [config](std::int64_t v) { config->cappingInterAfterAds = static_cast<float>(static_cast<std::int32_t>(v)); });
  // The remote value is a percentage, so 25 becomes 0.25.
  read("af_rate_editor", [config](std::int64_t v) { config->afRate = static_cast<float>(v) / 100.f; });
}

void FirebaseManager::LoadRemoteConfigDone() {
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  const std::string campaign = prefs.GetString(kCampaignKey);
  // Needs a stored campaign and an unset flag. Leaving here or for want of a save record does not
  // set the flag, so a later activation can still send the event.
  if (campaign.empty() || prefs.GetInt(kLoadRemoteConfigKey) != 0) return;
  const SaveData* record = DataManager::LiveData();
  if (!record) return;
  const SaveData& data = *record;
  Send("load_remote_config", kUnguarded,
       {analytics::Text("campaign", campaign), analytics::Text("level", analytics::LevelText(data)),
        analytics::Text("session_start", std::to_string(data.totalSession))});
  prefs.SetInt(kLoadRemoteConfigKey, 1);
  prefs.Save();
}

engine::Routine FirebaseManager::LoadConfigFromFile() {
  std::string text = remoteLocal;
  if (text.empty()) {
    if (auto* assets = context().GetSubsystem<engine::Assets>())
      text = assets->LoadResource("FirebaseRemoteConfigDefault").value_or("");
  }
  if (text.empty()) co_return;
  // Parsing without exceptions: bad text yields a discarded value. The parsed form only serves as
  // a check, and the original text is what gets handed on.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) co_return;
  if (!parsed.is_object() || parsed.empty()) {
    engine::log::Error("Failed to deserialize JSON content.");
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> setDefaults = Config().SetDefaultsFromJson(text);
  co_await setDefaults;
  if (setDefaults->failed()) co_return;
  is_remote_config_local = true;
  engine::log::Info("Firebase Remote Config defaults set from JSON file.");
}

engine::Routine FirebaseManager::LoadRemoteLocal() {
  co_await LoadConfigFromFile();
  // Values are applied only when the defaults were really set; otherwise GameConfig keeps what it
  // has. Start-up ends either way.
  if (is_remote_config_local) RefrectProperties();
  else is_remote_config_success = false;
  EndStartUp();
}

// ---- Mechanics ----

bool FirebaseManager::Blocked(unsigned guards) const {
  // One matching guard is enough to block. For example, kDebug | kChallenge blocks in a
  // development build and also in a daily challenge of a normal build, while kUnguarded matches
  // nothing.
  return ((guards & kDebug) && debugBuild) || ((guards & kChallenge) && InDailyChallenge()) ||
         ((guards & kMarketing) && AdsManager::IsMarketingBuild()) || ((guards & kReady) && !fireBaseReady) ||
         ((guards & kConfig) && !is_remote_config_done);
}

// The parameters are built by the caller before the guards are tested, so methods that also change
// counters or preferences check Blocked themselves first.
void FirebaseManager::Send(std::string_view name, unsigned guards, std::vector<analytics::Parameter> parameters) {
  if (Blocked(guards)) return;
  Sdk().LogEvent(std::string(name), std::move(parameters));
}

void FirebaseManager::button_press(const std::string&, const std::string&, const std::string&) {}

void FirebaseManager::OnSetProperty(const std::string& key, const std::string& value) {
  Sdk().SetUserProperty(key, value);
}

// ---- User properties ----

void FirebaseManager::StartProperty(std::string name, std::string value, bool skippedInDebug, Stores stores) {
  StartRoutine(PropertyWhenReady(std::move(name), std::move(value), skippedInDebug, stores));
}

// Takes its strings by value because the routine outlives the caller; references could dangle once
// it is suspended.
engine::Routine FirebaseManager::PropertyWhenReady(std::string name, std::string value, bool skippedInDebug,
                                                   Stores stores) {
  co_await engine::WaitUntil{[this] { return fireBaseReady; }};
  if (!(skippedInDebug && debugBuild)) OnSetProperty(name, value);
  // Read after the wait, so the record is the current one. The value is stored even when a
  // development build skipped sending it.
  SaveData* data = DataManager::LiveData();
  if (!data) co_return;
  if (stores == Stores::CampName) data->campName = value;
  if (stores == Stores::AudienceTarget) data->audienceTarget = value;
}

void FirebaseManager::OnSetUserProperty() { StartRoutine(ie_OnSetUserProperty()); }

engine::Routine FirebaseManager::ie_OnSetUserProperty() {
  co_await engine::WaitUntil{[this] { return fireBaseReady; }};
  if (debugBuild) co_return;
  // Fetched after the wait so that day, level and gold are those of the moment of sending, not of
  // the request.
  const SaveData* data = DataManager::LiveData();
  if (!data) co_return;
  OnSetProperty("day", std::to_string(data->countDayPlayed));
  OnSetProperty("Level", analytics::LevelText(*data));
  OnSetProperty("iapuser", data->isIAPUser ? "1" : "0");
  OnSetProperty("group_20", LevelBand(data->level, 20));
  OnSetProperty("group_50", LevelBand(data->level, 50));
  OnSetProperty("group_5", LevelBand(data->level, 5));
  // Only a number id the game server has issued goes out.
  if (data->userNumberID.size() > 2) OnSetUserProperty_Custom_ID(data->userNumberID);
  OnSetProperty("current_coint", std::to_string(data->gold));
}

// Attribution gets the id at once, without waiting for the SDK. The routine then sets the
// analytics property and hands the id over again, except in development builds.
void FirebaseManager::OnSetUserProperty_Custom_ID(const std::string& customID) {
  Attribution().SetCustomerUserId(customID);
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  prefs.SetInt(kCustomerUserIdKey, 1);
  prefs.Save();
  StartRoutine(CustomIdWhenReady(customID));
}

engine::Routine FirebaseManager::CustomIdWhenReady(std::string customID) {
  co_await engine::WaitUntil{[this] { return fireBaseReady; }};
  if (debugBuild) co_return;
  OnSetProperty("user_id_custom", customID);
  Attribution().SetCustomerUserId(customID);
}

void FirebaseManager::OnSetUserProperty_Camp_Name(const std::string& campName) {
  StartProperty("camp_name", campName, true, Stores::CampName);
}
void FirebaseManager::OnSetUserProperty_Camp_Name2(const std::string& campName) {
  StartProperty("camp_name2", campName, false, Stores::CampName);
}
void FirebaseManager::OnSetUserProperty_Camp_ID(const std::string& campName) {
  StartProperty("camp_id", campName, false, Stores::CampName);
}
void FirebaseManager::OnSetUserProperty_Source(const std::string& campName) {
  StartProperty("user_source", campName, false, Stores::CampName);
}
void FirebaseManager::OnSetUserProperty_RATIO_IAPrevenue(double ratioIAPrevenue) {
  StartProperty("ratioIAPrevenue", fmt::format("{}", ratioIAPrevenue), true);
}
void FirebaseManager::OnSetUserProperty_AppsflyerID(const std::string& AppsflyerID) {
  StartProperty("AppsflyerID", AppsflyerID, true);
}
void FirebaseManager::OnSetUserProperty_Audience_Target(const std::string& audTarget) {
  StartProperty("audience_target", audTarget, true, Stores::AudienceTarget);
}
void FirebaseManager::OnSetUserProperty_UnlimitedTime(const std::string& value) {
  StartProperty("unlimitedtime", value, true);
}

engine::Routine FirebaseManager::IESetUserSession(std::int32_t numbSeassions, std::string proprety) {
  // Passes false for the debug skip, so session counts are set in development builds too.
  co_await PropertyWhenReady(std::move(proprety), std::to_string(numbSeassions), false, Stores::Nothing);
}

// Takes the counters by reference and changes them in the save record. With length 7, day 7
// reports the session total, day 8 restarts at 0 days and 1 session, and days below 7 do nothing.
void FirebaseManager::CheckWindow(std::int32_t& daysPlayed, std::int32_t& totalSession, std::int32_t length,
                                  const char* property) {
  if (daysPlayed == length) {
    StartRoutine(IESetUserSession(totalSession, property));
  } else if (daysPlayed > length) {
    daysPlayed = 0;
    totalSession = 1;
  }
}

void FirebaseManager::Check7Days() {
  if (SaveData* data = DataManager::LiveData())
    CheckWindow(data->_7daysPlayed, data->_7daystotalSession, 7, "user_sessions_7_days");
}

void FirebaseManager::Check30Days() {
  if (SaveData* data = DataManager::LiveData())
    CheckWindow(data->_30daysPlayed, data->_30daysTotalSession, 30, "user_sessions_30_days");
}

// ---- Attribution values stored by the conversion data ----

void FirebaseManager::CheckAppsFlyer() {
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  // Each value once per install: its "send_" flag is never cleared.
  auto applyOnce = [&prefs](const char* key, auto apply) {
    const std::string value = prefs.GetString(key);
    const std::string flag = std::string("send_") + key;
    // An empty value leaves the flag unset, so a value that arrives later is still applied on a
    // later call.
    if (value.empty() || prefs.GetInt(flag) != 0) return;
    apply(value);
    prefs.SetInt(flag, 1);
    prefs.Save();
  };
  // The campaign is the only one of the three values that also sends an event; the other two only
  // set a user property.
  applyOnce(kCampaignKey, [this](const std::string& campaign) {
    OnSetUserProperty_Camp_Name2(campaign);
    Send("af_campaign_name", kUnguarded, {analytics::Text("level", analytics::CurrentLevelText()), analytics::Text("place", campaign)});
  });
  applyOnce("af_campaignID", [this](const std::string& id) { OnSetUserProperty_Camp_ID(id); });
  applyOnce("af_status", [this](const std::string& status) { OnSetUserProperty_Source(status); });
}

}  // namespace game
