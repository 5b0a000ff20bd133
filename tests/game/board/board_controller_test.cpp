// The board controller's slow lifts and drops, the unscrew booster, ad holes
// and win-streak markers, played with taps on a built board.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/events/fx_start_win_streak.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/ui_manager.h"
#include "tests/game/board/board_controller_fixture.h"

namespace {

using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;

// Screws at (-3, 3) and (-1, 3), an empty hole at (3, 3), a plate held still by two screws below.
game::StageLevelModel SmallBoard() {
  game::StageLevelModel step;
  // Ids run from 0 in list order, so in this step hole(n) is the hole with id n. A hole appended
  // by a test takes id 5 to keep that true.
  step.holeModels = {HoleAt(0, -3, 3, true), HoleAt(1, -1, 3, true), HoleAt(2, 3, 3, false),
                     HoleAt(3, -0.6f, -2, true), HoleAt(4, 0.6f, -2, true)};
  step.ironModes = {PlateAt(0, 0, -2)};
  return step;
}

// Takes the shared fixture's name inside this namespace, so TEST_F picks this class with its head
// measurements while the suite keeps its name.
class BoardControllerTest : public nembrix::testing::BoardControllerTest {
 protected:
  // How far the screw's head stands above its rest position.
  static float Raised(const game::Zidud& screw) { return screw.button->localPosition().y - screw.positionButton.y; }
  // The head's height after each frame, for `frames` frames.
  std::vector<float> Track(const game::Zidud& screw, int frames) {
    std::vector<float> heights;
    // Each height is read after its frame has run, so entry 0 is the height one frame after the
    // call, not at the call.
    for (int f = 0; f < frames; ++f) {
      app().step();
      heights.push_back(Raised(screw));
    }
    return heights;
  }
};

TEST_F(BoardControllerTest, ALiftRisesOverAThirdOfASecondAndADropBackSinksAfterAShortPause) {
  Play(SmallBoard());
  game::Zidud& screw = *hole(0).zidud;
  // Tap() would run two frames by itself and lose the start of the rise, so the press is injected
  // by hand and followed by one frame.
  ASSERT_TRUE(ctx().GetSubsystem<engine::Input>()->InjectTapWorld({-3, 3}));
  app().step();  // the press is handled in this frame
  const std::vector<float> rise = Track(screw, 30);
  // Frames of 1/60 s: 0.3 s is 18 frames.
  EXPECT_GT(rise[2], 0.05f);
  // Entry 9 is the tenth tracked frame, about 0.17 s into a 0.3 s rise.
  EXPECT_LT(rise[9], 0.5f) << "still rising half-way";
  for (std::size_t f = 1; f < rise.size(); ++f) EXPECT_GE(rise[f], rise[f - 1]) << "frame " << f;
  EXPECT_FLOAT_EQ(rise.back(), 0.5f);
  // A lifted screw draws two orders above its rest order; the drop below must take that back.
  EXPECT_EQ(screw.spriteZidud->sortingOrder, screw.sortingOrder + 2);

  // Tap() has already run two frames when tracking starts. So sink[1] is the fourth frame from the
  // press, about 0.067 s and inside the 0.08 s wait, while sink[15] is the eighteenth, 0.3 s, with
  // roughly 0.22 s of sinking done.
  Tap(-3, 3);  // the same screw again: dropped back, no move
  EXPECT_FALSE(board().isClick);
  const std::vector<float> sink = Track(screw, 40);
  // The drive-in waits 0.08 s (about 5 frames) before it moves.
  EXPECT_FLOAT_EQ(sink[1], 0.5f) << "held up during the short pause";
  EXPECT_LT(sink[15], 0.5f);
  EXPECT_GT(sink[15], 0.f);
  for (std::size_t f = 1; f < sink.size(); ++f) EXPECT_LE(sink[f], sink[f - 1]) << "frame " << f;
  EXPECT_FLOAT_EQ(sink.back(), 0.f);
  EXPECT_EQ(screw.spriteZidud->sortingOrder, screw.sortingOrder) << "rest order once down";
  EXPECT_EQ(board().countMove, 0);
}

TEST_F(BoardControllerTest, ASwitchSinksTheOldScrewAndRaisesTheNewOne) {
  Play(SmallBoard());
  game::Zidud& first = *hole(0).zidud;
  game::Zidud& second = *hole(1).zidud;
  Tap(-3, 3);
  // Lets the first lift finish, so the switch starts from a screw at its full 0.5.
  app().step(30);
  Tap(-1, 3);
  app().step(40);
  EXPECT_FLOAT_EQ(Raised(first), 0.f);
  EXPECT_FLOAT_EQ(Raised(second), 0.5f);
  EXPECT_EQ(board().currentZidud.get(), &second);
  EXPECT_EQ(board().countMove, 0);
}

TEST_F(BoardControllerTest, ADriveInRisesAndSinksTheTargetScrew) {
  Play(SmallBoard());
  Tap(-3, 3);
  Tap(3, 3);
  // Looked up only after the second tap, because hole 2 starts without a screw and gets one from
  // that move.
  game::Zidud& driven = *hole(2).zidud;
  EXPECT_FLOAT_EQ(Raised(driven), 0.5f) << "shown lifted, then driven in";
  app().step(40);
  EXPECT_FLOAT_EQ(Raised(driven), 0.f);
}

// Unscrew mode as the level screen's booster starts it.
struct UnscrewCase {
  const char* name;
  // Copied to use_tl_unscrew: whether this use is to be paid from the stock.
  bool fromStock;
  bool revive;
  // Expected stock after one use, starting from 3.
  int stockAfter;
};

TEST_F(BoardControllerTest, UnscrewModeTakesAPlainScrewOffTheBoardAndSpendsTheStockOnlyWhenDue) {
  // Only a stock use that is not a revive costs one, 3 to 2; the other two rows leave 3.
  const UnscrewCase cases[] = {
      {"from the stock", true, false, 2},
      {"from the stock as a revive", true, true, 3},
      {"bought, not from the stock", false, false, 3},
  };
  for (const UnscrewCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The tap removes a screw for good, so each case builds its own board, and references to holes
    // and screws are taken after this call.
    Play(SmallBoard());
    data().tl_unscrew = 3;
    board().use_tl_unscrew = c.fromStock;
    boosters().usingUnscrew = true;
    boosters().usingReviveUnscrew = c.revive;
    // This flag is what makes the next tap remove a screw instead of lifting it; the flashing only
    // shows the choice and is started separately.
    board().isDeleteZidud = true;
    root().FlashingAllZidud();
    game::Zidud& pin = *hole(3).zidud;
    ASSERT_TRUE(Flashing(pin));

    Tap(-0.6f, -2);
    EXPECT_FALSE(hole(3).hasZidud);
    EXPECT_TRUE(hole(3).collider->isTrigger());
    EXPECT_FALSE(pin.gameObject().activeSelf());
    // The plate keeps its own record of the screw in each of its holes. Both that record and the
    // hole's flag must be cleared, or the plate would still count as pinned there.
    const game::Zidud_Hole* link = plate(0).GetZidud_Hole(hole(3));
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->hasZidud) << "the plate is unpinned";
    // Taking a screw off counts as a move, unlike lifting one and dropping it back.
    EXPECT_EQ(board().countMove, 1);
    EXPECT_EQ(data().tl_unscrew, c.stockAfter);
    EXPECT_FALSE(board().isDeleteZidud);
    EXPECT_FALSE(boosters().usingUnscrew);
    EXPECT_FALSE(boosters().usingReviveUnscrew);
    for (const auto& screw : root().screws) EXPECT_FALSE(Flashing(*screw)) << "flashing stopped";
  }
}

