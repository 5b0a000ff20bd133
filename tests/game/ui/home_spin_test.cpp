// The lucky spin from Home: when the ad spin is offered by its remote rule
// on internet time, its countdown redrawing Home's button, and the wheels
// paying each spin exactly once, in the same save as what paid for it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/time/date_time.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/popups/popup_purchase_result.h"
#include "game/core/save_data.h"
#include "game/progression/lucky_spin_manager.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_spin.h"
#include "game/ui/popups/popup_super_spin.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/home_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using engine::DateTime;
using game::LuckySpinManager;

// These texts are fed straight to ApplyConfigText. This one and the next differ only in dailySpin.
// With 1 a new calendar day makes the ad spin due, whatever the hours between; with 0 it is due
// timeAds seconds after the last one: 28800 seconds are 8 hours, so a spin at 10:00 comes back at
// 18:00.
constexpr const char* kDaily = R"({"luckySpinConfigs":[{"status":1,"level":5,"timeAds":28800,"dailySpin":1}]})";
constexpr const char* kCooldown = R"({"luckySpinConfigs":[{"status":1,"level":5,"timeAds":28800,"dailySpin":0}]})";
// Differs from kDaily in status alone, so a refusal under it can come from nothing else.
constexpr const char* kOff = R"({"luckySpinConfigs":[{"status":0,"level":5,"timeAds":28800,"dailySpin":1}]})";
// Readable, but with an empty list: the gate refuses the ad spin. Text that can't be parsed is
// another case and falls back to the built-in rule.
constexpr const char* kNoRule = R"({"luckySpinConfigs":[]})";

