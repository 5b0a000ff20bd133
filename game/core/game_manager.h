#pragma once
// The central state: the remote tunables with their code defaults, the JSON
// remote records, level difficulty, run-time values the screens share,
// trusted internet time with the day and week roll-over, and the life and
// unlimited-boost timers. ChangeGold is the one place where gold changes.
//
// The layers above hear of what happens here through the events below, which
// the scene builder subscribes them to; what this state needs from above (the
// running VIP pass) comes through a hook they set.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/time/date_time.h"
#include "engine/util/event.h"
#include "game/core/country_record.h"
#include "game/core/data_helper.h"
#include "game/core/game_config.h"
#include "game/core/remote_records.h"
#include "game/core/singleton_component.h"
#include "game/core/vip_type.h"

namespace game {

struct SaveData;

enum class GameState { GAMEPLAY = 0, FINISH = 1 };

class GameManager final : public SingletonComponent<GameManager> {
 public:
  /// Seconds a missing life takes to come back.
  static constexpr std::int32_t kSecondsPerLife = 1800;
  /// The least lives cap: a new record's, and the pass reset's.
  static constexpr std::int32_t kLeastMaxLive = 5;
  /// Seconds in the background after which a resume restarts the app.
  static constexpr std::int32_t kMaxPauseSeconds = 1800;
  /// Seconds between two attempts of the internet-time fetch.
  static constexpr float kTimeRetrySeconds = 5;

  // Remote tunables (code defaults stand until LoadFirebaseFirstTime).
  std::int32_t count_move_sub_heart = 10;
  std::int32_t level_unlock_lava = 50;
  /// Gold of the very first start ("start_gold_v6").
  std::int32_t start_gold = 1000;
  std::int32_t count_ads_show_remove_ads = 5;
  /// Win gold of a hard level ("gold_level_hard").
  std::int32_t gold_hard = 50;
  /// Win gold of a very hard level ("gold_level_very_hard").
  std::int32_t gold_veryHard = 75;
  std::int32_t min_win_lava = 7;
  std::int32_t max_win_lava = 12;
  std::int32_t level_show_inter = 5;
  bool watch_ads_1_heart = true;
  std::int32_t iap_user_replay_one_day = 5;
  std::int32_t level_show_challenge = 10;
  std::int32_t gold_level_chest = 100;
  std::int32_t numWeekResetEvent = 1;
  bool reduce_heart_replay_step_2 = false;
  bool daily_gold_to_undo = true;
  bool gift_live_login = false;
  bool check_internet_home = true;
  std::int32_t time_2_steps = 180;
  std::int32_t time_2_steps_devisible_by_5 = 180;
  std::int32_t time_reset_popup_session_start = 20;

  // Remote JSON records (LoadFirebaseLevel).
  /// Absent until its key is read as valid JSON.
  std::optional<LevelHasTagWarning> warningLevels;
  booster_ads_remote boosterAdsRemote;
  LoseAdsRemote loseAdsRemote;
  CostOfferBooster costOfferBooster;
  OfferOnlyBoosterGold offerOnlyBoosterGold;
  ListLevelRemoteConfigData listLevelRemoteConfigData;

  // The win streak's plate markers (settings), by plate shape: a plate's shape is the
  // index of its drawing in `sprites_lightnings`; the icon prefabs by icon index.
  std::vector<std::string> sprites_lightnings;
  std::vector<std::string> obj_lightnings;
  std::vector<std::string> obj_hourGlass;

  // Level difficulty (settings): 0-based level indexes.
  std::vector<std::int32_t> listLevelHard;
  std::vector<std::int32_t> listLevelVeryHard;
  std::vector<std::int32_t> countLevelSpin;

  // The country leaderboard and the realtime database behind it (not saved).
  /// The database is read and written.
  bool canDB = true;
  /// Country code to the country's count, as last read from the database.
  std::map<std::string, std::int32_t> countryData;
  /// The countries by win score and by win count, highest first.
  std::vector<CountryRecord> countryRecordsWinScore;
  std::vector<CountryRecord> countryRecordsWinCount;

