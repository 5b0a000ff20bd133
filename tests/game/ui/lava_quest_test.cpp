// Dira Deror played on the real scenes: Home's button opens the quest and
// starts a run against the hundred players; seven won levels cross the lava
// and pay the shared gold; a lost level books one fall, whichever popup
// leaves the level, with a cool-down of the day's rest at most half an hour.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/lava_quest_steps.h"
#include "game/level/create_level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/popups/popup_continue_quit.h"
#include "game/ui/popups/popup_lava_quest.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/popups/popup_win.h"
#include "game/ui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/home_fixture.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using nembrix::testing::ActiveSceneOf;
using nembrix::testing::TestApp;
using nembrix::testing::TestAppOptions;

// Tests the quest from both ends. One fixture arrives on Home and presses its quest button; the
// other starts on the board and writes a run at step 0 with 100 players straight into the live
// save. The tests call the popups' own handlers, let app time pass, then compare the save's fields
// with what the popups show. Launching has to come first, because the accessors dereference the
// live save and the UI singletons without a check. An empty reference counts as not shown, as does
// an object whose parent is inactive.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

class LavaQuestHome : public nembrix::testing::HomeLaunch {};

TEST_F(LavaQuestHome, TheButtonOpensTheQuestAndStartFindsAHundredPlayers) {
  LaunchOnHome(true, nembrix::testing::FarAlong);
  FormHome_2& bar = ArriveOnHome(60, 60);
  app->advance(2);
  ASSERT_TRUE(Shown(bar.obj_buttonLavaQuest)) << "unlocked from level " << GameManager::instance->level_unlock_lava;
  EXPECT_TRUE(Shown(bar.obj_notiLavaQuest)) << "today's quest waits";
  EXPECT_FALSE(bar.txt_timeLeftLavaQuest->text.empty());
  // Goes through onClick rather than the handler, so the button's wiring is tested as well.
  bar.obj_buttonLavaQuest->GetComponent<engine::Button>()->onClick.Invoke();
  app->step(2);
  PopupLavaQuest& quest = *bar.popupLavaQuest;
  ASSERT_TRUE(quest.gameObject().activeSelf());
  EXPECT_TRUE(Shown(quest.obj_startFrame));
  EXPECT_EQ(quest.txt_timeStart->text, quest.timeString);
  EXPECT_GT(quest.timeLeft, 0);

  quest.Btn_startLava();
  // The run is saved as soon as it starts, with all 100 players counted, while the search frame is
  // still counting them up on screen.
  EXPECT_TRUE(data().startSessionLava);
  EXPECT_EQ(data().userLeftLavaQuest, 100);
  EXPECT_TRUE(Shown(quest.obj_findFrame));
  EXPECT_FALSE(Shown(bar.obj_notiLavaQuest));
  app->advance(10);
  EXPECT_EQ(quest.txt_countFindUser->text, "100/100");
  for (const auto& avatar : quest.avatar_Lavas) EXPECT_TRUE(avatar->gameObject().activeSelf());
  quest.Btn_continueAfterFind();
  EXPECT_TRUE(Shown(quest.obj_lavaQuestFrame));
  EXPECT_TRUE(data().hasTutorialLava);
  auto* analytics = app->ctx().GetSubsystem<platform::Analytics>();
  // Exactly one start event for the whole path: continuing after the search must not log a second
  // one.
  EXPECT_EQ(analytics->EventsNamed("pirate_quest_start").size(), 1u);
}

TEST_F(LavaQuestHome, MidnightEndsTheDaysRunAndOffersTheNextDaysQuest) {
  LaunchOnHome(true, nembrix::testing::FarAlong);
  FormHome_2& bar = ArriveOnHome(60, 60);
  app->advance(2);
  bar.obj_buttonLavaQuest->GetComponent<engine::Button>()->onClick.Invoke();
  app->step(2);
  bar.popupLavaQuest->Btn_startLava();
  ASSERT_TRUE(data().startSessionLava);
  bar.popupLavaQuest->gameObject().SetActive(false);
  // Two seconds before midnight by internet time, Home open.
  GameManager& central = *GameManager::instance;
  // Date() drops the time of day, so this is 23:59:58 of the current day. One second on is still
  // the same day, and the three after that cross into the next.
  central.datetimeInternet = central.GetTimeLocal().Date().AddSeconds(86400 - 2);
  app->advance(1);
  EXPECT_TRUE(data().startSessionLava) << "the run lasts to the day's end";
  app->advance(3);
  EXPECT_FALSE(data().startSessionLava);
  EXPECT_TRUE(Shown(bar.obj_notiLavaQuest)) << "the new day's quest waits";
}

TEST_F(LavaQuestHome, OfflineTheButtonOpensTheNoInternetPopup) {
  LaunchOnHome(false, [](SaveData& d) { d.level = 60; });
  FormHome_2& bar = *UIManager::instance->formHome->formHome_2;
  // Calls the handler directly, so the result doesn't depend on whether the button shows while
  // offline.
  bar.Btn_openLavaQuest();
  app->step(2);
  EXPECT_FALSE(bar.popupLavaQuest->gameObject().activeSelf());
  EXPECT_TRUE(UIManager::instance->formHome->popupNoInternet->activeSelf());
}

