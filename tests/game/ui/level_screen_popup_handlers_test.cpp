// The level screen's scene-bound popup handlers, its level labels and its
// figure of the level's duration, on a running level.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/localized_formatter.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// Calls the level screen's popup handlers on a small running level and checks the two holds they
// share, the paused clock and the blocked board. Each row names a handler, the popup member it
// must show, or null where none is checked, and the state of both holds afterwards. The later
// tests check the labels and the duration, and that closing one popup does not release a level
// that another still holds.
struct HandlerRow {
  const char* name;
  void (game::FormGame::*open)();
  engine::Ref<engine::GameObject> game::FormGame::*popup;
  bool clockPaused;
  bool boardBlocked;
};

class LevelScreenHandlers : public BoardControllerTest, public ::testing::WithParamInterface<HandlerRow> {
 protected:
  // One plate centred between two holes at -0.6 and 0.6, enough for a level to run, as no test
  // here plays the board.
  game::StageLevelModel OnePlate() {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, -0.6f, -2, true), HoleAt(1, 0.6f, -2, true)};
    step.ironModes = {PlateAt(0, 0, -2)};
    return step;
  }
};

TEST_P(LevelScreenHandlers, EachShowsItsPopupAndHoldsTheLevelAsItSays) {
  const HandlerRow& row = GetParam();
  Play(OnePlate());
  screen().PauseGame();  // the hint's own resume shows
  screen().isBlockPlay = false;
  const bool wasPaused = screen().isPause;
  (screen().*row.open)();
  if (row.popup) {
    // Checked before the popup is dereferenced on the next line.
    ASSERT_TRUE((screen().*row.popup).exists()) << "placed in the level scene";
    EXPECT_TRUE((screen().*row.popup)->activeSelf());
  }
  EXPECT_EQ(screen().isPause, row.clockPaused) << "paused before: " << wasPaused;
  EXPECT_EQ(screen().isBlockPlay, row.boardBlocked);
}

INSTANTIATE_TEST_SUITE_P(
    LevelScreen, LevelScreenHandlers,
    ::testing::Values(HandlerRow{"Hint", &game::FormGame::OpenPopupHint, &game::FormGame::popupHint, false, false},
                      HandlerRow{"Rating", &game::FormGame::OpenPopupRating, nullptr, true, true},
                      HandlerRow{"RemoveAds", &game::FormGame::OpenPopupRemoveAds, &game::FormGame::popupRemoveAds, true, false},
                      HandlerRow{"ShopTicket", &game::FormGame::OpenPopupShopTicket, nullptr, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Derives from the parameterized fixture only for OnePlate; these are plain tests, so GetParam
// must not be called in them.
class LevelScreenRun : public LevelScreenHandlers {};

TEST_F(LevelScreenRun, TheBadgeTakesTheLevelAsItsTermsParameterAndTheTestLabelTheBareNumber) {
  Play(OnePlate());
  // The saved level is 0-based, so 41 is shown as 42 in both labels.
  data().level = 41;
  screen().SetUp();
  EXPECT_EQ(screen().levelText->param1, "42");
  EXPECT_EQ(screen().testProgressText->text, "42");
}

TEST_F(LevelScreenRun, TheDurationAddsStepOnesRecordedSecondsToTheTimePlayed) {
  Play(OnePlate());
  data().easyDuration = 70;
  // No frame passes between the two calls, so both see the same time played; 15 s on the board
  // would give 70 + 15 = 85.
  EXPECT_EQ(screen().GetDuration(), 70 + screen().GetTimePlay());
}

TEST_F(LevelScreenRun, TheRemoveAdsPackHoldsTheLevelUntilClosedAndThePauseKeepsItHeld) {
  Play(OnePlate());
  for (const bool pauseShown : {false, true}) {
    SCOPED_TRACE(pauseShown);
    boosters().Btn_OpenRemoveAds();
    ASSERT_TRUE(boosters().obj_packRemoveAds->activeSelf());
    EXPECT_TRUE(screen().isPause);
    EXPECT_TRUE(board().blockPlay);
    // Set while the pack is open, because closing it decides then whether to resume: with the
    // pause popup shown, the clock must stay stopped.
    screen().popupPause->SetActive(pauseShown);
    boosters().Btn_CloseRemoveAds();
    EXPECT_FALSE(boosters().obj_packRemoveAds->activeSelf());
    EXPECT_EQ(screen().isPause, pauseShown);
    screen().popupPause->SetActive(false);
    // Lets the clock run again, so the next round's pause comes from its own popup.
    screen().ResumeGame();
  }
}

TEST_F(LevelScreenRun, ClosingTheShopGivesTheLevelBackUnlessTheBuyPopupStillHoldsIt) {
  Play(OnePlate());
  for (const bool buyShown : {false, true}) {
    SCOPED_TRACE(buyShown);
    boosters().Btn_openShop();
    // Stands in for a shop opened from the buy popup: closing the shop must then leave the clock
    // stopped.
    boosters().popupBuyBooster->gameObject().SetActive(buyShown);
    boosters().Btn_closeShop();
    EXPECT_FALSE(boosters().obj_shop->activeSelf());
    EXPECT_EQ(screen().isPause, buyShown);
    boosters().popupBuyBooster->gameObject().SetActive(false);
    screen().ResumeGame();
  }
}

}  // namespace
}  // namespace nembrix::testing
