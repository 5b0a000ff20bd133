// The daily challenge from Home: the calendar of the internet date's month,
// today's free play and a past day's paid play started in the level screen,
// the progress rewards paid once each, and days that follow internet time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/time/date_time.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/board/level.h"
#include "game/level/level_manager.h"
#include "game/progression/daily_challenge_calendar.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_daily_challenge.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using engine::DateTime;
using game::ChallengeBtn;
using game::PopupDailyChallenge;

// May 2026 starts on a Friday and has 31 days: it needs the sixth row.
const DateTime kMay20 = DateTime::FromCivil(2026, 5, 20, 10);
// Cells count from 0 with Sunday first, so a Friday start puts the 1st in cell 5 and day d in cell
// 5 + d - 1.
constexpr std::int32_t kMayFirstCell = 5;
// Cell 24, day 20.
constexpr std::int32_t kMay20Cell = kMayFirstCell + 19;

class HomeChallenge : public HomeLaunch {
 protected:
  void SetUp() override { LaunchOnHome(); }
  /// Home again on `day` (internet time), at level index 20, once the arrival's checks ran.
  game::FormHome& ArriveOn(DateTime day) {
    game::GameManager& central = *game::GameManager::instance;
    // The date and the moment it was received belong together: a realtimeGetInternet of -1 means
    // internet time is not known. Both are set before arriving, so that the arrival's checks
    // already see this day.
    central.datetimeInternet = day;
    central.realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
    ArriveOnHome(20, 20);
    game::FormHome& home = *game::UIManager::instance->formHome;
    // The checks run some frames after the scene is up. The dots and the calendar are read once
    // they are done, not while they still show the state from before.
    EXPECT_TRUE(StepUntil(*app, [&home] { return home.arrivalChecked; }));
    return home;
  }
  PopupDailyChallenge& OpenCalendar(game::FormHome& home) {
    home.formHome_2->Btn_openChallenge();
    PopupDailyChallenge& calendar =
        *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupDailyChallenge>();
    EXPECT_TRUE(calendar.gameObject().activeSelf());
    app->advance(1.5);  // the bar's fill and any reward it reaches
    return calendar;
  }
  ChallengeBtn& Cell(PopupDailyChallenge& calendar, std::int32_t index) { return *calendar.allChallengeBtns[index]; }
  /// The challenge started: the Game scene with the chosen day's challenge level built.
  void ExpectChallengeLevel(std::int32_t cell, std::int32_t day) {
    // The level manager may not exist while the scene is changing, so it is tested before its
    // level is read.
    ASSERT_TRUE(StepUntil(*app, [this] {
      const game::LevelManager* levels = game::LevelManager::instance.get();
      return ActiveSceneOf(*app) == "Game" && levels && levels->currentLevel;
    }));
    EXPECT_TRUE(game::GameManager::instance->isChallenge);
    // The save keeps the grid cell, while the label below shows the day of the month: cell 24
    // reads DAY 20.
    EXPECT_EQ(data().currentDailyChallenge, cell);
    // The index wraps after 14 levels: cell 24 gives 24 % 14 = 10, and cell 10, the 6th, gives 10
    // as well. Both differ from the saved index of 20 that ArriveOn sets.
    EXPECT_EQ(game::LevelManager::instance->indexLevel, cell % 14) << "the challenge assets, not the saved level";
    game::FormGame_2& hud = *game::UIManager::instance->formGame_2;
    ASSERT_TRUE(StepUntil(*app, [&hud] { return hud.obj_displayLevelChallenge->activeSelf(); }));
    EXPECT_EQ(hud.txt_levelChallenge->text, "DAY " + std::to_string(day));
  }
};