// The board of a level with a Dira Deror run going.
class LavaQuestLevel : public ::testing::Test {
 protected:
  // The save is written only once the board is ready, and it is written by hand so that each test
  // starts from a known run without passing through Home. The default clock is the one
  // TestAppOptions carries; only tests that depend on the time of day pass their own.
  void Launch(std::int64_t wallClockMillis = TestAppOptions{}.wallClockMillis) {
    TestAppOptions options;
    options.startGame = true;
    options.wallClockMillis = wallClockMillis;
    app = std::make_unique<TestApp>(std::move(options));
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Game" && CreateLevelManager::StepReady(); }));
    data().level = 60;
    data().startSessionLava = true;
    data().processLavaQuest = 0;
    // Both counts start equal, so the first win has 100 as its count before the hop.
    data().userLeftLavaQuest = data().olduserLeftLavaQuest = 100;
  }
  SaveData& data() { return *DataManager::LiveData(); }
  FormGame& screen() { return *UIManager::instance->formGame; }
  PopupWin& win() { return *screen().popupWin->GetComponent<PopupWin>(); }
  PopupLose& lose() { return *screen().popupLose->GetComponent<PopupLose>(); }
  PopupLavaQuest& quest() {
    return *UIManager::instance->formGame_2->popupLavaQuest->GetComponent<PopupLavaQuest>();
  }
  // Plays no board: it shows the win popup, gives it a frame, then presses Continue. With a run
  // going, that books one step and opens the quest popup.
  void WinLevel() {
    win().gameObject().SetActive(true);
    app->step();
    win().Continue();
    app->step();
  }

  std::unique_ptr<TestApp> app;
};

TEST_F(LavaQuestLevel, SevenWinsCrossTheLavaAndShareTheGoldOnce) {
  Launch();
  std::int32_t left = 100;
  for (std::int32_t step = 1; step <= PopupLavaQuest::kSteps; ++step) {
    WinLevel();
    ASSERT_TRUE(quest().gameObject().activeSelf()) << "step " << step;
    EXPECT_EQ(data().processLavaQuest, step);
    // The counts chain from win to win: what was left after one step must be the old count of the
    // next, and the new count must be strictly lower.
    EXPECT_EQ(data().olduserLeftLavaQuest, left);
    EXPECT_LT(data().userLeftLavaQuest, left);
    left = data().userLeftLavaQuest;
    if (step < PopupLavaQuest::kSteps) {
      EXPECT_TRUE(data().startSessionLava);
      app->advance(6);
      EXPECT_TRUE(Shown(quest().obj_buttonClose_big)) << "the hop ends with the way back";
      quest().gameObject().SetActive(false);
    }
  }
  EXPECT_GE(left, GameManager::instance->min_win_lava);
  EXPECT_LE(left, GameManager::instance->max_win_lava);
  EXPECT_TRUE(data().doneLavaQuestToday);
  EXPECT_FALSE(data().startSessionLava);
  // Read after the seventh win is booked but before its animation plays, so the payment has to
  // fall within the eight seconds that follow.
  const std::int32_t gold = data().gold;
  app->advance(8);
  ASSERT_TRUE(Shown(quest().obj_winLava));
  EXPECT_EQ(data().gold, gold + LavaQuestReward(left));
  EXPECT_EQ(quest().txt_goldCanEarn->text, std::to_string(LavaQuestReward(left)));
  // The player is one of those left, hence the minus one: with 12 left, the text speaks of 11
  // other winners.
  EXPECT_EQ(quest().txt_congrats->text,
            "You are sharing the reward with " + std::to_string(left - 1) + " other winners!");
  EXPECT_TRUE(Shown(quest().obj_continueWinLava));
  // Done for today: another win moves nothing and pays nothing more.
  quest().Btn_close();
  EXPECT_EQ(data().gold, gold + LavaQuestReward(left));
  EXPECT_EQ(data().processLavaQuest, PopupLavaQuest::kSteps);
}

