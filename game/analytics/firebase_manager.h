#pragma once
// The game's one front for analytics and, at start-up, for remote
// configuration: it checks the SDK, fetches and activates the remote values
// (or applies the local defaults when that fails), applies three of them to
// GameConfig and raises the configuration-done notification on which the
// game load hangs. The first object is kept; later ones destroy themselves.
//
// Every analytics event has its own method: it checks the event's build and
// mode guards, gathers its typed parameters in order and hands them to the
// SDK. Nothing is queued or retried, and no sender fails its caller.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/util/event.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/firebase_parameters.h"

namespace platform {
enum class DependencyStatus;
class RemoteConfig;
class Analytics;
}  // namespace platform

namespace game {

class ToolFolder;
struct PlayerRecord;

class FirebaseManager final : public engine::Component, public AnalyticsService {
 public:
  /// The one live object.
  static inline engine::Ref<FirebaseManager> Ins;

  /// When an event is held back.
  enum Guard : unsigned {
    kUnguarded = 0,
    kDebug = 1u << 0,      // a development build
    kChallenge = 1u << 1,  // a daily-challenge level is played
    kMarketing = 1u << 2,  // the ad front's marketing switch
    kReady = 1u << 3,      // the SDK is not ready yet: dropped, not deferred
    kConfig = 1u << 4,     // remote configuration is not done yet: dropped
  };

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
  /// A development build: only the unguarded events go out. There is no
  /// editor run here, so its guard never applies.
  bool debugBuild;

  /// The preference keys read at start-up.
  static constexpr const char* kAdsInterExitKey = "ads_inter_exit";
  static constexpr const char* kLoadRemoteConfigKey = "load_remote_config";
  static constexpr const char* kCampaignKey = "af_campaign";
  /// Losses since the last step clear; written by the level funnel.
  static constexpr const char* kCountLoseLevelKey = "countLoseLevel";
  /// Level wins in a row without a connection.
  static constexpr const char* kOfflineWinKey = "level_offline_win";
  /// Followed by a day index: that login checkpoint was sent.
  static constexpr const char* kCheckpointLoginKey = "checkpoint_login_";
  /// A customer user id was handed to attribution.
  static constexpr const char* kCustomerUserIdKey = "setCustomerUserId";

  FirebaseManager();

  bool FireBaseReady() const { return fireBaseReady; }
  /// Starts a fetch (bindable to a control).
  void InitializeRemoteConfig();
  /// Fetches, activates and applies the remote values; the local defaults on failure.
  engine::Routine FetchDataAsync();
  /// Applies the remote values to GameConfig.
  void RefrectProperties();
  /// Sends the one-time "load_remote_config" event.
  void LoadRemoteConfigDone();
  // ---- The realtime database of the country leaderboard (nothing starts these) ----
  /// The iOS table names instead of the Android ones.
  bool isIOS = false;
  /// Reads the countries' win counts into the central state, then the total and the win counts.
  void FetchDataCountry();
  /// Reads the countries' win counts as win-count records, then UpdateData.
  void FetchDataWin();
  /// Copies the central country lists into the save record with their totals and the player's rank.
  void UpdateData();
  /// Reads the number of players into the save record.
  void GetTotalUser();
  /// The central count of a country, or 0.
  std::int32_t GetScoreByCountry(const std::string& _countryCode) const;
  /// Reads one country's node and calls `OnComplete` when the read is done.
  void FetchDataByCountryCode(const std::string& _countryCode, std::function<void()> OnComplete);
  /// Writes the player's level under their id (making the id first when they have none).
  void UpdateUserDataBoard();
  /// Writes the player's bar count under their id (making the id first when they have none).
  void UpdateDataBarCount();
  /// Moves the player's own tournament row to the current level.
  void ChangeDataPlayer();
  /// Listens to the player's own level while a tournament or a race runs; the listener only logs.
  void ContinueTrackDataTour();
  void ContinueTrackDataRace();
  /// Diagnostic reads: they only log (TestNewDB also empties the tournament list).
  void GetUserDataByLevel(std::int32_t level);
  void SetupUserDataBarCount();
  void TestM1();
  void TestNewDB();
  void SetUserDatabase() {}

  /// The local defaults text that SaveRemoteConfig writes.
  static constexpr const char* kRemoteConfigDefaultFile = "FirebaseRemoteConfigDefault.json";
  /// Writes the active remote values, each as text, as the local defaults text in `resources`.
  bool SaveRemoteConfig(const ToolFolder& resources);
  /// Writes `jsonText` to `filePath` inside `folder`, replacing it, and logs where.
  static bool SaveJsonToFile(const std::string& jsonText, const std::filesystem::path& filePath,
                             const ToolFolder& folder);
  /// Sets the local defaults from their text.
  engine::Routine LoadConfigFromFile();
  /// Sets the local defaults, applies them and ends the start-up.
  engine::Routine LoadRemoteLocal();

  /// A button hook many buttons call; it sends nothing.
  void button_press(const std::string& buttonID, const std::string& location, const std::string& type) override;
  /// Sets one user property; a failure is logged, never raised.
  void OnSetProperty(const std::string& key, const std::string& value);