TEST_F(BoardControllerTest, UnscrewModeStaysOnATapOnNothingOrOnARefusedScrew) {
  Play(SmallBoard());
  board().isDeleteZidud = true;
  root().FlashingAllZidud();
  hole(0).zidud->canUnZidud = false;  // as the highlight test leaves a screw it may not take
  // The first tap is on empty space, the second on the refused screw; neither may end the mode or
  // count as a move.
  Tap(1.5f, 5.5f);
  Tap(-3, 3);
  EXPECT_TRUE(board().isDeleteZidud);
  EXPECT_TRUE(hole(0).hasZidud);
  EXPECT_EQ(board().countMove, 0);
  EXPECT_TRUE(Flashing(*hole(1).zidud)) << "still showing what it may take";
}

// Ad holes: an empty hole at (1, 3) with a badge.
struct AdHoleCase {
  const char* name;
  // Copied to the configuration's isStep before the taps.
  bool isStep;
  bool ticketInfinity;
  // Lifts the screw at (-3, 3) first, so the tap on the ad hole comes with a selection already
  // held.
  bool withScrewLifted;
  bool unlocked;
};

TEST_F(BoardControllerTest, AnAdHoleOpensWithAnUnlimitedTicketAndDropsTheSelectionUnderTheStepSwitch) {
  // The expected result follows the ticket in every row. The step switch and a lifted screw vary
  // around it to show that neither opens the hole.
  const AdHoleCase cases[] = {
      {"ticket, first tap", false, true, false, true},
      {"ticket and step switch, second tap", true, true, true, true},
      {"step switch, first tap", true, false, false, false},
      {"step switch, second tap", true, false, true, false},
      {"neither, first tap", false, false, false, false},
      {"neither, second tap", false, false, true, false},
  };
  for (const AdHoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::StageLevelModel step = SmallBoard();
    step.holeModels.push_back(HoleAt(5, 1, 3, false));
    // Set before Play(), which writes the step out as level data and builds the board from that.
    step.holeModels.back().hasAdsHole = true;
    Play(step);
    config().isStep = c.isStep;
    data().ticketInfinity = c.ticketInfinity;
    game::Hole& ad = hole(5);
    // Kept as a plain pointer from before the tap, since the badge is looked at again after an
    // opened hole has given it up. It is switched off for reuse, not destroyed, so the pointer
    // still holds.
    game::AdsHole* badge = ad.adsHole.get();
    ASSERT_NE(badge, nullptr);
    if (c.withScrewLifted) Tap(-3, 3);
    Tap(1, 3);
    EXPECT_EQ(board().currentAdsHole.get(), &ad);
    EXPECT_EQ(ad.hasAdsHole, !c.unlocked);
    EXPECT_EQ(badge->gameObject().activeSelf(), !c.unlocked) << "the badge goes back to its pool";
    EXPECT_FALSE(board().isClick);
    if (c.withScrewLifted) {
      EXPECT_FALSE(board().currentZidud.exists()) << "the lifted screw is dropped back";
      // Covers the short wait and the whole sink, so the head is at rest when measured.
      app().step(40);
      EXPECT_FLOAT_EQ(Raised(*hole(0).zidud), 0.f);
    }
    EXPECT_TRUE(hole(0).hasZidud);
    EXPECT_FALSE(ad.hasZidud) << "no screw goes into an ad hole";
    EXPECT_EQ(board().countMove, 0);
  }
}