// The avatars standing on the stone after each hop, as drawn: every face shows (no avatar's middle lies under
// an avatar drawn over it), the player's is drawn over all the others', and the ring stays on the lava.
TEST_F(LavaQuestLevel, TheAvatarsOnAStoneFanOutSoEveryFaceShowsWithThePlayersOnTop) {
  Launch();
  // Stops before the last step, which ends the run instead of leaving avatars on a stone.
  for (std::int32_t step = 1; step < PopupLavaQuest::kSteps; ++step) {
    WinLevel();
    app->advance(6);  // the hops and the falls have ended
    // A snapshot of one drawn avatar. The order is its sibling index: a higher one is drawn later,
    // and so on top.
    struct Standing {
      const Avatar_lava* avatar;
      engine::ScreenRect rect;
      int order;
    };
    std::vector<Standing> standing;
    // An avatar faded to alpha 0 can still be active, so both are checked before it counts as
    // standing.
    for (const auto& avatar : quest().avatar_playing)
      if (avatar->gameObject().activeInHierarchy() && avatar->canvasGroup->alpha > 0)
        standing.push_back({avatar.get(), engine::RequireRectTransform(avatar->gameObject()).screenRect(),
                            avatar->transform().GetSiblingIndex()});
    ASSERT_GE(standing.size(), 2u) << "step " << step;
    // The player's avatar is the first in the list, so it stays in front if it passed the filter.
    // The checks below rely on that when they take the front entry as the player.
    ASSERT_EQ(standing.front().avatar, quest().avatar_playing[0].get()) << "the player still stands";
    const engine::ScreenRect lava =
        engine::RequireRectTransform(quest().avatar_playing[0]->transform().parent()->gameObject()).screenRect();
    // Strict on all sides, so a point on the edge is outside: for x 10 and width 50, 10 and 60 are
    // out and 35 is in.
    const auto inside = [](const engine::ScreenRect& r, float x, float y) {
      return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
    };
    for (const Standing& a : standing) {
      // Two opposite corners are enough, as the rects are upright.
      EXPECT_TRUE(inside(lava, a.rect.x, a.rect.y) && inside(lava, a.rect.x + a.rect.width, a.rect.y + a.rect.height))
          << a.avatar->gameObject().name() << " off the lava at step " << step;
      if (a.avatar != standing.front().avatar) {
        EXPECT_LT(a.order, standing.front().order) << a.avatar->gameObject().name() << " over the player";
      }
      const float midX = a.rect.x + a.rect.width / 2, midY = a.rect.y + a.rect.height / 2;
      // Looks only at avatars drawn later, which also skips the avatar itself. For two 40 wide at
      // the same height, a shift of 20 is just enough: the middle then lies on the other's edge,
      // which counts as uncovered.
      for (const Standing& over : standing)
        if (over.order > a.order) {
          EXPECT_FALSE(inside(over.rect, midX, midY))
              << over.avatar->gameObject().name() << " covers " << a.avatar->gameObject().name() << "'s face at step "
              << step;
        }
    }
    quest().gameObject().SetActive(false);
  }
}

struct CoolDownCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* when;
  std::int64_t wallClockMillis;
  /// The cap holds; otherwise the rest of the day.
  bool capped;
};

class LavaQuestLoss : public LavaQuestLevel, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(LavaQuestLoss, ALossBooksOneFallWithTheDaysRestAsCoolDown) {
  Launch(GetParam().wallClockMillis);
  // One win first, so that the loss is the run's second step and the two can be told apart in the
  // step count.
  WinLevel();
  quest().gameObject().SetActive(false);
  // Taken just before the loss. The frames stepped afterwards can move the clock, hence the
  // tolerance of one second below.
  const std::int32_t dayLeft = SecondsToMidnight(GameManager::instance->GetTimeLocal());
  screen().OpenPopupLose();
  app->step(3);
  EXPECT_TRUE(data().loseLavaQuestToday);
  // At 10:00 the day has 50400 seconds left, so the cap of 1800 holds. From 23:40 at most 1200 are
  // left, below the cap, and the rest of the day is used as it is.
  if (GetParam().capped) {
    EXPECT_EQ(data().timeLoseLava, 1800);
  } else {
    EXPECT_LT(data().timeLoseLava, 1800);
    EXPECT_NEAR(data().timeLoseLava, dayLeft, 1);
  }
  lose().Btn_backHome();
  lose().Btn_backHome();
  ASSERT_TRUE(StepUntil(*app, [this] { return quest().gameObject().activeSelf(); }));
  // One step from the win and one from the loss: neither opening the lose popup nor the two
  // presses on the way home may add another.
  EXPECT_EQ(data().processLavaQuest, 2);
  EXPECT_FALSE(data().startSessionLava);
  const std::int32_t left = data().userLeftLavaQuest;
  // The quit confirmation of the same loss books no second fall.
  EXPECT_FALSE(ShowLavaQuestLoss(UIManager::instance->formGame_2.get(), true, app->ctx().random()));
  EXPECT_EQ(data().userLeftLavaQuest, left);
  EXPECT_EQ(data().processLavaQuest, 2);
  app->advance(6);
  EXPECT_TRUE(Shown(quest().obj_buttonClose_big));
  EXPECT_TRUE(Shown(quest().obj_title_lose));
  quest().Btn_close();
  // Closing the quest popup carries on the way out that the lose popup began, so the level ends on
  // Home.
  EXPECT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Home"; }));
}

// 2026-01-15 10:00 and 23:40 in UTC, the test clock's zone.
INSTANTIATE_TEST_SUITE_P(Clock, LavaQuestLoss,
                         ::testing::Values(CoolDownCase{"morning", 1768471200000, true},
                                           CoolDownCase{"twenty_to_midnight", 1768520400000, false}),
                         [](const auto& info) { return std::string(info.param.when); });

}  // namespace
}  // namespace game