  // ---- Level funnel ----
  /// The very first level start of the install.
  void checkpoint_pre_level() override;
  /// A step starts (every attempt); also its ingest record and filtered copy.
  void level_start(const std::string& level, const std::string& stage, const std::string& dayPlayed) override;
  /// The big-level forms from level 100 on: two events.
  void level_start_bigLevel(const std::string& level, const std::string& stage, const std::string& dayPlayed) override;
  /// A step is first reached.
  void checkpoint_start(const std::string& level, const std::string& stage) override;
  /// A step starts or is completed: status "start" or "complete".
  void level_stage(const std::string& level, const std::string& stage, const std::string& status) override;
  /// A step is cleared; the offline-win count in every build.
  void level_complete(const std::string& level, const std::string& stage) override;
  void level_complete_bigLevel(const std::string& level, const std::string& stage,
                               std::int32_t duration_stage_2) override;
  /// A level is won: its per-level summary, then the per-level counters start again.
  void checkpoint_end(const std::string& level, std::int32_t duration_stage_1, std::int32_t duration_stage_2,
                      std::int32_t retry_stage_1, std::int32_t retry_stage_2, std::int32_t click_time_stage_1,
                      std::int32_t click_time_stage_2, std::int32_t total_duration, std::int32_t retry_level) override;
  /// A level is lost or left; always requests the profile backup.
  void level_fail(const std::string& level, const std::string& stage, std::int32_t duration, std::int32_t retry_stage,
                  std::int32_t click_time, std::int32_t object_left, bool loseTime) override;
  void level_fail_big_level(std::int64_t level, const std::string& stage);
  /// The no-move warning found no free hole.
  void LevelNoHole() override;
  /// A daily-login milestone, once per install and day index.
  void checkpoint_login(std::int32_t day) override;

  // ---- Modes ----
  void daily_challenge_start(const std::string& level_date);
  void daily_challenge_complete(const std::string& level_date, std::int32_t duration, std::int32_t retry) override;
  void daily_challenge_fail(const std::string& level_date) override;
  void pirate_quest_start(const std::string& level_date);
  void pirate_quest_win(const std::string& level_date);
  void bigevent_start(const std::string& bigeventname, const std::string& stage) override;
  void bigevent_complete(const std::string& bigeventname, const std::string& stage) override;
  void SpaceMissionStart(const std::string& stage, const std::string& place) override;
  void SpaceMissionComplete(const std::string& stage) override;
  void daily_reward(const std::string& rewardName, std::int32_t stage) override;
  void SkyRaceStart(const std::string& stage, const std::string& place) override;
  void SkyRaceEnd(const std::string& stage) override;
  /// Sent once remote configuration is done, with the level of that moment.
  void BalloonRiseStart(const std::string& milestone);
  void BalloonRiseComplete(const std::string& milestone, const std::string& levelCount);
  void BalloonRiseFail(const std::string& milestone);
  // Tournament and race reports, kept for modes the game may bring back; nothing sends them today.
  void fb_tournamentStart(std::int32_t stage);
  void fb_raceStart();
  void fb_finishTournament(std::int32_t stage, std::int32_t isWin);
  void fb_finishRace(std::int32_t isWin);

  // ---- Meta and app ----
  void Unlimitedlive_earn(const std::string& level, const std::string& place, const std::string& timeLive) override;
  void DailyQuestComplete(const std::string& quest_id, std::int32_t progress_points) override;
  void DailyQuestClaim(const std::string& gift_claim) override;
  /// A card pack opened: `dsThe` the drawn card ids, already added to the collection.
  void card_pack_opened(const std::string& pack_type, const std::vector<std::int32_t>& dsThe, const std::string& place);
  void card_star_earned(std::int32_t star_points, const std::string& id);
  void chest_opened(const std::string& chest_type, std::int32_t stars_spent, const std::vector<std::string>& dsQua);
  void collection_completed(const std::string& collection_id);
  void card_claim(const std::string& place, const std::string& card_name);
  void daily_reward(const std::string& rewardName, const std::string& stage);
  void masterpass(const std::string& name, const std::string& value, const std::string& cash, bool free) override;
  /// Out of lives: sent under the pass event's name once remote configuration is done.
  void empty_heart();
  /// A screw skin unlocked: `zidud` is its id and name joined by "_".
  void UnlockZidudSkin(const std::string& zidud, const std::string& place) override;
  /// "scene_" + scene.
  void LogScene(const std::string& scene, const std::string& level) override;
  /// Level asset loading: "loading_data", "loaded_data", "loaded_fail_data", "loaded_data_popup_error".
  void AppsflyerLoadingData() override;
  void AppsflyerLoadedData() override;
  void AppsflyerLoadDataFail() override;
  void AppsflyerLoadLevel_Popup_Error() override;

