#include "game/analytics/firebase_manager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_config.h"
#include "platform/analytics/analytics.h"
#include "platform/remote_config/remote_config.h"

namespace game {
namespace {

// The saved level as analytics counts it (1-based), or "-1" with no record yet.
std::string LevelText() {
  const SaveData* data = DataManager::LiveData();
  return data ? std::to_string(data->level + 1) : "-1";
}

// The band of `width` levels holding the saved index, as "first_last" (1-based).
std::string LevelBand(std::int32_t level, std::int32_t width) {
  const std::int32_t first = level / width * width;
  return std::to_string(first + 1) + "_" + std::to_string(first + width);
}

}  // namespace

platform::RemoteConfig& FirebaseManager::Config() { return *context().GetSubsystem<platform::RemoteConfig>(); }
platform::Analytics& FirebaseManager::Sdk() { return *context().GetSubsystem<platform::Analytics>(); }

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
  if (Ins.get() != this) return;
  Sdk().CheckAndFixDependencies(
      engine::BoundTo(*this, [this](platform::DependencyStatus status) { OnDependencies(status); }));
}

void FirebaseManager::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    engine::log::Error("Could not resolve all Firebase dependencies: {}", "Unavailable");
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
  prefs.SetInt(kAdsInterExitKey, 0);
  prefs.Save();
  Sdk().LogEvent("ads_inter_exit", {{"level", LevelText()}});
}

void FirebaseManager::InitializeRemoteConfig() { StartRoutine(FetchDataAsync()); }