  // Run-time values shared by the screens (not saved).
  bool isChallenge = false;
  /// A daily-challenge level is being played.
  static bool PlayingChallenge() { return Exists() && instance->isChallenge; }
  std::int32_t dayChallenge = 0;
  bool showAdsUnscrew = false;
  bool buyNeverGiveUpThisLevel = false;
  std::int32_t countFailInOneLevel = 0;
  bool retryStep2 = false;
  /// A marketing build's first Home of the run set the gold (once a run).
  bool daCheat = false;
  bool fadingStep2 = true;
  bool showSpin = false;
  bool showOfferSessionStart = false;
  std::int32_t oldLevel = 0;
  std::int32_t winReward = 0;
  bool willCheatMasterPassDone = false;
  GameState state = GameState::GAMEPLAY;

  // Trusted time.
  /// Real-time clock reading at which datetimeInternet was last brought up to date; below 0 while unknown.
  double realtimeGetInternet = -9999;
  /// Internet time as of realtimeGetInternet, in local time.
  engine::DateTime datetimeInternet;
  /// Seconds left until the end of the week.
  std::int32_t timeLeftEndlessTreasure = 0;
  /// Day number and second number of the last pause; 0 until the first pause.
  std::int32_t dayNowPause = 0;
  std::int32_t secondPause = 0;
  /// A lightning or hourglass countdown is running.
  bool countingLightning = false;
  bool countingHourglass = false;

  /// The purchase-result popups of the current scene (the purchase front shows them; callers test whether they
  /// are active).
  engine::Ref<engine::GameObject> popupPurchaseSuccess, popupPurchaseFail;

  // Start-up, run on the remote-configuration done notification.
  /// Reads the scalar tunables, each key on its own.
  void LoadFirebaseFirstTime();
  /// Reads the JSON records.
  void LoadFirebaseLevel();
  /// The game load: the save record, record set-ups, sound, then the internet-time fetch.
  void OnStartLoadGame();

  // Queries.
  bool IsHardLevel(int index) const;
  bool IsVeryHardLevel(int index) const;
  /// Whether the warning list holds the level; false while there is no list.
  bool IsWarningLevel(int index) const;
  /// The remote swap row of a level, or null.
  const LevelRemoteConfigModel* GetLevelRemoteConfig(int level) const;
  /// The running VIP pass as a VipType number (from the vipState hook).
  std::int32_t GetVipState() const;
  bool IsState(GameState s) const { return state == s; }
  void ChangeState(GameState s) { state = s; }

  /// A profile skin card was picked: every card and the profile editor hear it, in the order they listened.
  engine::Event<const SkinProfile&> OnSkinCardSelected;

  // Raised for the layers above.
  /// Gold changed by `value` (never 0) at `place`; `itemName` names what was bought with it.
  engine::Event<int, const std::string&, const std::string&> OnGoldChanged;
  /// A level attempt was lost, after its life (if any) was taken; raised also while unlimited lives run.
  engine::Event<> OnLifeLost;
  /// A loss took the last life (raised before OnLifeLost).
  engine::Event<> OnLivesEmpty;
  /// Whether unlimited lives run, after each check or change of their timer.
  engine::Event<bool> OnUnlimitedLivesChecked;
  /// The roll-over on internet time is done (quests and week included): the season clocks restart from it.
  engine::Event<> OnTrustedTimeChecked;
  /// The day check after a profile restore is done: offers and tutorials set up again from the restored record.
  engine::Event<> OnFirstStartChecked;
  /// The running VIP pass changed: the icons that show it follow.
  engine::Event<> OnVipChanged;
  /// The player's frame was changed by the pass.
  engine::Event<> OnProfileFrameChanged;
  /// The week's countdown of the endless treasure ended: its chain starts again.
  engine::Event<> OnEndlessWeekEnded;

  /// Hook: the running VIP pass, as the offers know it; none while unset.
  std::function<VipType()> vipState;

  /// Tells the icons that the running VIP pass changed (OnVipChanged).
  void UpdateIconVip() { OnVipChanged.Invoke(); }
  /// The pass's frame becomes the player's (its VIP reward was claimed).
  void UpdateToBattleFrame();
  /// The pass season ended: a worn pass frame goes back to frame 0.
  void ExpireBattleFrame();

  /// The one place where gold changes; raises OnGoldChanged; does not save.
  void ChangeGold(int value, const std::string& place, const std::string& itemName = "");
  /// The day check after a profile restore.
  void CheckFirstStart();
  /// Does nothing (the home screen's event-pack check calls it).
  void CountEventPack() {}