  // ---- Ads ----
  void ads_reward_offer(const std::string& placement, const std::string& button_name) override;
  void ads_reward_click(const std::string& placement, const std::string& button_name) override;
  void ads_reward_show(const std::string& placement, const std::string& button_name) override;
  void ads_reward_fail(const std::string& placement, const std::string& button_name,
                       const std::string& errormsg) override;
  void ads_reward_complete(const std::string& placement, const std::string& button_name) override;
  void ads_inter_load() override;
  void ads_inter_click(const std::string& placement) override;
  void ads_inter_show(const std::string& placement) override;
  void ads_inter_fail(const std::string& errormsg) override;
  void ads_mrec_load();
  void ads_mrec_click();
  void ads_mrec_show();
  void ads_mrec_fail(const std::string& errormsg);
  /// A paid impression: two analytics events and one attribution revenue report.
  void ADS_RevenuePain(const AdImpressionData& data) override;

  // ---- Economy ----
  /// Gold earned at a place.
  void coins_earn(const std::string& place, std::int32_t value);
  /// Gold spent at a place on an item; `value` without its sign.
  void coins_spend(const std::string& place, std::int32_t value, const std::string& item_name);
  void booster_earn(const std::string& place, const std::string& booster, std::int32_t value) override;
  /// A booster used in a level; the starting boosters have their own event.
  void booster_spend(const std::string& booster, const std::string& level, bool isNextLevel) override;

  // ---- Store ----
  void fb_iap_purchase(const std::string& packid, const std::string& packName, bool lose) override;
  void fb_iap_purchase_ingame(const std::string& packid, const std::string& packName) override;
  void iap_click(const std::string& pack_ID, const std::string& iap_status, const std::string& place) override;
  void fb_iap_purchase_confirmed(const std::string& packid, const std::string& packName, bool lose, bool isPopup,
                                 bool isQuit, const std::string& place2) override;
  /// The first offer ever taken: seconds since the first open.
  void fb_iap_firstpurchased(const std::string& packid) override;
  void iap_offer_show(const std::string& pack_ID, const std::string& offer_type, const std::string& place) override;
  void iap_popup(const std::string& pack_ID, const std::string& place, const std::string& trigger_event) override;
  void PopupInterAction(const std::string& place, const std::string& interaction_type,
                        std::int64_t respone_time) override;

  // ---- User properties ----
  /// Starts the bulk routine.
  void OnSetUserProperty();
  /// Sets the whole set of user properties once the SDK is ready (not in developer builds).
  engine::Routine ie_OnSetUserProperty();
  /// Hands the id to attribution at once, then sets `user_id_custom`.
  void OnSetUserProperty_Custom_ID(const std::string& customID) override;
  void OnSetUserProperty_Camp_Name(const std::string& campName) override;
  void OnSetUserProperty_Camp_Name2(const std::string& campName) override;
  void OnSetUserProperty_Camp_ID(const std::string& campName) override;
  void OnSetUserProperty_Source(const std::string& campName) override;
  void OnSetUserProperty_RATIO_IAPrevenue(double ratioIAPrevenue) override;
  void OnSetUserProperty_AppsflyerID(const std::string& AppsflyerID) override;
  void OnSetUserProperty_Audience_Target(const std::string& audTarget) override;
  void OnSetUserProperty_UnlimitedTime(const std::string& value);
  /// Reports a complete 7-day window, or restarts one that ran past its length.
  void Check7Days();
  /// The same for the 30-day window.
  void Check30Days();
  engine::Routine IESetUserSession(std::int32_t numbSeassions, std::string proprety);

  /// Home screen: applies the stored attribution values once per install.
  void CheckAppsFlyer();

  void Awake() override;
  void Start() override;

 private:
  /// What a user-property routine also stores in the save record.
  enum class Stores { Nothing, CampName, AudienceTarget };

  void OnDependencies(platform::DependencyStatus status);
  void ReportAdsInterExit();
  void EndStartUp();
  bool Blocked(unsigned guards) const;
  void Send(std::string_view name, unsigned guards, std::vector<analytics::Parameter> parameters = {});
  void SendLevelEvent(const char* name);
  void StartProperty(std::string name, std::string value, bool skippedInDebug, Stores stores = Stores::Nothing);
  engine::Routine PropertyWhenReady(std::string name, std::string value, bool skippedInDebug, Stores stores);
  engine::Routine CustomIdWhenReady(std::string customID);
  engine::Routine BalloonRiseStartWhenConfigured(std::string milestone);
  engine::Routine EmptyHeartWhenConfigured();
  void CheckWindow(std::int32_t& daysPlayed, std::int32_t& totalSession, std::int32_t length, const char* property);
  void PostIngest(const std::string& level, const analytics::LevelVersionRow& row,
                  std::vector<analytics::Parameter> record);
  bool IsCheckPointLevel(const std::string& level) const;
  void CountOfflineWin();
  std::string ActiveSceneName();
  platform::RemoteConfig& Config();
  platform::Analytics& Sdk();
  /// Listens to the player's own level in the database while an event of `rows` runs; the listener only logs.
  void TrackOwnLevel(std::vector<PlayerRecord>& rows, const char* event);
};

}  // namespace game
