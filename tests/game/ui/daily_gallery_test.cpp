// The daily popups in the gallery: the daily popup's two tabs, the quest
// tab's lock, and the chest popups opened with their tiles.

#include "tests/game/ui/gallery.h"

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/quest_manager.h"
#include "game/ui/daily/popup_chest_quest.h"
#include "game/ui/daily/popup_level_chest.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/daily/popup_login_quest.h"
#include "game/ui/form_home.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Home at `level`, trusted time known, with the cover opened.
TestApp& DailyHome(GalleryRun& run, std::int32_t level) {
  // Two launches are needed: the first reaches the Game scene, where the level is set and saved,
  // and the second starts from that save and lands on Home.
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  DataManager::LiveData()->level = level;
  // Saved before the second launch, which would otherwise start from the old level.
  DataManager::instance->SaveData();
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  // An ad that came up during the launch would cover the picture.
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  // The internet time is supplied by hand, and the fixed date keeps date-dependent content the
  // same from run to run.
  GameManager::instance->realtimeGetInternet = app.ctx().time.realtimeSinceStartup + 1;
  GameManager::instance->datetimeInternet = engine::DateTime::FromCivil(2026, 1, 15, 9);
  app.advance(2);
  return app;
}

template <class T>
T& Registered() {
  // The home popup manager supplies the popup by its type, so two calls in a function can reach
  // the same one.
  return *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
}

void LoginTab(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  // Set before Show, so the tab is built with this day.
  DataManager::LiveData()->currentDailyReward = 2;
  Registered<PopupLoginQuest>().Show();
  app.step(2);
}

void QuestTab(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  SaveData& data = *DataManager::LiveData();
  // The quests are given a mix of states, one claimed and others part way, so one picture shows
  // several kinds of row. All of it is written before the popup opens.
  data.quest_pass3Levels = QuestManager::kClaimed;
  data.quest_pass5Levels = 2;
  data.quest_dailyLogin = 1;
  data.quest_collect500 = 320;
  data.quest_pass3LienTiep = 2;
  data.totalScoreQuest = 45;
  data.questReward[0] = true;
  PopupLoginQuest& daily = Registered<PopupLoginQuest>();
  daily.Show();
  // The quest tab is chosen after Show, on a popup that is already up.
  daily.OpenQuest();
  app.step(2);
}

void QuestTabLocked(GalleryRun& run) {
  // The calls are those of QuestTab; level 5 in place of 20 is what brings up the lock.
  TestApp& app = DailyHome(run, 5);
  PopupLoginQuest& daily = Registered<PopupLoginQuest>();
  daily.Show();
  daily.OpenQuest();
  app.step(2);
}

void QuestChest(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  Registered<PopupChestQuest>().ShowChest(QuestManager::ChestTiles(4));
  // Six seconds carry the chest through its opening until the tiles are out.
  app.advance(6);
}

void LevelChest(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  PopupLevelChest_2& chest = Registered<PopupLevelChest_2>();
  // The tile count is cleared before rewards are added, so nothing from an earlier filling is
  // counted.
  chest.soLuongQua = 0;
  chest.SetUpReward(RewardChestType::gold, 0, 75, "level_chest", 1, 1, 1, 0, 0, "level_chest", "Rewards");
  chest.Show();
  app.advance(6);
}

void LoginCardChest(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  PopupLevelChest_2& chest = Registered<PopupLevelChest_2>();
  chest.soLuongQua = 0;
  chest.isLevelChest = false;
  chest.day7 = true;
  using T = RewardChestType;
  // The first element names ChestTile because the type of the list is deduced from it; the bare
  // braces after it could not supply one.
  for (const ChestTile& tile : {ChestTile{T::gold, 300}, {T::hammer, 1}, {T::key, 1}, {T::live, 900}, {T::unscrew, 1}})
    chest.AddGrantedTile(tile, "Rewards");
  chest.Show();
  app.advance(6);
}

// Home's Quest and Daily buttons, each with its dot.
void HomeButtons(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  // Changed while Home is already up, then given four seconds, so the dot has to follow a change
  // made during play.
  DataManager::LiveData()->quest_pass3Levels = 3;
  app.advance(4);
  if (FormHome* home = UIManager::instance->formHome.get()) home->CheckDailyReward2();
}

// The ticket chest's second showing: 1/3 filling to 2/3.
void TicketChest(GalleryRun& run) {
  TestApp& app = DailyHome(run, 20);
  // Set before the popup is built: with one already counted, this showing fills from 1/3 to 2/3.
  DataManager::LiveData()->ticketChestCount = 1;
  engine::Transform& sheet = SheetCanvas(app.ctx());
  BuildPopupLevelChest(app.ctx(), sheet).gameObject().SetActive(true);
  app.advance(1);
}

const GalleryEntry kDailyGallery[] = {
    {"ticket_chest", TicketChest},
    {"home_daily_buttons", HomeButtons},
    {"daily_login_tab", LoginTab},       {"daily_quest_tab", QuestTab}, {"daily_quest_locked", QuestTabLocked},
    {"daily_quest_chest", QuestChest},   {"level_chest", LevelChest},   {"daily_login_chest", LoginCardChest},
};

INSTANTIATE_TEST_SUITE_P(Daily, Gallery, ::testing::ValuesIn(kDailyGallery), GalleryName);

}  // namespace
}  // namespace game