TEST_F(BoardControllerTest, MarkerPlatesActWhileTheBoardIsBlockedButNotUnderTheLevelScreensBlock) {
  Play(SmallBoard());
  ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  game::Iron& marked = plate(0);
  marked.hasHourGlass = true;
  marked.hasLightning = true;
  const float clock = screen().sumTime;

  screen().isBlockPlay = true;
  // The plate's centre, clear of its screws at x = -0.6 and 0.6, so the tap reaches the plate
  // itself.
  Tap(0, -2);
  EXPECT_TRUE(marked.hasHourGlass) << "the level screen's block stops markers too";

  screen().isBlockPlay = false;
  board().BlockPlay();
  Tap(0, -2);
  EXPECT_FALSE(marked.hasHourGlass);
  EXPECT_FALSE(marked.hasLightning);
  EXPECT_FALSE(board().blockPlay) << "an hourglass plate frees the board";
  // Its small hourglass grows, flies to the clock and hands its seconds in there.
  app().advance(game::FXStartWinStreak::kSmallGrow + game::FXStartWinStreak::kFlight + 0.1);
  // Compared with the reading taken before the taps, so the clock must not have run down in the
  // meantime either.
  EXPECT_FLOAT_EQ(screen().sumTime, clock + game::WinStreakIngame::kHourGlassSeconds);

  // The earlier tap used the marker up, so it is set again to see whether a screw lying on the
  // plate shields it.
  marked.hasHourGlass = true;
  Tap(-0.6f, -2);  // a plain screw on the plate takes the tap
  EXPECT_TRUE(marked.hasHourGlass);
  EXPECT_TRUE(board().isClick);
}

TEST_F(BoardControllerTest, TheStartingBoosterHoldsTapsUntilItsEffectEnds) {
  Play(SmallBoard());
  app().step(2);  // the board's own set-up of the step is over
  auto& streak = ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  streak.starting_houseGlass = 1;
  // Starts the effect within the call: the playing flag is checked with no frame in between.
  board().winStreakIngame->CheckLightning();
  EXPECT_TRUE(streak.playingStartingBooster);
  Tap(-3, 3);
  EXPECT_FALSE(board().isClick) << "taps are ignored while it plays";
  app().advance(game::FXStartWinStreak::Duration(false, true) + 0.1);
  EXPECT_FALSE(streak.playingStartingBooster);
  EXPECT_EQ(streak.starting_houseGlass, 0);
  EXPECT_FALSE(board().blockPlay);
  // The same tap that was ignored above now lifts the screw, so the effect alone was holding it
  // back.
  Tap(-3, 3);
  EXPECT_TRUE(board().isClick);
}

// The add-hole booster: the punch drops onto the ad hole it opens, strikes once and is put away.
TEST_F(BoardControllerTest, TheAddHoleBoosterPunchesTheHoleItOpens) {
  game::StageLevelModel step = SmallBoard();
  step.holeModels.push_back(HoleAt(5, 1, 3, false));
  step.holeModels.back().hasAdsHole = true;
  Play(step);
  game::FormGame_2& hud = *game::UIManager::instance->formGame_2;
  ASSERT_TRUE(hud.anim_key && hud.skeletonGraphic);
  EXPECT_FALSE(hud.anim_key->gameObject().activeSelf());
  // No tap is needed: the booster finds the hole itself, and hole 5 is the one ad hole on this
  // board.
  hud.UseKey();
  EXPECT_FALSE(hole(5).hasAdsHole) << "the hole is opened";
  ASSERT_TRUE(hud.anim_key->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(hud.anim_key->position().x, hole(5).transform().position().x);
  EXPECT_FLOAT_EQ(hud.anim_key->position().y, hole(5).transform().position().y);
  // Read while the strike is still playing; the track has no entry when nothing plays, hence the
  // null check before its fields are used.
  const engine::TrackEntry* strike = hud.skeletonGraphic->player().state.GetCurrent(0);
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(strike->animation, "Punching");
  EXPECT_FALSE(strike->loop);
  app().advance(0.6);
  EXPECT_FALSE(hud.anim_key->gameObject().activeSelf()) << "put away once it has struck";
}

}  // namespace
