#pragma once
// The game's one front for analytics and, at start-up, for remote
// configuration: it checks the SDK, fetches and activates the remote values
// (or applies the local defaults when that fails), applies three of them to
// GameConfig and raises the configuration-done notification on which the
// game load hangs. The first object is kept; later ones destroy themselves.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/util/event.h"

namespace platform {
enum class DependencyStatus;
class RemoteConfig;
class Analytics;
}  // namespace platform

namespace game {

class FirebaseManager final : public engine::Component {
 public:
  /// The one live object.
  static inline engine::Ref<FirebaseManager> Ins;

  /// Raised once when remote-configuration start-up is over, whatever the outcome.
  engine::Event<> OnFirebaseGetConfigComplete;
  /// Raised when remote or local values are in use, before GameConfig is updated.
  engine::Event<> OnFirebaseGetConfigSuccess;

  /// The SDK dependency check has answered.
  bool fireBaseReady = false;
  /// Not read by any behaviour.
  bool firebaseIniting = true;
  /// Start-up of remote configuration is over.
  bool is_remote_config_done = false;
  /// Remote or local values are in use.
  bool is_remote_config_success = false;
  /// The local defaults were set.
  bool is_remote_config_local = false;
  /// The local defaults text (setting); empty: the built-in resource FirebaseRemoteConfigDefault.
  std::string remoteLocal;
  /// Country code for the database code.
  std::string countryCode;

  /// The preference keys read at start-up.
  static constexpr const char* kAdsInterExitKey = "ads_inter_exit";
  static constexpr const char* kLoadRemoteConfigKey = "load_remote_config";
  static constexpr const char* kCampaignKey = "af_campaign";

  bool FireBaseReady() const { return fireBaseReady; }
  /// Starts a fetch (bindable to a control).
  void InitializeRemoteConfig();
  /// Fetches, activates and applies the remote values; the local defaults on failure.
  engine::Routine FetchDataAsync();
  /// Applies the remote values to GameConfig.
  void RefrectProperties();
  /// Sends the one-time "load_remote_config" event.
  void LoadRemoteConfigDone();
  /// Sets the local defaults from their text.
  engine::Routine LoadConfigFromFile();
  /// Sets the local defaults, applies them and ends the start-up.
  engine::Routine LoadRemoteLocal();

  // Analytics calls.
  /// Reports a complete 7-day window, or restarts one that ran past its length.
  void Check7Days();
  /// The same for the 30-day window.
  void Check30Days();
  /// Sets the whole set of user properties once the SDK is ready (not in developer builds).
  engine::Routine ie_OnSetUserProperty();
  /// Sets "unlimitedtime" once the SDK is ready.
  engine::Routine IE_OnSetUserProperty_Unlimitedtime(std::string value);
  void OnSetUserProperty_UnlimitedTime(const std::string& value);
  /// Gold earned at a place.
  void coins_earn(const std::string& place, std::int32_t amount);
  /// Gold spent at a place on an item.
  void coins_spend(const std::string& place, std::int32_t amount, const std::string& itemName);
  /// A popup answered: where it was opened, the button pressed and the seconds taken
  /// (not in developer builds, nor before the SDK is ready).
  void PopupInterAction(const std::string& place, const std::string& interaction_type,
                        const std::string& respone_time);
  /// Out of lives; sent once remote configuration is done.
  void empty_heart();
  /// Level asset loading: "loading_data", "loaded_data", "loaded_fail_data", "loaded_data_popup_error".
  void AppsflyerLoadingData();
  void AppsflyerLoadedData();
  void AppsflyerLoadDataFail();
  void AppsflyerLoadLevel_Popup_Error();
  /// The very first level start of the install: "checkpoint_pre_level" with status "first_load".
  void checkpoint_pre_level();
  /// A step starts (outside the daily challenge); the big-level form from level 100 on.
  void level_start(const std::string& level, const std::string& stage, const std::string& daysPlayed);
  void level_start_bigLevel(const std::string& level, const std::string& stage, const std::string& daysPlayed);
  /// A step is first reached (outside the daily challenge).
  void checkpoint_start(const std::string& level, const std::string& stage);
  /// A step starts or is completed: status "start" or "complete".
  void level_stage(const std::string& level, const std::string& stage, const std::string& status);
  /// A step is completed (outside the daily challenge); the big-level form carries the step-2 play time.
  void level_complete(const std::string& level, const std::string& stage);
  void level_complete_bigLevel(const std::string& level, const std::string& stage, std::int32_t hardDuration);
  /// A level is completed: its per-step figures (outside the daily challenge).
  void checkpoint_end(const std::string& level, std::int32_t easyDuration, std::int32_t hardDuration,
                      std::int32_t easyRetry, std::int32_t hardRetry, std::int32_t easyTimeHit,
                      std::int32_t hardTimeHit, std::int32_t totalDuration, std::int32_t totalRetry);

  void Awake() override;
  void Start() override;

 private:
  void OnDependencies(platform::DependencyStatus status);
  void ReportAdsInterExit();
  void EndStartUp();
  engine::Routine SetUserPropertyWhenReady(std::string name, std::string value);
  engine::Routine EmptyHeartWhenConfigured();
  void SendLevelEvent(const char* name);
  static bool InDailyChallenge();
  void CheckWindow(std::int32_t& daysPlayed, std::int32_t& totalSession, std::int32_t length, const char* property);
  platform::RemoteConfig& Config();
  platform::Analytics& Sdk();
};

}  // namespace game
