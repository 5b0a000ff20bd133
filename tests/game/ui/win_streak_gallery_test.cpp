// The level start screen's hard and very hard layouts, and the starting
// boosters' effect over the board, in the gallery.

#include "tests/game/ui/gallery.h"

#include "engine/core/game_object.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/fx_start_win_streak.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

constexpr std::int32_t kLevel = 24;

TestApp& Home(GalleryRun& run) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);  // the cover opens
  return app;
}

// The start screen at a level of the difficulty the list names, with a streak and stock.
void StartScreenOf(GalleryRun& run, std::vector<std::int32_t> GameManager::*list, std::int32_t streak) {
  TestApp& app = Home(run);
  SaveData& data = *DataManager::LiveData();
  data.level = kLevel;
  data.winStreak = streak;
  data.tl_lightning = 2;
  data.tl_hourGlass = 0;
  (GameManager::instance.get()->*list) = {kLevel + 1};
  UIManager::instance->formHome->Btn_playOpenWinStreak();
  app.advance(0.5);
}

void StartScreenHard(GalleryRun& run) { StartScreenOf(run, &GameManager::listLevelHard, 2); }
void StartScreenVeryHard(GalleryRun& run) { StartScreenOf(run, &GameManager::listLevelVeryHard, 3); }

// The start screen's explanation layer, opened from its info button.
void StartScreenInfo(GalleryRun& run) {
  StartScreenOf(run, &GameManager::listLevelHard, 2);
  UIManager::instance->formHome->popupWinStreak->Btn_info();
  run.app->step(2);
}

// Step 2 with both starting boosters: both icons held over the dimmer.
void StartEffect(GalleryRun& run) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  DataManager::LiveData()->isNextLevel = true;
  WinStreakManager& streak = *WinStreakManager::ins;
  streak.starting_lightning = 1;
  streak.starting_houseGlass = 1;
  GamePlay::instance->winStreakIngame->CheckLightning();
  using FX = FXStartWinStreak;
  app.advance(FX::kIconsAlone + FX::kAfterDim + 2 * FX::kPop + FX::kHold / 2);
}

const GalleryEntry kWinStreakGallery[] = {
    {"StartScreenHard", StartScreenHard},
    {"StartScreenVeryHard", StartScreenVeryHard},
    {"StartScreenInfo", StartScreenInfo},
    {"FXStartWinStreak", StartEffect},
};

INSTANTIATE_TEST_SUITE_P(WinStreak, Gallery, ::testing::ValuesIn(kWinStreakGallery), GalleryName);

}  // namespace
}  // namespace game