  // Trusted time and roll-over.
  /// True once internet time is known in this run.
  bool InternetTimeKnown() const { return realtimeGetInternet > 0; }
  /// Trusted now: internet time advanced by the real-time clock, else the device clock.
  engine::DateTime GetTimeLocal();
  /// Fetches internet time, retrying every 5 s until it succeeds.
  engine::Routine GetTimeInternet(int timeOut, std::function<void()> OnFinish, std::function<void()> OnFail);
  /// The roll-over once internet time has arrived.
  void CheckFollowTime();
  void CheckQuest();
  void CheckLavaQuest();
  void CheckEndlessTreasureTime();
  /// 23:59:59 of the coming `endOfWeek` day (the same day when dt falls on it).
  static engine::DateTime GetEndOfWeek(engine::DateTime dt, engine::DayOfWeek endOfWeek);
  /// Seconds from trusted now to the next local midnight.
  double GetTotalSecondsUntilNextDay();
  /// Ends the app so that the next start runs the whole start-up again.
  void RestartApplication();

  // Lives.
  void CheckLife();
  void ReduceLife(bool counterTime);
  void CountTimeFillLife();
  void StopCountFillLife();
  /// The fallback when internet time cannot be fetched (acts on its first call only).
  void CheckFollowTime_fail();

  // Timed boosts: check from the stored end, cool down (start counting), grant seconds.
  void CheckLive_time();
  void CoolDownLive();
  /// Grants seconds of unlimited lives; false (nothing granted) while internet time is unknown.
  bool AddLive_tl(std::int32_t seconds);
  void CheckX2Reward_time();
  void CoolDownX2Reward();
  bool Addx2Reward_tl(std::int32_t seconds);
  void CheckHourGlass_time();
  void CoolDownhourGlass();
  bool AddHourglass_infinity(std::int32_t seconds);
  void CheckLightning_time();
  void CoolDownLightning();
  bool AddLightning_infinity(std::int32_t seconds);
  void CheckLoseLava_time();
  void CoolDownLoseLava();
  /// Raises OnUnlimitedLivesChecked with the record's unlimited-lives state.
  void ReportUnlimitedLives();

  void OnApplicationPause(bool paused) override;

#if NEMBRIX_MARKETING_BUILD
  // Marketing builds: the debug panel, and what it stores for captures.
  engine::Ref<engine::GameObject> obj_cheat;
  engine::Ref<engine::InputField> txt_cheatLevel, txt_cheatGold, txt_cheatundo, txt_cheatHammer, txt_cheatUnscrew,
      txt_cheatKey;
  engine::Ref<engine::Toggle> normalLevel, hideUiToggle, snowToggle;
  engine::Ref<engine::Dropdown> dropdownBG;
  /// The screens are see-through for captures while set.
  bool hidingUI = false;
  bool snow = true;
  std::int32_t BGIndexCheat = 0;
  /// Empties the number fields and shows the panel.
  void Btn_showCheat();
  /// Applies the panel: the screens' look, the stocks, and a level jump when one is typed.
  void Btn_okeCheat();
  void CheatPack1() { CheatPackCard(1); }
  void CheatPack2() { CheatPackCard(2); }
  void CheatPack3() { CheatPackCard(3); }
  /// Opens a card pack of kind `id` (0 to 4) on Home; another id shows the pack popup empty.
  void CheatPackCard(std::int32_t id);
#endif

 private:
  enum class Boost { Live, X2Reward, HourGlass, Lightning, LoseLava };
  struct BoostFields;
  static constexpr int kBoostCount = 5;

  SaveData* Data() const;
  double RealtimeNow() const;
  /// The second number of trusted now.
  std::int32_t NowSecond();
  /// The day number (from 2020-01-01) of trusted now.
  std::int32_t NowDay();

  bool TrySucceed(std::optional<std::int64_t> instant, std::string_view what, const std::function<void()>& OnFinish);
  engine::Routine WaitToResetEventPack();
  engine::Routine CountEndlessTime(std::int32_t time);

  engine::Routine CountFillLife(std::int32_t ticks);
  engine::Routine CountBoost(Boost boost, std::int32_t ticks);
  BoostFields Fields(Boost boost);
  void CheckBoost(Boost boost);
  void CoolDown(Boost boost);
  bool Grant(Boost boost, std::int32_t seconds);
  void StartBoostCountdown(Boost boost, std::int32_t ticks);

  engine::RoutineHandle fillLife_;
  engine::RoutineHandle boostCountdowns_[kBoostCount];
  bool failedOnce_ = false;
};

}  // namespace game
