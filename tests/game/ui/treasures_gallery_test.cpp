// The treasures' pictures: Home's screw treasure button with its points on
// the way, the track popups on their start frame, mid-track and complete, the
// reward popup's plain, chest and several-level looks, and the endless chain
// at its start and near its end.

#include <gtest/gtest.h>

#include <vector>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/store/offers/pack_popups.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/treasures/popup_earn_big_event.h"
#include "game/ui/treasures/popup_endless_treasure.h"
#include "game/ui/treasures/popup_treasure_track.h"
#include "game/ui/treasures/treasure_home_button.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// The visit's greeting popups, put away for the picture.
void PutGreetingsAway() {
  FormHome& home = *UIManager::instance->formHome;
  FormHome_2& bar = *home.formHome_2;
  for (engine::GameObject* greeting : {&home.popupZidudTreasure->gameObject(), bar.obj_popupValentine.get(),
                                       bar.popupEventPack ? &bar.popupEventPack->gameObject() : nullptr})
    if (greeting) greeting->SetActive(false);
}

// Home at level index 40 on a Tuesday of the screw treasure, with the record `arrange` sets.
TestApp& TreasureHome(GalleryRun& run, const std::function<void(SaveData&)>& arrange) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  SaveData& before = *DataManager::LiveData();
  before.level = 40;
  before.tutorialMasterPass = true;
  before.showEvent_crazysummer2024 = true;
  DataManager::instance->SaveData();
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  // Internet time: a Tuesday morning, two days and fifteen hours before the screw treasure's end.
  GameManager& central = *GameManager::instance;
  central.datetimeInternet = engine::DateTime::FromCivil(2026, 1, 13, 9);
  central.realtimeGetInternet = app.ctx().time.realtimeSinceStartup;
  EXPECT_TRUE(StepUntil(app, [] { return UIManager::instance->formHome && UIManager::instance->formHome->arrivalChecked; }));
  app.advance(1);
  // The week's first check has cleared the tracks: the picture's record goes on after it.
  arrange(*DataManager::LiveData());
  PutGreetingsAway();
  return app;
}

FormHome& Home() { return *UIManager::instance->formHome; }

void ShowTrack(GalleryRun& run, TreasureKind kind, const std::function<void(SaveData&)>& arrange) {
  TestApp& app = TreasureHome(run, arrange);
  Home().OpenTreasureTrack(kind);
  app.advance(1.5);
}

void ShowReward(GalleryRun& run, TreasureKind kind, std::vector<std::int32_t> levels, float after) {
  TestApp& app = TreasureHome(run, [](SaveData&) {});
  TreasureRun reward;
  reward.pending = 1;
  reward.levels = std::move(levels);
  Home().popupEarnBigEvent->ShowRun(kind, reward);
  app.advance(after);
}

void ShowEndless(GalleryRun& run, std::int32_t index) {
  TestApp& app = TreasureHome(run, [index](SaveData& d) { d.endlessIndex = index; });
  LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupEndlessTreasure>()->gameObject().SetActive(true);
  app.advance(0.5);
}

const std::vector<GalleryEntry> kTreasureGallery = {
    {"treasure_home_button_run",
     [](GalleryRun& run) {
       TestApp& app = TreasureHome(run, [](SaveData& d) {
         d.zidudTreasureStarted = true;
         d.zidudTreasureLevel = 3;
         d.zidudTreasureScore = 12;
       });
       // A win's points on their way into the button.
       BigEventTreasureManager::ins->scoreThisLevel_zidud = 14;
       Home().obj_btnZidudTreasure->GetComponent<Btn_zidudTreasure>()->RunProcess();
       app.advance(1.5);
       PutGreetingsAway();
       app.step();
     }},
    {"treasure_track_start", [](GalleryRun& run) { ShowTrack(run, TreasureKind::Zidud, [](SaveData&) {}); }},
    {"treasure_track_screw",
     [](GalleryRun& run) {
       ShowTrack(run, TreasureKind::Zidud, [](SaveData& d) {
         d.zidudTreasureStarted = true;
         d.zidudTreasureLevel = 5;
         d.zidudTreasureScore = 22;
       });
     }},
    {"treasure_track_special_complete",
     [](GalleryRun& run) {
       ShowTrack(run, TreasureKind::Special, [](SaveData& d) {
         d.specialTreasureStarted = true;
         d.specialTreasureLevel = 20;
         d.specialTreasureScore = 40;
       });
     }},
    {"treasure_reward_plain", [](GalleryRun& run) { ShowReward(run, TreasureKind::Zidud, {2}, 2); }},
    {"treasure_reward_chest", [](GalleryRun& run) { ShowReward(run, TreasureKind::Zidud, {23}, 5); }},
    {"treasure_reward_levels", [](GalleryRun& run) { ShowReward(run, TreasureKind::Special, {3, 4, 5}, 2.5f); }},
    {"endless_treasure_start", [](GalleryRun& run) { ShowEndless(run, 0); }},
    {"endless_treasure_end", [](GalleryRun& run) { ShowEndless(run, 17); }},
    {"endless_treasure_step_taken",
     [](GalleryRun& run) {
       // The first step's gold flies out of it while the step shrinks away, and flies home.
       ShowEndless(run, 0);
       PopupEndlessTreasure& chain = *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupEndlessTreasure>();
       chain.activeTreasures.front()->Btn_claimFree();
       run.app->advance(0.5);
     }},
    {"treasure_play_badge",
     [](GalleryRun& run) {
       // The play button tells that a win scores for the screw treasure.
       TestApp& app = TreasureHome(run, [](SaveData& d) { d.zidudTreasureStarted = true; });
       app.step(2);
     }},
};

INSTANTIATE_TEST_SUITE_P(Treasures, Gallery, ::testing::ValuesIn(kTreasureGallery), GalleryName);

}  // namespace
}  // namespace game