TEST_F(HomeChallenge, TheCalendarShowsTheMonthAndStartsTodaysChallengeAndAPastDaysInTheLevelScreen) {
  // Enough for one paid play, so the third visit below arrives with none.
  data().ticket = 1;
  game::FormHome& home = ArriveOn(kMay20);
  EXPECT_TRUE(home.dailyChallengeNoti->activeSelf()) << "today's free play is open";
  PopupDailyChallenge& calendar = OpenCalendar(home);
  EXPECT_EQ(calendar.monthYearText->text, "May 2026");
  // Cell 4 lies before the 1st and cell 36 after the 31st; both are hidden, not shown empty.
  EXPECT_FALSE(Cell(calendar, kMayFirstCell - 1).gameObject().activeSelf());
  EXPECT_EQ(Cell(calendar, kMayFirstCell).dayText->text, "1");
  EXPECT_EQ(Cell(calendar, kMayFirstCell + 30).dayText->text, "31");
  EXPECT_FALSE(Cell(calendar, kMayFirstCell + 31).gameObject().activeSelf());
  // The 31st is in cell 35, and with 7 cells to a row that is the first of the sixth.
  EXPECT_TRUE(calendar.lastRow->activeSelf()) << "a month that needs the sixth row";
  // Today is chosen without a tap, which is why the play below needs no ChooseDaily.
  EXPECT_EQ(calendar.currentChallengeBtn.get(), &Cell(calendar, kMay20Cell));
  EXPECT_TRUE(calendar.playBtn->activeSelf());
  EXPECT_FALSE(calendar.adsBtn->activeSelf());

  calendar.PlayDailyChallenge();
  EXPECT_TRUE(data().playChallengeToday);
  // Year, month and day are joined without padding: 2026, 5 and 20.
  EXPECT_EQ(game::GameConfig::instance->dailyPlayDate, "2026520");
  ExpectChallengeLevel(kMay20Cell, 20);

  // Back home: today's free play is spent, a past day costs a ticket.
  game::FormHome& again = ArriveOn(kMay20);
  // The popup is looked up again after each trip to the level screen, and references from an
  // earlier visit are not used again.
  PopupDailyChallenge& next = OpenCalendar(again);
  EXPECT_FALSE(next.playBtn->activeSelf());
  EXPECT_TRUE(next.adsBtn->activeSelf()) << "today once played offers the paid plays";
  ChallengeBtn& sixth = Cell(next, kMayFirstCell + 5);
  sixth.ChooseDaily();
  EXPECT_EQ(next.currentChallengeBtn.get(), &sixth);
  EXPECT_TRUE(next.adsBtn->activeSelf());
  // Tomorrow's cell, 25: the choice must stay on the 6th, or the ticket would buy a day that has
  // not come.
  Cell(next, kMay20Cell + 1).ChooseDaily();  // a later day takes no tap
  EXPECT_EQ(next.currentChallengeBtn.get(), &sixth);
  next.TicketPlayDaily();
  EXPECT_EQ(data().ticket, 0);
  // The paid day is marked by its cell, 10, while the play date next to it is built from the day,
  // the 6th.
  EXPECT_TRUE(data().allDailyChallengeUnlockStatus[kMayFirstCell + 5]);
  EXPECT_EQ(game::GameConfig::instance->dailyPlayDate, "202656");
  ExpectChallengeLevel(kMayFirstCell + 5, 6);

  // With no ticket left the ticket play closes the calendar and starts nothing.
  game::FormHome& third = ArriveOn(kMay20);
  PopupDailyChallenge& last = OpenCalendar(third);
  Cell(last, kMayFirstCell + 2).ChooseDaily();
  last.TicketPlayDaily();
  EXPECT_FALSE(last.gameObject().activeSelf());
  // Leaves time for a scene change that must not come; checked at once, a late start would go
  // unseen.
  app->advance(1);
  EXPECT_EQ(ActiveSceneOf(*app), "Home");
}

