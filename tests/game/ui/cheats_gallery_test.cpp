// The cheat panels of a marketing build, each opened over the screen it
// belongs to. A build without the marketing option draws none of them.

#include "game/core/game_config.h"

#if NEMBRIX_MARKETING_BUILD

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/level/create_level_manager.h"
#include "game/tools/cheat/balloon_rise_tool.h"
#include "game/tools/cheat/event_tools.h"
#include "game/tools/cheat/popup_cheat.h"
#include "game/ui/form_challenge.h"
#include "game/ui/form_home.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/treasures/popup_treasure_track.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/views/sky_race_popups.h"
#include "tests/game/ui/gallery.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Each gallery function stages one cheat panel: it opens the app, sets the save or event state
// that the panel's screen needs, shows that screen and brings the panel up over it. ShowFound
// serves the panels that already stand hidden in the scene, while others are reached through their
// own button or method. kCheatsGallery pairs each function with a name, and the parameterised
// suite at the end runs one case for each pair.
template <class T>
void ShowFound(TestApp& app) {
  // The true argument includes inactive objects in the search, which is needed because the panel
  // is switched on just below.
  T* found = app.ctx().FindObjectOfType<T>(true);
  ASSERT_NE(found, nullptr);
  found->gameObject().SetActive(true);
  app.advance(0.5);
}

void LevelJump(GalleryRun& run) {
  TestApp& app = Open(run, true);
  // The level has to be built before the panel is laid over it.
  ASSERT_TRUE(StepUntil(app, CreateLevelManager::StepReady));
  ShowFound<PopupCheat>(app);
}

void DebugPanel(GalleryRun& run) {
  OpenOnHome(run);
  GameManager::instance->Btn_showCheat();
  run.app->advance(0.5);
}

void RaceTool(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  // The race's fields are written after IsInit, so its own start-up cannot replace them.
  ASSERT_TRUE(StepUntil(app, [] { return SkyRaceManager::instance->IsInit(); }));
  SkyRaceManager& race = *SkyRaceManager::instance;
  race.skyRaceAssetData.skyRaceDataModel.startDate = 4;
  race.skyRaceSaveData.eventStatus = EventStatus::InProgress;
  // The ranks are worked out after the status is set and before the board that shows them opens.
  race.UpdateRank();
  ShowSkyRaceBoard(app.ctx());
  app.advance(4);
  ShowFound<PopupSkyRaceTool>(app);
}

void MissionTool(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  ASSERT_TRUE(StepUntil(app, [] { return EventSpaceMissionManager::instance->IsInit(); }));
  EventSpaceMissionManager& ladder = *EventSpaceMissionManager::instance;
  ladder.spaceMissionAssetData.eventSpaceMissionDataModel.startDate = 0;
  ladder.spaceMissionAssetData.eventSpaceMissionDataModel.endDate = 6;
  ladder.spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
  OpenSpaceMissionBoard(app.ctx());
  // The board gets three seconds to come in before the tool covers it.
  app.advance(3);
  ShowFound<PopupSpaceMissionTool>(app);
}

void PassWood(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  // Set before the popup is fetched and shown, so the popup finds the flag from its first frame.
  DataManager::LiveData()->tutorialMasterPass = true;
  PopupMasterPass& pass = *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupMasterPass>();
  pass.gameObject().SetActive(true);
  app.advance(0.5);
  // The panel is opened by its button's own click handler, so the wiring of the button is
  // exercised too.
  pass.obj_cheat->GetComponent<engine::Button>()->onClick.Invoke();
  app.advance(0.5);
}

void TreasureScore(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  UIManager::instance->formHome->popupZidudTreasure->gameObject().SetActive(true);
  app.advance(0.5);
}

void JetpackTool(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  // The level is raised before the wait, so the event sees level 40 as it loads and starts.
  DataManager::LiveData()->level = 40;
  ASSERT_TRUE(StepUntil(app, [] { return BalloonRiseManager::Loaded() != nullptr; }));
  // The event is started first, so the 7 points are given to a running event.
  BalloonRiseManager::instance->StartEvent();
  BalloonRiseManager::instance->SetWinPoint(7);
  // Checked before the instance is used on the next line, which needs the button to be on Home.
  ASSERT_TRUE(HomeButtonBalloonRise::Exists());
  HomeButtonBalloonRise::instance->ShowLadder();
  app.advance(1);
  ShowFound<BalloonRiseTool>(app);
}

// The solved colour-sort puzzle's win popup with its capture switch.
void ColourSortWin(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  SaveData& data = *DataManager::LiveData();
  data.allDailyChallengeStatus.assign(42, false);
  data.currentDailyChallenge = 7;
  // True marks the tutorial as seen; with false the scene opens behind its tutorial, which would
  // cover the win popup.
  data.isTutChallenge = true;
  UIManager::instance->ChangeScene(Scene::Challenge);
  ASSERT_TRUE(StepUntil(app, [] { return UIManager::instance && UIManager::instance->formChallenge; }));
  app.advance(1);
  // The win is forced without a tap on the board, and the 1.5 seconds after it let the win popup
  // come up.
  UIManager::instance->formChallenge->CheatWin();
  app.advance(1.5);
}

const std::vector<GalleryEntry> kCheatsGallery = {
    {"cheat_level_jump", LevelJump},     {"cheat_debug_panel", DebugPanel},     {"cheat_race_tool", RaceTool},
    {"cheat_mission_tool", MissionTool}, {"cheat_pass_wood", PassWood},        {"cheat_treasure_score", TreasureScore},
    {"cheat_jetpack_tool", JetpackTool}, {"cheat_colour_sort_win", ColourSortWin},
};

INSTANTIATE_TEST_SUITE_P(Cheats, Gallery, ::testing::ValuesIn(kCheatsGallery), GalleryName);

}  // namespace
}  // namespace game

#endif
