// The gallery's pictures of Dira Deror: the start frame, the search for the
// players, the path after some hops and after a fall, the completed and lost
// frames with their clocks, and the shared reward.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/time/date_time.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/create_level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/popups/popup_lava_quest.h"
#include "game/ui/popups/popup_win.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// Trusted time of an afternoon, so the clocks to midnight run.
void TrustTheClock(TestApp& app) {
  GameManager& central = *GameManager::instance;
  central.datetimeInternet = engine::DateTime::FromCivil(2026, 1, 15, 16, 20, 5);
  // Pairs the date with the moment it was taken on this app's clock, so this has to run again for
  // each newly opened app. From 16:20:05 the clocks have 7:39:55 left to midnight.
  central.realtimeGetInternet = app.ctx().time.realtimeSinceStartup;
}

// Dereferences the live save unchecked, so an app must have loaded it first.
SaveData& Data() { return *DataManager::LiveData(); }

// The first launch lands in the Game scene and the second on Home, so the app is opened twice. The
// popup comes back without being activated, which lets callers set the save's state before showing
// it.
PopupLavaQuest& OnHome(GalleryRun& run) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  // An ad left showing would lie over the picture.
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  TrustTheClock(app);
  Data().level = 60;
  app.advance(2);
  return *UIManager::instance->formHome->formHome_2->popupLavaQuest;
}

// The level scene's copy with a run going.
PopupLavaQuest& InLevel(GalleryRun& run) {
  TestApp& app = Open(run, true);
  // The scene becoming active is not enough: the level's step must be ready too before the save is
  // changed.
  EXPECT_TRUE(StepUntil(app, [&app] {
    return ActiveScene(app) == SceneName(Scene::Game) && CreateLevelManager::StepReady();
  }));
  TrustTheClock(app);
  SaveData& data = Data();
  data.level = 60;
  // The run is put straight into the save without pressing the start button. Both player counts
  // begin at the same 100, so no drop is pending before the first win.
  data.startSessionLava = true;
  data.processLavaQuest = 0;
  data.userLeftLavaQuest = data.olduserLeftLavaQuest = 100;
  // The level form holds a game object here, so the component has to be fetched, unlike on Home.
  return *UIManager::instance->formGame_2->popupLavaQuest->GetComponent<PopupLavaQuest>();
}

// Needs the level scene from InLevel. Each pass shows the win popup again, gives it one frame,
// continues, and lets six seconds play out before the next win.
void WinLevels(GalleryRun& run, int levels) {
  PopupWin& win = *UIManager::instance->formGame->popupWin->GetComponent<PopupWin>();
  for (int i = 0; i < levels; ++i) {
    win.gameObject().SetActive(true);
    run.app->step();
    win.Continue();
    run.app->advance(6);
  }
}

void Start(GalleryRun& run) {
  PopupLavaQuest& quest = OnHome(run);
  quest.gameObject().SetActive(true);
  run.app->advance(1.5);
}

void Finding(GalleryRun& run) {
  PopupLavaQuest& quest = OnHome(run);
  quest.gameObject().SetActive(true);
  // One frame passes between showing the popup and pressing its start button.
  run.app->step();
  quest.Btn_startLava();
  run.app->advance(8);
}

void Path(GalleryRun& run) {
  InLevel(run);
  WinLevels(run, 3);
}

void Fall(GalleryRun& run) {
  PopupLavaQuest& quest = InLevel(run);
  WinLevels(run, 2);
  // Hidden after the two wins, so what the picture shows comes from the loss call and not from the
  // last hop.
  quest.gameObject().SetActive(false);
  ASSERT_TRUE(ShowLavaQuestLoss(UIManager::instance->formGame_2.get(), true, run.app->ctx().random()));
  run.app->advance(7);
}

void Done(GalleryRun& run) {
  PopupLavaQuest& quest = OnHome(run);
  // Set while the popup is still inactive, so the flag is already there when it opens.
  Data().doneLavaQuestToday = true;
  quest.gameObject().SetActive(true);
  run.app->advance(1.5);
}

void Lost(GalleryRun& run) {
  PopupLavaQuest& quest = OnHome(run);
  Data().loseLavaQuestToday = true;
  Data().timeLoseLava = 1500;
  quest.gameObject().SetActive(true);
  run.app->advance(1.5);
}

void Reward(GalleryRun& run) {
  InLevel(run);
  // One win for every step takes the run to its end, where the reward is shared.
  WinLevels(run, PopupLavaQuest::kSteps);
  run.app->advance(4);
}

// Each function must leave its frame on screen when it returns, as the picture is of that state.
const GalleryEntry kLavaQuestGallery[] = {
    {"lava_quest_start", Start}, {"lava_quest_finding", Finding}, {"lava_quest_path", Path},
    {"lava_quest_fall", Fall},   {"lava_quest_done", Done},       {"lava_quest_lost", Lost},
    {"lava_quest_reward", Reward},
};

INSTANTIATE_TEST_SUITE_P(LavaQuest, Gallery, ::testing::ValuesIn(kLavaQuestGallery), GalleryName);

}  // namespace
}  // namespace game