TEST_F(HomeChallenge, EachProgressRewardIsPaidOnceAndANewMonthStartsTheBarAgain) {
  // Marks the wins as this month's. With an older month in the save, arriving would clear them
  // before the bar could count them.
  data().monthCount = game::ChallengeMonthNumber(kMay20);
  data().allDailyChallengeStatus.assign(game::kCalendarCells, false);
  // Cells 5 to 9, the 1st to the 5th of May.
  for (std::int32_t i = 0; i < 5; ++i) data().allDailyChallengeStatus[kMayFirstCell + i] = true;
  data().allDailyChallengeRewardStatus.assign(game::kChallengeProgressRewards, false);
  // Read before the calendar opens, because opening it is what pays the reward.
  const std::int32_t gold = data().gold;
  PopupDailyChallenge& calendar = OpenCalendar(ArriveOn(kMay20));
  EXPECT_EQ(calendar.countWin, 5);
  // The flag is what stops a second payment: the wins stay at five on the next visit, yet the gold
  // does not move.
  EXPECT_TRUE(data().allDailyChallengeRewardStatus[0]) << "five days reach the first reward";
  EXPECT_EQ(data().gold, gold + 75);
  // Once paid, the tick takes the place of the target's picture.
  EXPECT_TRUE(calendar.allTargetTicks[0]->activeSelf());
  EXPECT_FALSE(calendar.allTargetGos[0]->activeSelf());

  PopupDailyChallenge& again = OpenCalendar(ArriveOn(kMay20));
  EXPECT_EQ(data().gold, gold + 75) << "the same count pays nothing twice";
  EXPECT_TRUE(again.allTargetTicks[0]->activeSelf());

  // June has a higher month number than the saved one, so the wins and the paid flags are both
  // cleared and the rewards can be earned anew.
  OpenCalendar(ArriveOn(DateTime::FromCivil(2026, 6, 2, 9)));
  EXPECT_EQ(data().monthCount, game::ChallengeMonthNumber(DateTime::FromCivil(2026, 6, 2)));
  EXPECT_EQ(game::ChallengeCountWin(data()), 0) << "a new month clears the days";
  EXPECT_FALSE(data().allDailyChallengeRewardStatus[0]);

  // A clock set back into the last month clears nothing and pays nothing.
  for (std::int32_t i = 0; i < 5; ++i) data().allDailyChallengeStatus[i] = true;
  data().allDailyChallengeRewardStatus[0] = true;
  // The save is at June by now and the date passed is in May, so the reset must refuse: clearing
  // here would let the same rewards be earned again by moving the date to and fro.
  EXPECT_FALSE(game::ResetChallengeMonth(data(), kMay20));
  // The count looks at the flags alone: cell 0 is no day of June 2026, which starts on a Monday,
  // and is still counted.
  EXPECT_EQ(game::ChallengeCountWin(data()), 5);
}

struct ChestRewardCase {
  std::int32_t reward;  // 2..4: the third to fifth
  // Added to gold, tl_hammer, tl_unscrew and tl_punching, in this order.
  std::int32_t gold, hammers, unscrews, keys;
};

// HomeChallenge's SetUp has already launched the game, so a case can edit data() from its first
// line.
class ChallengeChestRewards : public HomeChallenge, public ::testing::WithParamInterface<ChestRewardCase> {};

TEST_P(ChallengeChestRewards, OpenTheChestPopupPaidAndSavedOnce) {
  const ChestRewardCase& c = GetParam();
  data().monthCount = game::ChallengeMonthNumber(kMay20);
  data().allDailyChallengeStatus.assign(game::kCalendarCells, false);
  // Reward r needs 5 * (r + 1) wins: 15, 20 and 25 for the three cases. The days are filled from
  // the 1st on.
  for (std::int32_t i = 0; i < 5 * (c.reward + 1); ++i) data().allDailyChallengeStatus[kMayFirstCell + i] = true;
  data().allDailyChallengeRewardStatus.assign(game::kChallengeProgressRewards, false);
  // The earlier rewards are marked paid, so the differences measured below belong to this one.
  // Left unmarked, they would be due at the same visit.
  for (std::int32_t k = 0; k < c.reward; ++k) data().allDailyChallengeRewardStatus[k] = true;
  // A copy from before the visit, which is compared again after a second one.
  const game::SaveData before = data();
  OpenCalendar(ArriveOn(kMay20));
  EXPECT_TRUE(data().allDailyChallengeRewardStatus[c.reward]);
  EXPECT_EQ(data().gold, before.gold + c.gold);
  EXPECT_EQ(data().tl_hammer, before.tl_hammer + c.hammers);
  EXPECT_EQ(data().tl_unscrew, before.tl_unscrew + c.unscrews);
  EXPECT_EQ(data().tl_punching, before.tl_punching + c.keys);
  auto& chest = *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupLevelChest_2>();
  ASSERT_TRUE(chest.gameObject().activeSelf());
  // For the last case 2 + 1 + 1 + 1 = 5 tiles, the size that ChallengeProgressReward(4) has in the
  // calendar test below.
  EXPECT_EQ(chest.soLuongQua, 2 + c.hammers + c.unscrews + c.keys) << "gold, the boosters, the lives";
  EXPECT_EQ(chest.day7, c.reward == 4);
  EXPECT_FALSE(chest.isLevelChest);
  // The same popup class can also serve as the level chest, so its claim must tell the two apart;
  // the level chest's index has to stay as it was.
  const std::int32_t chestIndex = data().indexChestLevel;
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  EXPECT_FALSE(chest.gameObject().activeSelf());
  EXPECT_EQ(data().indexChestLevel, chestIndex) << "not the level chest's cycle";
  // A full second visit with the same wins: reaching the target again must find the flag set and
  // pay nothing.
  OpenCalendar(ArriveOn(kMay20));
  EXPECT_EQ(data().gold, before.gold + c.gold) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Rewards, ChallengeChestRewards,
                         ::testing::Values(ChestRewardCase{2, 200, 1, 0, 0}, ChestRewardCase{3, 300, 1, 1, 0},
                                           ChestRewardCase{4, 350, 1, 1, 1}));