engine::Routine FirebaseManager::FetchDataAsync() {
  engine::log::Info("Fetching data...");
  std::shared_ptr<engine::AsyncOperation> fetch = Config().Fetch();
  co_await fetch;
  if (fetch->failed()) {
    engine::log::Warning("Remote configuration fetch failed: {}", fetch->error());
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
  EndStartUp();
}

void FirebaseManager::EndStartUp() {
  is_remote_config_done = true;
  OnFirebaseGetConfigComplete.Invoke();
}

void FirebaseManager::RefrectProperties() {
  is_remote_config_success = true;
  OnFirebaseGetConfigSuccess.Invoke();
  GameConfig* config = GameConfig::instance.get();
  if (!config) return;
  const platform::RemoteConfig& remote = Config();
  // Each key on its own: one unreadable value must not keep the others from applying.
  auto read = [&remote](const char* key, auto apply) {
    const platform::ConfigValue value = remote.GetValue(key);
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
  read("af_rate_editor", [config](std::int64_t v) { config->afRate = static_cast<float>(v) / 100.f; });
}

void FirebaseManager::LoadRemoteConfigDone() {
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  const std::string campaign = prefs.GetString(kCampaignKey);
  if (campaign.empty() || prefs.GetInt(kLoadRemoteConfigKey) != 0) return;
  const SaveData* record = DataManager::LiveData();
  if (!record) return;
  const SaveData& data = *record;
  Sdk().LogEvent("load_remote_config", {{"campaign", campaign},
                                        {"level", std::to_string(data.level + 1)},
                                        {"session_start", std::to_string(data.totalSession)}});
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
  if (is_remote_config_local) RefrectProperties();
  else is_remote_config_success = false;
  EndStartUp();
}

void FirebaseManager::CheckWindow(std::int32_t& daysPlayed, std::int32_t& totalSession, std::int32_t length,
                                  const char* property) {
  if (daysPlayed == length) {
    StartRoutine(SetUserPropertyWhenReady(property, std::to_string(totalSession)));
  } else if (daysPlayed > length) {
    daysPlayed = 0;
    totalSession = 1;
  }
}

void FirebaseManager::Check7Days() {
  SaveData* record = DataManager::LiveData();
  if (!record) return;
  SaveData& data = *record;
  CheckWindow(data._7daysPlayed, data._7daystotalSession, 7, "user_sessions_7_days");
}

void FirebaseManager::Check30Days() {
  SaveData* record = DataManager::LiveData();
  if (!record) return;
  SaveData& data = *record;
  CheckWindow(data._30daysPlayed, data._30daysTotalSession, 30, "user_sessions_30_days");
}

engine::Routine FirebaseManager::SetUserPropertyWhenReady(std::string name, std::string value) {
  co_await engine::WaitUntil{[this] { return fireBaseReady; }};
  Sdk().SetUserProperty(std::move(name), std::move(value));
}

engine::Routine FirebaseManager::ie_OnSetUserProperty() {
  co_await engine::WaitUntil{[this] { return fireBaseReady; }};
  if (GameConfig::isDebugBuild) co_return;
  const SaveData* data = DataManager::LiveData();
  if (!data) co_return;
  platform::Analytics& sdk = Sdk();
  sdk.SetUserProperty("day", std::to_string(data->countDayPlayed));
  sdk.SetUserProperty("Level", std::to_string(data->level + 1));
  sdk.SetUserProperty("iapuser", data->isIAPUser ? "1" : "0");
  sdk.SetUserProperty("group_20", LevelBand(data->level, 20));
  sdk.SetUserProperty("group_50", LevelBand(data->level, 50));
  sdk.SetUserProperty("group_5", LevelBand(data->level, 5));
  // Only a number id the game server has issued goes out.
  if (data->userNumberID.size() > 2) sdk.SetUserProperty("user_id_custom", data->userNumberID);
  sdk.SetUserProperty("current_coint", std::to_string(data->gold));
}

engine::Routine FirebaseManager::IE_OnSetUserProperty_Unlimitedtime(std::string value) {
  co_await SetUserPropertyWhenReady("unlimitedtime", std::move(value));
}

void FirebaseManager::OnSetUserProperty_UnlimitedTime(const std::string& value) {
  StartRoutine(IE_OnSetUserProperty_Unlimitedtime(value));
}

void FirebaseManager::coins_earn(const std::string& place, std::int32_t amount) {
  Sdk().LogEvent("coins_earn", {{"place", place}, {"value", std::to_string(amount)}});
}

void FirebaseManager::coins_spend(const std::string& place, std::int32_t amount, const std::string& itemName) {
  Sdk().LogEvent("coins_spend", {{"place", place}, {"value", std::to_string(amount)}, {"item_name", itemName}});
}

void FirebaseManager::PopupInterAction(const std::string& place, const std::string& interaction_type,
                                       const std::string& respone_time) {
  if (GameConfig::isDebugBuild || !fireBaseReady) return;
  Sdk().LogEvent("popup_interaction", {{"place", place},
                                       {"level", LevelText()},
                                       {"interaction_type", interaction_type},
                                       {"respone_time", respone_time}});
}

engine::Routine FirebaseManager::EmptyHeartWhenConfigured() {
  co_await engine::WaitUntil{[this] { return is_remote_config_done; }};
  Sdk().LogEvent("empty_heart");
}

void FirebaseManager::empty_heart() { StartRoutine(EmptyHeartWhenConfigured()); }

void FirebaseManager::SendLevelEvent(const char* name) { Sdk().LogEvent(name, {{"level", LevelText()}}); }
void FirebaseManager::AppsflyerLoadingData() { SendLevelEvent("loading_data"); }
void FirebaseManager::AppsflyerLoadedData() { SendLevelEvent("loaded_data"); }
void FirebaseManager::AppsflyerLoadDataFail() { SendLevelEvent("loaded_fail_data"); }
void FirebaseManager::AppsflyerLoadLevel_Popup_Error() { SendLevelEvent("loaded_data_popup_error"); }

bool FirebaseManager::InDailyChallenge() {
  const GameManager* central = GameManager::instance.get();
  return central && central->isChallenge;
}

void FirebaseManager::checkpoint_pre_level() { Sdk().LogEvent("checkpoint_pre_level", {{"status", "first_load"}}); }

void FirebaseManager::level_start(const std::string& level, const std::string& stage, const std::string& daysPlayed) {
  if (InDailyChallenge()) return;
  Sdk().LogEvent("level_start", {{"level", level}, {"stage", stage}, {"days_played", daysPlayed}});
}

void FirebaseManager::level_start_bigLevel(const std::string& level, const std::string& stage,
                                           const std::string& daysPlayed) {
  if (InDailyChallenge()) return;
  Sdk().LogEvent("level_start_bigLevel", {{"level", level}, {"stage", stage}, {"days_played", daysPlayed}});
}

void FirebaseManager::checkpoint_start(const std::string& level, const std::string& stage) {
  if (InDailyChallenge()) return;
  Sdk().LogEvent("checkpoint_start", {{"level", level}, {"stage", stage}});
}

void FirebaseManager::level_stage(const std::string& level, const std::string& stage, const std::string& status) {
  Sdk().LogEvent("level_stage", {{"level", level}, {"stage", stage}, {"status", status}});
}

void FirebaseManager::level_complete(const std::string& level, const std::string& stage) {
  if (InDailyChallenge()) return;
  Sdk().LogEvent("level_complete", {{"level", level}, {"stage", stage}});
}

void FirebaseManager::level_complete_bigLevel(const std::string& level, const std::string& stage,
                                              std::int32_t hardDuration) {
  if (InDailyChallenge()) return;
  Sdk().LogEvent("level_complete_bigLevel",
                 {{"level", level}, {"stage", stage}, {"duration", std::to_string(hardDuration)}});
}

void FirebaseManager::checkpoint_end(const std::string& level, std::int32_t easyDuration, std::int32_t hardDuration,
                                     std::int32_t easyRetry, std::int32_t hardRetry, std::int32_t easyTimeHit,
                                     std::int32_t hardTimeHit, std::int32_t totalDuration, std::int32_t totalRetry) {
  if (InDailyChallenge()) return;
  Sdk().LogEvent("checkpoint_end", {{"level", level},
                                    {"easy_duration", std::to_string(easyDuration)},
                                    {"hard_duration", std::to_string(hardDuration)},
                                    {"easy_retry", std::to_string(easyRetry)},
                                    {"hard_retry", std::to_string(hardRetry)},
                                    {"easy_time_hit", std::to_string(easyTimeHit)},
                                    {"hard_time_hit", std::to_string(hardTimeHit)},
                                    {"total_duration", std::to_string(totalDuration)},
                                    {"total_retry", std::to_string(totalRetry)}});
}

}  // namespace game