// Starts each test on Home with a loaded spin rule and level 10. The tests then swap the rule, the
// time and the save fields in place, press the popups' own handlers, and compare three things: the
// live save in data(), the committed one from Stored(), and what the popups show.
class HomeSpin : public HomeLaunch {
 protected:
  // The ordinary ad front: the ad spin is paid by a watched ad.
  HomeSpin() { adFrontMarketing = false; }
  void SetUp() override {
    LaunchOnHome();
    // The launch brings its own rule some frames later. Waiting for it here keeps it from arriving
    // after a test has applied one of its own.
    ASSERT_TRUE(StepUntil(*app, [] { return LuckySpinManager::Exists() && LuckySpinManager::instance->GetLuckySpinConfig(); }))
        << "the gate reads its rule once configuration is done";
    // Above the level 5 that the rules ask for, so level blocks the ad spin only where a test
    // lowers it.
    data().level = 10;
    game::GameManager::instance->oldLevel = 10;  // no win waiting to be counted
  }
  LuckySpinManager& gate() { return *LuckySpinManager::instance; }
  /// Trusted now becomes `now`, as if internet time had just been fetched.
  void SetNow(DateTime now) {
    game::GameManager& central = *game::GameManager::instance;
    // The date and the real-time reading it belongs to are set as a pair. Changing the date alone
    // would leave it tied to the moment of an earlier fetch.
    central.datetimeInternet = now;
    central.realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
  }
  engine::PreferenceStore& prefs() { return *app->ctx().GetSubsystem<engine::PreferenceStore>(); }
  platform::Ads& ads() { return *app->ctx().GetSubsystem<platform::Ads>(); }
  // Getting a popup this way must not open or close it, since tests read activeSelf through this
  // call. The result is dereferenced unchecked, so the loader has to return one.
  game::PopupSpin& wheel() {
    return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupSpin>();
  }
  game::PopupSuperSpin& superWheel() {
    return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupSuperSpin>();
  }
  game::FormHome_2& bar() { return *game::UIManager::instance->formHome->formHome_2; }
  // Parses the committed preference text into a fresh record, which is what a relaunch would find,
  // while data() is the copy in memory. A failed read marks the test failed but still returns the
  // record, so later checks on it may fail too.
  game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(prefs().GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  // The wheel may land on gold or on a tool, so the tests add the five amounts and compare the sum
  // before and after a spin. It proves that something was paid, not which prize.
  std::int32_t Prizes(const game::SaveData& d) { return d.gold + d.tl_undo + d.tl_punching + d.tl_unscrew + d.tl_hammer; }
};

// One situation for CanSpinAds: the four inputs that decide it and the answer expected.
struct GateRow {
  const char* what;
  const char* config;
  std::int32_t level;
  const char* last;  // the stored time of the last ad spin; empty: none
  DateTime now;
  bool available;
};

TEST_F(HomeSpin, TheAdSpinFollowsItsRemoteRuleOnInternetTime) {
  const DateTime noon = DateTime::FromCivil(2026, 1, 15, 12);
  // Each refusal has a neighbour that differs in little. Level 3 in the save stands for playing
  // level 4, one short of the rule. The 5th of January against the 5th of February shows that
  // whole dates are compared, not the day number. In the cooldown rows 10:00 plus 8 hours is
  // 18:00, so 17:59:59 is refused and 18:00:00 accepted.
  const GateRow rows[] = {
      {"no rule", kNoRule, 10, "", noon, false},
      {"status 0", kOff, 10, "", noon, false},
      {"level 4 before level 5", kDaily, 3, "", noon, false},
      {"first ad spin", kDaily, 10, "", noon, true},
      {"again the same day", kDaily, 10, "2026-01-15 10:00:00", noon, false},
      {"the same day of the next month", kDaily, 10, "2026-01-05 10:00:00", DateTime::FromCivil(2026, 2, 5, 9), true},
      {"a clock set back before the last spin", kDaily, 10, "2026-01-16 10:00:00", noon, false},
      {"cooldown, a second early", kCooldown, 10, "2026-01-15 10:00:00", DateTime::FromCivil(2026, 1, 15, 17, 59, 59),
       false},
      {"cooldown, 8 hours on", kCooldown, 10, "2026-01-15 10:00:00", DateTime::FromCivil(2026, 1, 15, 18), true},
      {"cooldown, a clock set back", kCooldown, 10, "2026-01-15 10:00:00", DateTime::FromCivil(2026, 1, 15, 9), false},
      {"an unreadable stored time counts as a day ago", kDaily, 10, "yesterday-ish", noon, true},
  };
  // The rows share one gate, so each sets the rule, level, last spin and time anew and nothing
  // carries over from the row before.
  for (const GateRow& row : rows) {
    SCOPED_TRACE(row.what);
    gate().ApplyConfigText(row.config);
    data().level = row.level;
    gate().lastTimeSpinAds = row.last;
    SetNow(row.now);
    EXPECT_EQ(gate().CanSpinAds(), row.available);
  }
  gate().ApplyConfigText(kDaily);
  // The time is still noon on the 15th from the last row and this spin was on the 14th, so the
  // daily rule would allow another. The -1 below, which marks internet time as not fetched, is
  // what turns the answer to no.
  gate().lastTimeSpinAds = "2026-01-14 10:00:00";
  game::GameManager::instance->realtimeGetInternet = -1;
  EXPECT_FALSE(gate().CanSpinAds()) << "without internet time the device clock never makes a spin due";
}

TEST_F(HomeSpin, AnUnreadableRuleTakesTheBuiltInOneWithALog) {
  // Has to exist before the rule is applied, or the message would be logged with nothing
  // listening.
  LogCapture log;
  gate().ApplyConfigText("{not json");
  ASSERT_TRUE(gate().GetLuckySpinConfig());
  EXPECT_EQ(gate().GetLuckySpinConfig()->level, 5);
  EXPECT_EQ(gate().GetLuckySpinConfig()->dailySpin, 1);
  EXPECT_TRUE(log.Has({"spin_config", "unreadable"})) << log.Text();
}

TEST_F(HomeSpin, AnAdSpinAtTenToMidnightWaitsTenSecondsAndThenHomesButtonOffersItAgain) {
  gate().ApplyConfigText(kDaily);
  // Ten seconds before the date changes: under the daily rule the wait runs to midnight, not for
  // timeAds, so timeRemainAds is 10 and not 28800.
  SetNow(DateTime::FromCivil(2026, 1, 15, 23, 59, 50));
  gate().SpinAds();
  EXPECT_FALSE(gate().CanSpinAds());
  EXPECT_EQ(gate().timeRemainAds, 10);
  // The last redraw the test asks for itself. The button shown again at the end must therefore
  // come from the countdown.
  bar().CheckSomSpin();
  EXPECT_FALSE(bar().obj_notiSpin_ads->activeSelf());
  // Five seconds in, the wait still runs; six more make eleven, just past the ten.
  app->advance(5);
  EXPECT_FALSE(bar().obj_notiSpin_ads->activeSelf());
  app->advance(6);
  EXPECT_EQ(gate().timeRemainAds, 0);
  EXPECT_TRUE(bar().obj_notiSpin_ads->activeSelf()) << "the countdown's end redrew the button";
}

TEST_F(HomeSpin, AFreeSpinFromHomesButtonPaysOnceInTheSaveThatUsesItAndThenOffersTheSuperSpin) {
  gate().ApplyConfigText(kDaily);
  SetNow(DateTime::FromCivil(2026, 1, 15, 12));
  gate().SpinAds();  // an ad spin already taken today
  // Five counted wins fill the free spin's progress, and indexSpin at 0 lets the check below see
  // it move to 1.
  data().processSpin = 5;
  data().indexSpin = 0;
  bar().CheckSomSpin();
  ASSERT_TRUE(bar().obj_notiSpin->activeSelf()) << "five wins earn the free spin";
  bar().Btn_OpenSpin();
  app->step(2);
  ASSERT_TRUE(wheel().gameObject().activeSelf());
  ASSERT_TRUE(wheel().obj_btnSpin->activeSelf());

  const std::int32_t before = Prizes(data());
  // Taken right before the press, so that the prize and the spent progress must share a single
  // commit. With two commits, a kill between them could keep the prize and the free spin both, or
  // lose both.
  const std::uint32_t saves = prefs().CommitCount(game::DataManager::DATA_SAVED);
  wheel().Btn_spin();
  wheel().Btn_spin();  // a second press while the wheel turns
  EXPECT_TRUE(wheel().spinning);
  EXPECT_EQ(prefs().CommitCount(game::DataManager::DATA_SAVED), saves + 1) << "one save for the whole spin";
  EXPECT_GT(prefs().CommitCount(LuckySpinManager::kTimeSpinAdsKey), 0u);
  // What a kill now would leave: the prize and the used free spin, together.
  const game::SaveData stored = Stored();
  EXPECT_GT(Prizes(stored), before);
  EXPECT_EQ(stored.processSpin, 0);
  EXPECT_EQ(stored.indexSpin, 1);
  // The ad spin taken at the start had used up the day, so this answer changes only because the
  // free spin released it.
  EXPECT_TRUE(gate().CanSpinAds()) << "a free spin makes the ad spin available at once";

  // Runs a little past the wheel's result, so the reward panel has had time to open.
  app->advance(game::kSpinResultSeconds + 0.6);
  EXPECT_FALSE(wheel().spinning);
  EXPECT_TRUE(wheel().rewardPanel.obj_rewardPanel->activeSelf());
  // The live save must still equal the copy read while the wheel was turning: the animation shows
  // a prize that was already paid.
  EXPECT_EQ(Prizes(data()) - before, Prizes(stored) - before) << "the wheel's end pays nothing more";
  EXPECT_FALSE(game::DataManager::instance->freeSpin);
  wheel().Btn_closeDone();
  EXPECT_FALSE(wheel().gameObject().activeSelf());
  app->advance(2);
  EXPECT_TRUE(superWheel().gameObject().activeSelf()) << "after a free spin the super spin is offered";
}

TEST_F(HomeSpin, AnAdSpinIsPaidOnlyWhenTheAdIsWatchedAndOnlyOnce) {
  gate().ApplyConfigText(kDaily);
  gate().lastTimeSpinAds.clear();
  SetNow(DateTime::FromCivil(2026, 1, 15, 12));
  // No progress towards a free spin, and an empty last time makes the ad spin due, so the wheel
  // can open for that reason alone.
  data().processSpin = 0;
  bar().Btn_OpenSpin();
  app->step(3);
  ASSERT_TRUE(wheel().gameObject().activeSelf()) << "an ad spin opens the wheel without a free one";
  ASSERT_TRUE(wheel().obj_btnSpin_ads->activeSelf());
  const std::int32_t before = Prizes(data());

  wheel().Btn_spinAds();
  wheel().Btn_spinAds();  // pressed again while the ad loads
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
  // The argument tells whether the ad was watched to its end: false here pays nothing, true
  // further down starts the wheel.
  ads().Close(false);  // skipped
  app->step(3);
  EXPECT_FALSE(wheel().spinning);
  EXPECT_EQ(Prizes(data()), before) << "a skipped ad pays nothing";

  // The skipped ad is used up. Another rewarded one has to load before the second press, or there
  // would be nothing to show.
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().IsReady(platform::AdFormat::Rewarded); }));
  wheel().Btn_spinAds();
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
  app->step(2);
  ads().Close(true);
  app->step(3);
  EXPECT_TRUE(wheel().spinning);
  // Read from the stored save while the wheel is still turning, so the prize doesn't depend on the
  // animation finishing.
  EXPECT_GT(Prizes(Stored()), before);
  EXPECT_FALSE(prefs().GetString(LuckySpinManager::kTimeSpinAdsKey).empty()) << "stored with the prize";
  EXPECT_FALSE(gate().CanSpinAds()) << "one ad spin a day";
  app->advance(game::kSpinResultSeconds + 0.6);
  wheel().Btn_closeDone();
  app->advance(2);
  EXPECT_FALSE(superWheel().gameObject().activeSelf()) << "an ad spin never offers the super spin";
}