TEST_F(HomeChallenge, TodaysFreePlayComesBackOnlyOnANewInternetDay) {
  game::FormHome& home = ArriveOn(kMay20);
  // Set by hand in place of playing a level; CheckDailyChallengeNoti is called after each change
  // below to decide on the flag and the dot again.
  data().playChallengeToday = true;
  home.CheckDailyChallengeNoti();
  EXPECT_FALSE(home.dailyChallengeNoti->activeSelf()) << "played today";
  // The device clock a day on, while internet time is not known: still today.
  app->wallClock().Advance(86400);
  // Internet time unknown: the check must not fall back on the device clock, or moving that clock
  // would buy a free play each time.
  game::GameManager::instance->realtimeGetInternet = -1;
  home.CheckDailyChallengeNoti();
  EXPECT_TRUE(data().playChallengeToday);
  // Internet time set back a day: no second free play either.
  game::GameManager& central = *game::GameManager::instance;
  central.datetimeInternet = kMay20.AddDays(-1);
  // Stamped again, since -1 was set above; without it the date set back would be ignored as
  // unknown and the case would prove nothing.
  central.realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
  home.CheckDailyChallengeNoti();
  EXPECT_TRUE(data().playChallengeToday);
  // A later day than the one played, not just a different one, brings the play back.
  central.datetimeInternet = kMay20.AddDays(1);
  home.CheckDailyChallengeNoti();
  EXPECT_FALSE(data().playChallengeToday) << "the next internet day gives today's play back";
  EXPECT_TRUE(home.dailyChallengeNoti->activeSelf());
}

// Below its opening level the challenge is named by a bubble over Home, which the next touch or 2 s hide; from
// the level before it on, the calendar opens.
TEST_F(HomeChallenge, BelowItsLevelABubbleNamesTheOpeningLevelUntilATouchOrTwoSeconds) {
  const std::int32_t opens = game::GameConfig::instance->dailyChallengeOpenLevel;
  // Two below the opening level is the highest value at which the bubble still shows; the last
  // part moves the save one up, to opens - 1, and the calendar opens.
  ArriveOnHome(opens - 2, opens - 2);
  game::FormHome& home = *game::UIManager::instance->formHome;
  ASSERT_TRUE(StepUntil(*app, [&home] { return home.arrivalChecked; }));
  PopupDailyChallenge& calendar = *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupDailyChallenge>();
  engine::GameObject& bubble = *home.dailyChallengeInfor;

  home.OpenPopupDailyChallenge();
  app->step(1);
  EXPECT_TRUE(bubble.activeInHierarchy());
  // Home keeps the bubble on show in currentInfor. It is cleared with the bubble, by the timer as
  // well as by a touch, so that nothing points at a hidden one.
  EXPECT_EQ(home.currentInfor.get(), &bubble);
  EXPECT_EQ(bubble.GetComponentInChildren<engine::UiText>()->text,
            "The daily challenge opens at level " + std::to_string(opens));
  EXPECT_FALSE(calendar.gameObject().activeSelf());
  // 1.8 s and then 2.2 s, just before and just after the 2 s.
  app->advance(1.8);
  EXPECT_TRUE(bubble.activeSelf()) << "shown for 2 s";
  app->advance(0.4);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_FALSE(home.currentInfor);

  // Shown again: a touch anywhere hides it at once, and its old timer does not cut a later showing short.
  home.OpenPopupDailyChallenge();
  // The touch comes 1 s into this showing, so its timer still has about 1 s to run when the next
  // one starts.
  app->advance(1);
  app->ctx().GetSubsystem<engine::Input>()->InjectTap({180, 320});
  app->step(2);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_FALSE(home.currentInfor);
  home.OpenPopupDailyChallenge();
  // Past the moment the old timer would have fired, but within the new showing's 2 s. A timer left
  // running would have hidden the bubble by now.
  app->advance(1.5);
  EXPECT_TRUE(bubble.activeSelf()) << "the new showing keeps its own 2 s";
  home.OpenPopupDailyChallenge();
  // 3 s since the first press and 1.5 s since the second, so the bubble is up because the second
  // press started the time afresh.
  app->advance(1.5);
  EXPECT_TRUE(bubble.activeSelf()) << "a second press starts the 2 s again";

  // A level later the calendar opens and no bubble shows.
  app->advance(1);
  // 2.5 s after the last press the bubble has gone by its timer, so the last check cannot be met
  // or missed because of an old showing.
  ASSERT_FALSE(bubble.activeSelf());
  data().level = opens - 1;
  home.OpenPopupDailyChallenge();
  app->step(1);
  EXPECT_TRUE(calendar.gameObject().activeSelf());
  EXPECT_FALSE(bubble.activeSelf());
}

