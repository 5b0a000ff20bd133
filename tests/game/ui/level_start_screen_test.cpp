// The level screen's copy of the level start screen: a retry opens it, its
// start uses the chosen boosters and starts the level again through the life
// gate, and without lives it opens the scene's lives popup instead.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/events/win_streak_manager.h"
#include "game/level/create_level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/ui_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using nembrix::testing::TestApp;
using nembrix::testing::TestAppOptions;

// The first launch, on the board of the first level.
class LevelStartScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    app = std::make_unique<TestApp>(std::move(options));
    ASSERT_TRUE(StepUntil(*app, [] { return UIManager::instance && UIManager::instance->formGame && CreateLevelManager::StepReady(); }));
  }
  SaveData& data() { return *DataManager::LiveData(); }
  PopupWinStreak& screen() { return *UIManager::instance->formGame_2->popupWinStreak->GetComponent<PopupWinStreak>(); }
  /// The start screen opened by the lose popup's retry.
  PopupWinStreak& Retry() {
    FormGame& level = *UIManager::instance->formGame;
    level.OpenPopupLose();
    app->step(3);
    level.popupLose->GetComponent<PopupLose>()->Rechallenge();
    EXPECT_TRUE(StepUntil(*app, [this] { return screen().gameObject().activeInHierarchy(); }));
    return screen();
  }
  std::unique_ptr<TestApp> app;
};

TEST_F(LevelStartScreen, ARetryOpensItAndItsStartSpendsTheChoiceAndStartsTheLevelAgain) {
  data().level = 12;
  data().tl_lightning = 3;
  const engine::Ref<FormGame> left = UIManager::instance->formGame;
  PopupWinStreak& start = Retry();
  EXPECT_EQ(start.currentUI->txt_level->text, "LEVEL 13");
  EXPECT_TRUE(left) << "no scene change before Start";
  start.Btn_clickLightning();
  start.Btn_replay();
  EXPECT_EQ(data().tl_lightning, 2);
  EXPECT_EQ(WinStreakManager::ins->starting_lightning, 1) << "the new board plays it";
  ASSERT_TRUE(StepUntil(*app, [left] { return !left && UIManager::instance->formGame; }));
}

TEST_F(LevelStartScreen, WithoutLivesItsStartOpensTheScenesLivesPopupAndSpendsNothing) {
  data().level = 12;
  data().tl_lightning = 3;
  PopupWinStreak& start = Retry();
  start.Btn_clickLightning();
  data().life = 0;
  data().tl_live = 0;
  const engine::Ref<FormGame> left = UIManager::instance->formGame;
  start.Btn_replay();
  app->advance(2);
  EXPECT_TRUE(left) << "the level does not start";
  EXPECT_FALSE(start.gameObject().activeSelf());
  EXPECT_EQ(data().tl_lightning, 3);
  Popup_Life* lives = app->ctx().FindObjectOfType<Popup_Life>();
  ASSERT_NE(lives, nullptr);
  EXPECT_TRUE(lives->gameObject().activeInHierarchy());
  EXPECT_EQ(lives->gameObject().GetComponent<PopupInteractionUI>()->place, "StartGame");
}

}  // namespace
}  // namespace game