TEST_F(HomeSpin, TheBoughtSuperSpinTurnsWhenTheSuccessClosesAndItsPrizeIsSavedAtOnce) {
  game::PopupSuperSpin& super = superWheel();
  super.gameObject().SetActive(true);
  app->step();
  const std::int32_t before = Prizes(data());
  // This press starts a purchase, not the wheel, which waits for the success popup to close.
  super.Btn_spin();
  // The player closes the purchase's success popup: that starts the wheel.
  ASSERT_TRUE(StepUntil(*app, [] {
    // The popup may not exist yet while the store confirms, hence the null check on each pass.
    const engine::GameObject* success = game::GameManager::instance->popupPurchaseSuccess.get();
    return success && success->activeSelf();
  }));
  EXPECT_FALSE(super.spinning) << "not before the success closes";
  game::GameManager::instance->popupPurchaseSuccess->GetComponent<game::PopupPurchaseSuccess>()->Close();
  ASSERT_TRUE(StepUntil(*app, [&super] { return super.spinning; })) << "the purchase's success starts it";
  EXPECT_FALSE(super.obj_btnSpin->activeSelf());
  // The prize adds at least 3 to the sum of gold and tools, whichever mix it holds.
  EXPECT_GE(Prizes(Stored()) - before, 3) << "saved as the wheel starts: a kill keeps the bought prize";
  app->advance(game::kSpinResultSeconds + 0.6);
  EXPECT_TRUE(super.rewardPanel.obj_rewardPanel->activeSelf());
  EXPECT_FALSE(super.spinning);
}

TEST_F(HomeSpin, WithoutASpinDueTheButtonTellsHowManyWinsTheFreeSpinNeeds) {
  // Turns the ad spin off, and two wins are short of five: with neither spin due, the button has
  // to explain itself instead of opening the wheel.
  gate().ApplyConfigText(kOff);
  data().processSpin = 2;
  bar().CheckSomSpin();
  bar().Btn_OpenSpin();
  app->step();
  EXPECT_FALSE(wheel().gameObject().activeSelf());
  ASSERT_TRUE(bar().obj_infoSpin->activeSelf());
  // The text names the full target of five, not the three wins still missing; the progress beside
  // it shows the two already counted.
  EXPECT_EQ(bar().txt_infoSpin->text, "Complete 5 levels to claim a free spin");
  EXPECT_EQ(bar().txt_processSpin->text, "2/5");
}

}  // namespace
}  // namespace nembrix::testing