// One month and the grid expected for it.
struct MonthRow {
  DateTime date;
  // The weekday of the 1st with Sunday as 0, which is also the number of hidden cells before it.
  std::int32_t start;
  std::int32_t days;
  // True when start + days is over 35, the cells of five rows: 5 + 31 = 36 needs the sixth, 4 + 29
  // = 33 does not.
  bool sixthRow;
};

TEST(DailyChallengeCalendar, MonthsFillTheGridFromTheirFirstWeekday) {
  const MonthRow rows[] = {
      {DateTime::FromCivil(2026, 2, 10), 0, 28, false},  // a 28-day February from a Sunday: rows 0 to 3
      {DateTime::FromCivil(2026, 5, 20), 5, 31, true},   // 31 days from a Friday
      {DateTime::FromCivil(2025, 8, 1), 5, 31, true},
      {DateTime::FromCivil(2024, 2, 29), 4, 29, false},  // leap February
  };
  for (const MonthRow& row : rows) {
    SCOPED_TRACE(row.date.ToString());
    EXPECT_EQ(game::GetStartDayInMonth(row.date), row.start);
    EXPECT_EQ(game::GetNumDayInMonth(row.date), row.days);
    bool sixth = false;
    // Cell 35 opens the sixth row; one visible cell from there on is enough to need it.
    for (std::int32_t i = 35; i < game::kCalendarCells; ++i)
      sixth = sixth || game::CalendarCellOf(i, row.date) != game::CalendarCell::Hidden;
    EXPECT_EQ(sixth, row.sixthRow);
  }
  EXPECT_EQ(game::ChallengeDateKey(2026, 5, 6), "202656");
  // Months are counted from March 2023 as 0, so January 2024 is 10. The number runs on across the
  // year's end, which lets a later month compare as greater than an earlier one.
  EXPECT_EQ(game::ChallengeMonthNumber(DateTime::FromCivil(2023, 3, 1)), 0);
  EXPECT_EQ(game::ChallengeMonthNumber(DateTime::FromCivil(2024, 1, 1)), 10);
}

TEST(DailyChallengeCalendar, EachRewardOwnsAFifthOfTheBarWhateverItsTarget) {
  const std::vector<std::int32_t> targets = {5, 10, 15, 20, 25};
  // Each target fills 0.2 of the bar and wins between two targets fill their part of it: 7 wins
  // give 0.2 + 2/5 * 0.2 = 0.28 and 24 give 0.8 + 4/5 * 0.2 = 0.96. Past the last target the bar
  // stays full.
  const std::pair<std::int32_t, float> rows[] = {{0, 0}, {5, 0.2f}, {7, 0.28f}, {10, 0.4f}, {24, 0.96f}, {25, 1}, {30, 1}};
  for (const auto& [count, share] : rows)
    EXPECT_NEAR(game::TakePercentOnProgress(count, targets), share * game::kChallengeBarWidth, 0.01f) << count;
  EXPECT_EQ(game::ChallengeProgressReward(4).size(), 5u) << "350 gold, three boosters and unlimited lives";
}

}  // namespace
}  // namespace nembrix::testing
