// Every screen and popup that exists, built in a representative state and
// drawn offscreen to build/<preset>/gallery/<name>.png for people to look at,
// on a 360 x 640 phone and a 9:19.5 one; what layout_check.h finds fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/render/renderer_2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/remote_booster_manager.h"
#include "game/board/warning_no_move_control.h"
#include "game/core/data_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/core/game_manager.h"
#include "game/server/plugin_popup_manager.h"
#include "game/server/plugin_popups.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/core/data_helper.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_popups.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/popup_tutorial_item_ui.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/level/level_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_counters.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/level/popup_tutorial.h"
#include "game/ui/level/popup_use_add_hole.h"
#include "game/ui/popups/base_popup.h"
#include "game/ui/popups/controll_never_give_up.h"
#include "game/ui/popups/popup_continue_quit.h"
#include "game/ui/popups/popup_hint.h"
#include "game/ui/popups/popup_pause.h"
#include "game/ui/popups/popup_purchase_result.h"
#include "game/ui/popups/popup_rate.h"
#include "game/ui/popups/popup_warning.h"
#include "engine/ui/canvas_group.h"
#include "game/core/save_data.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/tag_info_hard.h"
#include "game/ui/popups/popup_daily_free_heart_ui.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/level/level_data.h"
#include "game/ui/popups/popup_win.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/server/inbox_samples.h"
#include "tests/support/loopback_server.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/ui/popups/popup_system_game_items.h"
#include "tests/support/test_app.h"
#include "tests/game/ui/gallery.h"
#include "tests/game/ui/layout_check.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/level/level_race_footer.h"
#include "game/ui/views/popup_sky_race_lose.h"
#include "game/ui/views/sky_race_popups.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/sky_race_footer_ui.h"
#include "game/events/event_space_mission_manager.h"
#include "game/ui/popups/popup_space_mission_detail.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/space_mission_footer_ui.h"

namespace game {
namespace {

using nembrix::testing::TestApp;
namespace kit = game::kit;

class GalleryPopup final : public XEOPlugins::BasePopup {};



void RewardIconsSheet(GalleryRun& run) {
  engine::Context& ctx = Open(run, false).ctx();
  engine::Transform& sheet = SheetCanvas(ctx);
  const char* amounts[] = {"500", "30m", "x2", "x3", "x1", "x5", "15m", "1h", "120", "x1", "x2", "x10", "25", "x1"};
  // The reward kinds' icons: the first of the kit's kinds.
  for (int i = 0; i < static_cast<int>(std::size(amounts)); ++i) {
    const kit::IconKind kind = kit::kAllIcons[i];
    const float x = -132 + 88.f * static_cast<float>(i % 4);
    const float y = 220 - 100.f * static_cast<float>(i / 4);
    kit::AddRewardTile(ctx, sheet, "Tile" + std::to_string(i), kind, amounts[i], {x, y});
  }
}

void ControlsSheet(GalleryRun& run) {
  engine::Context& ctx = Open(run, false).ctx();
  engine::Transform& sheet = SheetCanvas(ctx);
  kit::AddGoldCounter(ctx, sheet, {{0.5f, 1}, {-86, -40}, {150, 40}}, 12500);
  kit::AddLivesCounter(ctx, sheet, {{0.5f, 1}, {86, -40}, {150, 40}}, 4, 1499);
  kit::AddLivesCounter(ctx, sheet, {{0.5f, 1}, {-86, -96}, {150, 40}}, 5, std::nullopt);
  kit::AddCountdownLabel(ctx, sheet, {{0.5f, 1}, {86, -96}, {150, 40}}, 5400);
  const kit::ButtonDef buttons[] = {
      {"Play", "Play", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, {{0.5f, 0.5f}, {0, 120}, {220, 60}}},
      {"Later", "Later", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, {{0.5f, 0.5f}, {0, 44}, {220, 60}}},
      {"Buy", "Buy", kit::ButtonStyle::Primary, kit::ButtonBadge::Price, 900, {{0.5f, 0.5f}, {0, -32}, {260, 60}}},
      {"Watch", "Free", kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad, 0, {{0.5f, 0.5f}, {0, -108}, {220, 60}}},
  };
  for (const kit::ButtonDef& def : buttons) kit::AddButton(ctx, sheet, def);
  kit::AddToast(ctx, sheet, "Progress saved", {0, -220});
}

// A popup of the kit on the framework's canvas, shown as a player would see it.
void RewardPopupSheet(GalleryRun& run) {
  TestApp& app = Open(run, false);
  engine::Context& ctx = app.ctx();
  SheetCanvas(ctx);
  XEOPlugins::PopupManager& manager = *XEOPlugins::PopupManager::Instance();
  GalleryPopup* popup = nullptr;
  {
    engine::LoadingScope scope(ctx);
    kit::PopupPanel frame = kit::AddPopupPanel(ctx, *manager.parent, "PopupRewards", "Your rewards", {320, 360});
    engine::Transform& content = frame.content->transform();
    kit::AddLabel(ctx, "Body", content, {{0.5f, 1}, {0, -20}, {288, 36}}, "Level 12 cleared!", kit::type::kHeading);
    const kit::IconKind kinds[] = {kit::IconKind::Gold, kit::IconKind::Wood, kit::IconKind::Star};
    const char* amounts[] = {"150", "12", "x1"};
    for (int i = 0; i < 3; ++i)
      kit::AddRewardTile(ctx, content, "Reward" + std::to_string(i), kinds[i], amounts[i],
                         {-96 + 96.f * static_cast<float>(i), 22});
    kit::AddButton(
        ctx, content,
        {"Claim", "Claim", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, {{0.5f, 0}, {-74, 36}, {136, 56}}});
    kit::AddButton(
        ctx, content,
        {"ClaimTwice", "x2", kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad, 0, {{0.5f, 0}, {74, 36}, {136, 56}}});
    auto& shown = frame.root->gameObject().AddComponent<GalleryPopup>();
    shown.showAnimationClip = "ShowPopup";
    shown.hideAnimationClip = "HidePopup";
    popup = &shown;
  }
  popup->Show();
  app.advance(0.5);  // the show clip ends
}

// The element list with the key locks and ice introduced; `selected` picks the cell shown.
void ElementList(GalleryRun& run, LevelType selected) {
  TestApp& app = Open(run, false);
  engine::Context& ctx = app.ctx();
  SheetCanvas(ctx);
  auto& tutorials = ctx.CreateGameObject("ItemTutorialManager").AddComponent<ItemTutorialManager>();
  app.step();  // it reads its stored record first
  tutorials.itemTutorialModel.emplace().finishTut = {static_cast<int>(LevelType::ItemLockKey), static_cast<int>(LevelType::ItemIceZidud)};
  tutorials.listItemTutorialRemote = ListItemTutorialRemote{1, {{static_cast<int>(LevelType::Chocolate), 45}}};
  XEOPlugins::PopupSystemGameItems* popup = nullptr;
  {
    engine::LoadingScope scope(ctx);
    popup = &BuildPopupSystemGameItems(ctx, *XEOPlugins::PopupManager::Instance()->parent);
  }
  popup->Show();
  app.advance(0.5);  // the show clip ends and the cells know their locks
  for (GameItemCell* cell : ctx.FindObjectsOfType<GameItemCell>())
    if (cell->ItemType() == selected) cell->SelectGameItem();
}

void LoadingScreen(GalleryRun& run) {
  Open(run, true).advance(1);  // the bar a third of the way
}

// The first launch at level 0 goes straight into the level.
void LevelScreen(GalleryRun& run) {
  TestApp& app = Open(run, true);
  ASSERT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);  // the board is built and uncovered
}

// No copy of the level could be loaded: the popup with its retry over the empty board.
void LevelNoInternet(GalleryRun& run) {
  LevelScreen(run);
  LevelManager::instance->OpenPopupNoInternet(true);
  run.app->advance(0.5);
}

// The level screen of a player with every booster: step 2 of the ninth level, some stocks empty.
TestApp& LevelWithBoosters(GalleryRun& run) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  SaveData& data = *DataManager::LiveData();
  data.level = 8;
  data.isNextLevel = true;
  data.hasTut = true;
  data.tl_undo = 3;
  data.tl_punching = 0;
  data.tl_unscrew = 1;
  data.tl_hammer = 12;
  data.gold = 2450;
  FormGame& screen = *UIManager::instance->formGame;
  screen.timePerLevel = 97;
  screen.SetupCountTime();
  screen.SetUp();
  UIManager::instance->formGame_2->SetUp();
  app.advance(1);
  return app;
}

void LevelHud(GalleryRun& run) { LevelWithBoosters(run); }

void LevelBuyBoosterPopup(GalleryRun& run) {
  TestApp& app = LevelWithBoosters(run);
  // The remote switch sells one hammer for an ad: the popup grows to show its button.
  BoosterConfig hammerForAd;
  hammerForAd.boosterType = static_cast<std::int32_t>(BoosterType::Hammer);
  hammerForAd.active = true;
  hammerForAd.numb = 1;
  RemoteBoosterManager::instance->listBoosterConfig = ListBoosterConfig{};
  RemoteBoosterManager::instance->listBoosterConfig->boosterConfigs.push_back(hammerForAd);
  UIManager::instance->formGame_2->popupBuyBooster->Open(FormGame_2::kHammer);
  app.advance(0.5);
}

void BoosterTutorialPopup(GalleryRun& run) {
  TestApp& app = LevelWithBoosters(run);
  FormGame_2& hud = *UIManager::instance->formGame_2;
  hud.popupTutorial->gameObject().SetActive(true);
  hud.popupTutorial->OpenTut(FormGame_2::kHammer);
  app.advance(0.5);
}

// A dead end's gold offer, slid in beside the pulsing unscrew button.
void NoMoveOffer(GalleryRun& run) {
  TestApp& app = LevelWithBoosters(run);
  WarningNoMoveControl::instance->LogicShow(false);
  app.advance(0.5);
}

void AddHolePrompt(GalleryRun& run) {
  TestApp& app = LevelWithBoosters(run);
  UIManager::instance->formGame_2->popupUseAddHole->Open();
  app.advance(0.5);
}

// A won level's interstitial: the ad's placeholder over the level screen, which waits for it.
void WinInterstitial(GalleryRun& run) {
  TestApp& app = LevelWithBoosters(run);
  auto& ads = *app.ctx().GetSubsystem<platform::Ads>();
  ads.SetDef({.fill = 1, .latencySeconds = 0.1, .displayFailure = 0});
  ads.Load(platform::AdFormat::Interstitial);
  app.advance(0.3);
  UIManager::instance->BlockInput();
  ads.Show(platform::AdFormat::Interstitial, "inter_win");
  app.advance(0.2);
}

// The second launch opens on Home, where the launch's app-open ad is closed.
void HomeScreen(GalleryRun& run) {
  TestApp& first = Open(run, true);
  ASSERT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  TestApp& app = Open(run, true);
  ASSERT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);  // the cover opens
}

// Ziv Arev once loaded, its window moved onto the gallery's Thursday.
game::SkyRaceManager& SkyRaceThisWeek(TestApp& app) {
  EXPECT_TRUE(StepUntil(app, [] { return game::SkyRaceManager::instance->IsInit(); }));
  game::SkyRaceManager& race = *game::SkyRaceManager::instance;
  race.skyRaceAssetData.skyRaceDataModel.startDate = 4;
  return race;
}

// Home with Ziv Arev running: the player 4th on 7 of 10 wins, nudged by the bubble.
void HomeSkyRaceButton(GalleryRun& run) {
  HomeScreen(run);
  TestApp& app = *run.app;
  game::SkyRaceManager& race = SkyRaceThisWeek(app);
  app.advance(1);
  race.skyRaceSaveData.eventStatus = game::EventStatus::InProgress;
  race.GetCurrentPlayer()->rankPoint = 7;
  for (std::size_t i = 1; i < 4; ++i) race.skyRaceSaveData.listPlayerdata[i].rankPoint = 8;
  race.UpdateRank();
  game::HomeButtonSkyRaceUI& button = *game::HomeButtonSkyRaceUI::instance;
  button.gameObject().SetActive(true);
  button.ShowContent(true);
  button.lblRank->text = std::to_string(race.GetCurrentPlayer()->rank);
  button.CheckEventStatus();
  button.alertEventUI->ShowAlertText(*game::HomeButtonSkyRaceUI::AlmostThereText(*race.GetCurrentPlayer(), 10, false));
  app.advance(0.6);
}

// Ziv Arev's footer just joined, over Home: every participant's row drawn.
void SkyRaceFooterScreen(GalleryRun& run) {
  HomeScreen(run);
  TestApp& app = *run.app;
  game::SkyRaceManager& race = SkyRaceThisWeek(app);
  engine::Transform& home = *game::HomeButtonSkyRaceUI::instance->transform().parent();
  race.GetCurrentPlayer()->rankPoint = 2;  // a player with standing sees the footer
  game::SkyRaceFooterUI& footer = game::BuildSkyRaceFooter(app.ctx(), home);
  ASSERT_TRUE(StepUntil(app, [&footer] { return footer.joiningOBj->activeInHierarchy(); }));
  footer.JoinEventAction();
  app.advance(5);
}

// Home with Ziv Arev in the gallery's week, the season set by `season`, then its popup `open` shown (the
// gallery runs offline, where the button's tap would hide it).
void SkyRaceTapped(GalleryRun& run, const std::function<void(game::SkyRaceManager&)>& season,
                   bool (*open)(engine::Context&) = game::ShowSkyRaceBoard) {
  HomeScreen(run);
  TestApp& app = *run.app;
  game::SkyRaceManager& race = SkyRaceThisWeek(app);
  season(race);
  race.UpdateRank();
  open(app.ctx());
  app.advance(4);
}

// The board of a running race: the player third on 7 of 10 wins.
void SkyRaceBoard(GalleryRun& run) {
  SkyRaceTapped(run, [](game::SkyRaceManager& race) {
    race.skyRaceSaveData.eventStatus = game::EventStatus::InProgress;
    race.GetCurrentPlayer()->rankPoint = 7;
    const std::int32_t points[] = {9, 8, 6, 5, 5, 3, 2, 1, 0};
    for (std::size_t i = 1; i < race.skyRaceSaveData.listPlayerdata.size() && i <= 9; ++i)
      race.skyRaceSaveData.listPlayerdata[i].rankPoint = points[i - 1];
  });
}

// The player won the race: the end popup over the board that holds the prize.
void SkyRaceEnd(GalleryRun& run) {
  SkyRaceTapped(run, [](game::SkyRaceManager& race) {
    race.skyRaceSaveData.eventStatus = game::EventStatus::InProgress;
    race.GetCurrentPlayer()->rankPoint = 10;
    race.GetCurrentPlayer()->eventStatus = game::EventStatus::Finished;
  });
}

// The end popup closed: the first place's prize plate waits for its claim.
void SkyRacePrize(GalleryRun& run) {
  SkyRaceEnd(run);
  game::PopupSkyRaceLose::instance->CloseAction();
  run.app->advance(3);
}

// The invitation to a season not yet joined.
void SkyRaceInvitation(GalleryRun& run) {
  SkyRaceTapped(run, [](game::SkyRaceManager&) {}, game::ShowSkyRaceStart);
}

// The level screen's tab of the race whose footer is a `Footer`, shown and dropped open.
template <class Footer>
Footer& OpenLevelRaceTab(TestApp& app) {
  for (game::LevelRaceFooter* host : app.ctx().FindObjectsOfType<game::LevelRaceFooter>()) {
    auto* footer = dynamic_cast<Footer*>(host->footer.get());
    if (!footer) continue;
    host->tab->SetActive(true);
    host->ToggleAction();
    return *footer;
  }
  throw std::logic_error("the level screen has no tab for this race");
}

// The level screen with Ziv Arev's footer dropped from its tab, the player with standing not yet joined.
void LevelSkyRaceFooter(GalleryRun& run) {
  LevelScreen(run);
  TestApp& app = *run.app;
  game::SkyRaceManager& race = SkyRaceThisWeek(app);
  race.GetCurrentPlayer()->rankPoint = 2;                // a player with standing sees the footer
  OpenLevelRaceTab<game::SkyRaceFooterUI>(app);
  app.advance(1);
}

// The level screen with both races' tabs side by side in the top bar, both folded.
void LevelRaceTabs(GalleryRun& run) {
  LevelScreen(run);
  for (game::LevelRaceFooter* host : run.app->ctx().FindObjectsOfType<game::LevelRaceFooter>()) host->tab->SetActive(true);
  run.app->advance(0.5);
}

// Home with Dozur Evezori's stage in `status`, its window the whole week.
game::EventSpaceMissionManager& SpaceMissionOnHome(GalleryRun& run, game::EventStatus status) {
  HomeScreen(run);
  TestApp& app = *run.app;
  EXPECT_TRUE(StepUntil(app, [] { return game::EventSpaceMissionManager::instance->IsInit(); }));
  app.advance(1);
  game::EventSpaceMissionManager& ladder = *game::EventSpaceMissionManager::instance;
  ladder.spaceMissionAssetData.eventSpaceMissionDataModel.startDate = 0;
  ladder.spaceMissionAssetData.eventSpaceMissionDataModel.endDate = 6;
  ladder.spaceMissionSeasonData.eventStatus = status;
  return ladder;
}

// The player on 3 of 5 wins, nudged.
void HomeSpaceMissionButton(GalleryRun& run) {
  game::EventSpaceMissionManager& ladder = SpaceMissionOnHome(run, game::EventStatus::InProgress);
  ladder.GetCurrentPlayer()->rankPoint = 3;
  ladder.spaceMissionSeasonData.listPlayerdata[1].rankPoint = 4;
  ladder.UpdateRank();
  game::HomeButtonSpaceMissionUI& button = *game::HomeButtonSpaceMissionUI::instance;
  button.gameObject().SetActive(true);
  button.ReloadData(false);
  run.app->advance(0.5);
  button.alertEventUI->ShowAlertText(*game::HomeButtonSpaceMissionUI::AlmostThereText(*ladder.GetCurrentPlayer(), 5, false));
  run.app->advance(0.6);
}

// The invitation to a stage.
void SpaceMissionStartPopup(GalleryRun& run) {
  SpaceMissionOnHome(run, game::EventStatus::NotJoined);
  game::OpenSpaceMissionPopup<game::PopupSystemSpaceMissionStart>(run.app->ctx());
  run.app->advance(1.5);
}

// The board of a stage in play: the player second on 2 of 5.
void SpaceMissionBoard(GalleryRun& run) {
  game::EventSpaceMissionManager& ladder = SpaceMissionOnHome(run, game::EventStatus::InProgress);
  auto& rows = ladder.spaceMissionSeasonData.listPlayerdata;
  const std::int32_t points[] = {2, 3, 1, 0, 2};
  for (std::size_t i = 0; i < rows.size() && i < 5; ++i) rows[i].rankPoint = points[i];
  ladder.UpdateRank();
  game::OpenSpaceMissionBoard(run.app->ctx());
  run.app->advance(3);
}

// The stage ladder over the board, the player on stage 2.
void SpaceMissionInfoPopup(GalleryRun& run) {
  game::EventSpaceMissionManager& ladder = SpaceMissionOnHome(run, game::EventStatus::InProgress);
  ladder.spaceMissionSeasonData.rank = 2;
  game::OpenSpaceMissionPopup<game::PopupSystemSpaceMissionInfo>(run.app->ctx());
  run.app->advance(4);
  game::PopupSpaceMissionInfo* info = run.app->ctx().FindObjectOfType<game::PopupSpaceMissionInfo>();
  ASSERT_NE(info, nullptr);
  info->ShowPopupListItem(1);
  run.app->advance(0.5);
}

// An opponent first at the target: the board's lost popup.
void SpaceMissionLosePopup(GalleryRun& run) {
  game::EventSpaceMissionManager& ladder = SpaceMissionOnHome(run, game::EventStatus::InProgress);
  game::OpenSpaceMissionBoard(run.app->ctx());
  run.app->advance(2);
  ladder.spaceMissionSeasonData.listPlayerdata[3].rankPoint = 5;
  game::PopupSpaceMissionDetail::instance->ReloadUI();
  run.app->advance(3);
}

// Dozur Evezori's footer dropped from its tab on the level screen, just joined: every participant's row.
void SpaceMissionFooterScreen(GalleryRun& run) {
  LevelScreen(run);
  TestApp& app = *run.app;
  ASSERT_TRUE(StepUntil(app, [] { return game::EventSpaceMissionManager::instance->IsInit(); }));
  game::EventSpaceMissionManager::instance->GetCurrentPlayer()->rankPoint = 2;  // a player with standing sees it
  game::SpaceMissionFooterUI& footer = OpenLevelRaceTab<game::SpaceMissionFooterUI>(app);
  ASSERT_TRUE(StepUntil(app, [&footer] { return footer.joiningOBj->activeInHierarchy(); }));
  footer.JoinEventAction();
  app.advance(4);
}

// The ice-screw tutorial over the first level's board, its copies placed over the screws.
void ElementTutorial(GalleryRun& run) {
  LevelScreen(run);
  engine::Context& ctx = run.app->ctx();
  ElementTutorialSeams::Of(ctx).iceSprite = [](engine::GameObject&) -> std::optional<std::string> {
    return std::string(kit::IconSprite(kit::IconKind::Hourglass));
  };
  PopupTutorialItemUI::Objects screws;
  for (const auto& screw : LevelManager::instance->currentLevel->screws)
    if (screw && screw->gameObject().activeInHierarchy()) screws.push_back(&screw->gameObject());
  TutorialItemInGameControl::instance->GetPopupTutorialItemUI().ShowTutItemIceZidud(std::move(screws));
  run.app->advance(4.5);  // panel, copies and the close button are all out
}

// The lock-door tutorial over the first level's holes.
void LockDoorTutorial(GalleryRun& run) {
  LevelScreen(run);
  PopupTutorialItemUI::Objects holes;
  for (const auto& hole : LevelManager::instance->currentLevel->holes)
    if (hole) holes.push_back(&hole->gameObject());
  TutorialItemInGameControl::instance->GetPopupTutorialItemUI().ShowTutItemZidudLock(std::move(holes));
  run.app->advance(3.6);  // both holes highlighted, the doors part-way through their demonstration
}

// The moving-lock level as it opens: its tutorial over the board, the lock highlighted, the close button out.
void MovingLockTutorial(GalleryRun& run) {
  LevelScreen(run);
  TestApp& app = *run.app;
  SaveData& data = *DataManager::LiveData();
  data.level = data.indexLevel = 15;
  UIManager::instance->ChangeScene(Scene::Game);
  ASSERT_TRUE(StepUntil(app, [] { return PopupTutorialItemUI::instance.exists(); }));
  app.advance(4.5);
}

// A purchase made on the level screen: its success over the board.
void LevelPurchaseSuccess(GalleryRun& run) {
  LevelScreen(run);
  GameManager::instance->popupPurchaseSuccess->SetActive(true);
  run.app->advance(0.5);
}

// A popup of the level screen built on the sheet, shown by activation as the level screen does.
template <class Popup>
Popup& LevelPopupSheet(GalleryRun& run, Popup& (*build)(engine::Context&, engine::Transform&)) {
  TestApp& app = Open(run, false);
  engine::Context& ctx = app.ctx();
  engine::LoadingScope scope(ctx);
  return build(ctx, SheetCanvas(ctx));
}

void Show(GalleryRun& run, engine::GameObject& popup) {
  popup.SetActive(true);
  run.app->advance(0.5);
}

void PauseSheet(GalleryRun& run) {
  PopupPause& pause = LevelPopupSheet(run, BuildPopupPause);
  Show(run, pause.gameObject());
}

void RatingSheet(GalleryRun& run) {
  PopupRate& rating = LevelPopupSheet(run, BuildPopupRate);
  Show(run, rating.gameObject());
  rating.RateStar(4);
}

void WarningSheet(GalleryRun& run) {
  PopupWarning& warning = LevelPopupSheet(run, BuildPopupWarning);
  warning.gameObject().SetActive(true);
  warning.obj_bthg->SetActive(false);
  warning.obj_hard->SetActive(true);
  run.app->step();
}

void HintSheet(GalleryRun& run) {
  PopupHint& hint = LevelPopupSheet(run, BuildPopupHint);
  hint.hintImg->sprite = std::string(kit::IconSprite(kit::IconKind::Star));
  Show(run, hint.gameObject());
}

void PurchaseSuccessSheet(GalleryRun& run) {
  Show(run, LevelPopupSheet(run, BuildPopupPurchaseSuccess).gameObject());
}

void PurchaseFailSheet(GalleryRun& run) { Show(run, LevelPopupSheet(run, BuildPopupPurchaseFail).gameObject()); }

// The quit confirmation's life warning with the first never-give-up pack on offer.
void QuitSheet(GalleryRun& run) {
  PopupContinueQuit& quit = LevelPopupSheet(run, BuildPopupContinueQuit);
  quit.gameObject().SetActive(true);
  quit.obj_heart->SetActive(true);
  quit.obj_neverGiveUpIap1->SetActive(true);
  quit.obj_neverGiveUpIap1->transform().SetLocalScale({0.9f, 0.9f, 1});
  quit.obj_quitAndRetry->SetActive(true);
  quit.obj_buttonQuit->SetActive(false);
  quit.obj_titleQuit->SetActive(false);
  run.app->advance(0.5);
}

// The quit confirmation's Dozur Evezori warning, the longest of its texts.
void QuitEventSheet(GalleryRun& run) {
  PopupContinueQuit& quit = LevelPopupSheet(run, BuildPopupContinueQuit);
  quit.gameObject().SetActive(true);
  quit.eventSpaceMissionAlert->SetActive(true);
  quit.lblAlertEventSpaceMission->SetParameters({"1250"});
  quit.obj_titleRetry->SetActive(false);
  quit.obj_quitAndRetry->SetActive(false);
  run.app->advance(0.5);
}

void CarouselSheet(GalleryRun& run) {
  TestApp& app = Open(run, false);
  engine::Context& ctx = app.ctx();
  {
    engine::LoadingScope scope(ctx);
    engine::Transform& sheet = SheetCanvas(ctx);
    constexpr const char* kPages[2] = {"never_give_up_1", "never_give_up_2"};
    BuildNeverGiveUpCarousel(ctx, sheet, {{0.5f, 0.5f}, {0, 0}, {300, 200}}, kPages);
  }
  app.advance(1.5);  // the first page's bar half drained
}

// The level's end: the board of the first level with an end-of-level popup over it.
game::FormGame& LevelEndScreen(GalleryRun& run, TestApp*& app) {
  app = &Open(run, true);
  TestApp& t = *app;
  EXPECT_TRUE(StepUntil(t, [&t] { return ActiveScene(t) == SceneName(Scene::Game); }));
  t.advance(2);
  return *UIManager::instance->formGame;
}

// A second fail on a win streak: the revive with an unscrew, its price and the offer under it.
void LosePopup(GalleryRun& run) {
  TestApp* app = nullptr;
  game::FormGame& screen = LevelEndScreen(run, app);
  GameManager::instance->countFailInOneLevel = 1;
  screen.OpenPopupLose();
  app->advance(0.6);
}

void LoseBoomPopup(GalleryRun& run) {
  TestApp* app = nullptr;
  game::FormGame& screen = LevelEndScreen(run, app);
  screen.OpenPopupLoseBoom(app->ctx().CreateGameObject("Bomb"), BoomType::Move, false);
  app->advance(2.3);  // the retry button has grown in
}

// A hard level won: the bonus bar under the gold.
void WinPopup(GalleryRun& run) {
  TestApp* app = nullptr;
  game::FormGame& screen = LevelEndScreen(run, app);
  DataManager::LiveData()->level = 305;
  screen.popupWin->SetActive(true);
  app->advance(1.2);
}

// A plain level won two levels before a new element: its progress bar.
void WinProgressPopup(GalleryRun& run) {
  TestApp* app = nullptr;
  game::FormGame& screen = LevelEndScreen(run, app);
  DataManager::LiveData()->level = 24;
  screen.popupWin->SetActive(true);
  app->advance(1.6);
}

// Home before a hard level with a 7-day VIP pass running: the red play button, its tag's bubble, the crown.
void HomeHardScreen(GalleryRun& run) {
  HomeScreen(run);
  TestApp& app = *run.app;
  DataManager::LiveData()->level = 9;
  DataManager::LiveData()->userAvatar = 2;
  GameManager::instance->oldLevel = 9;
  GameManager::instance->listLevelHard = {10};
  // Internet time, so that the visit runs to its end.
  GameManager::instance->realtimeGetInternet = app.ctx().time.realtimeSinceStartup;
  UIManager::instance->ChangeScene(Scene::Home);
  ASSERT_TRUE(StepUntil(app, [] {
    const FormHome* home = UIManager::instance->formHome.get();
    return home && home->formHome_2->loadDone;
  }));
  app.advance(2);  // the cover opens
  DataManager::LiveData()->timeEndRemoveAdsVip7 = GameManager::instance->GetTimeLocal().AddSeconds(3600).ToOADate();
  QAManager::instance->SetupTimeVip7();
  UIManager::instance->formHome->formHome_2->tagInfoHard->Btn_openTagHard(false);
  app.advance(0.2);
}

// The reward-claim popup over Home once its tiles have landed.
void ClaimPopupScreen(GalleryRun& run) {
  HomeScreen(run);
  TestApp& app = *run.app;
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemClaimBonusItem>(app.ctx());
  ASSERT_NE(shell, nullptr);
  shell->GetComponent<BaseGame::PopupController>()->ShowPopup();
  PopupClaimItemControl& claim = *shell->GetComponent<PopupClaimItemControl>();
  ASSERT_TRUE(claim.ClaimListItem(
      {{RewardType::COIN, 100}, {RewardType::HAMMER, 2}, {RewardType::UnlimitedLighting, 30}, {RewardType::UNDO, 1}},
      2, "gallery", false));
  ASSERT_TRUE(StepUntil(app, [&claim] { return claim.btnClose->gameObject().activeSelf(); }));
  app.advance(1);
}

// The level start screen at a level with both starting boosters and a streak of 2.
void StartScreen(GalleryRun& run) {
  HomeScreen(run);
  SaveData& data = *DataManager::LiveData();
  data.level = 24;
  data.winStreak = 2;
  data.tl_hourGlass = 2;
  UIManager::instance->formHome->Btn_playOpenWinStreak();
  run.app->advance(0.5);
}

// The level screen's start screen, as a retry opens it over the board, with a streak of 2.
void LevelStartScreen(GalleryRun& run) {
  TestApp& app = LevelWithBoosters(run);
  SaveData& data = *DataManager::LiveData();
  data.level = 24;
  data.winStreak = 2;
  data.tl_hourGlass = 2;
  UIManager::instance->formGame_2->popupWinStreak->SetActive(true);
  app.advance(0.5);
}

// The lives popup with no life left and the day's free refill used.
void LivesPopup(GalleryRun& run) {
  HomeScreen(run);
  SaveData& data = *DataManager::LiveData();
  data.life = 0;
  data.timeCountFillHeart = 1234;
  UIManager::instance->formHome->OpenPopupLife("btn_click");
  data.freeFillLiveToday = true;
  run.app->advance(0.5);
}

// The start screen's offer of lightning for gold.
void StartBuyBoosterPopup(GalleryRun& run) {
  HomeScreen(run);
  DataManager::LiveData()->level = 24;
  FormHome& home = *UIManager::instance->formHome;
  home.Btn_playOpenWinStreak();
  home.popupWinStreak->Btn_openBuyLightning();
  run.app->advance(0.5);
}

// The daily free heart once its heart has popped in.
void FreeHeartPopup(GalleryRun& run) {
  HomeScreen(run);
  FormHome& home = *UIManager::instance->formHome;
  home.popupDailyFreeHeartUI->gameObject().SetActive(true);
  home.popupDailyFreeHeartUI->ShowBonus();
  home.popupDailyFreeHeartUI->lblTime->text = "30M";
  run.app->advance(2);
}

// A view of the game server's, drawn over the sheet once its open animation has run.
void ServerView(GalleryRun& run, const std::function<void(engine::Context&)>& show) {
  TestApp& app = Open(run, false);
  SheetCanvas(app.ctx());
  show(app.ctx());
  app.advance(0.5);
}

// The profile popup over the first level of a started game, on its registration panel unless `show` changes it.
void ProfileView(GalleryRun& run, const std::function<void(PopupProfile&, SaveData&)>& show,
                 const std::function<void(PopupProfile&)>& thenShow = {}) {
  TestApp& app = Open(run, true);
  ASSERT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);  // the board is built and uncovered
  engine::Context& ctx = app.ctx();
  engine::RectTransform& canvas = engine::CreateUiElement(ctx, "ProfileCanvas", nullptr);
  canvas.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder);
  PopupProfile& popup = AddProfilePopup(ctx, canvas.transform());
  SaveData& data = *DataManager::LiveData();
  data.userName = "Nemo7";
  data.userNumberID = "123456789012";
  data.userJoinDate = "12/2026";
  data.level = 41;
  data.firstTryWin = 17;
  data.accumulate_winstreak = 6;
  popup.gameObject().SetActive(true);
  app.step(2);
  show(popup, data);
  if (thenShow) {
    app.step(2);  // what `show` opened has started
    thenShow(popup);
  }
  app.advance(0.5);  // the show clip ends
}


// One line a screen or popup.
const GalleryEntry kGallery[] = {
    {"kit_reward_icons", RewardIconsSheet},
    {"kit_controls", ControlsSheet},
    {"kit_reward_popup", RewardPopupSheet},
    {"loading", LoadingScreen},
    {"home", HomeScreen},
    {"home_sky_race", HomeSkyRaceButton},
    {"footer_sky_race", SkyRaceFooterScreen},
    {"sky_race_start", SkyRaceInvitation},
    {"sky_race_board", SkyRaceBoard},
    {"sky_race_end", SkyRaceEnd},
    {"sky_race_prize", SkyRacePrize},
    {"home_space_mission", HomeSpaceMissionButton},
    {"space_mission_start", SpaceMissionStartPopup},
    {"space_mission_board", SpaceMissionBoard},
    {"space_mission_info", SpaceMissionInfoPopup},
    {"space_mission_lose", SpaceMissionLosePopup},
    {"footer_space_mission", SpaceMissionFooterScreen},
    {"home_hard", HomeHardScreen},
    {"level", LevelScreen},
    {"level_hud", LevelHud},
    {"level_no_internet", LevelNoInternet},
    {"level_sky_race_footer", LevelSkyRaceFooter},
    {"level_race_tabs", LevelRaceTabs},
    {"level_buy_booster", LevelBuyBoosterPopup},
    {"level_booster_tutorial", BoosterTutorialPopup},
    {"level_add_hole_prompt", AddHolePrompt},
    {"level_win_interstitial", WinInterstitial},
    {"level_no_move_offer", NoMoveOffer},
    {"level_start_screen", LevelStartScreen},
    {"element_tutorial", ElementTutorial},
    {"element_tutorial_lock_doors", LockDoorTutorial},
    {"element_tutorial_moving_locks", MovingLockTutorial},
    {"popup_pause", PauseSheet},
    {"popup_rating", RatingSheet},
    {"popup_warning", WarningSheet},
    {"popup_hint", HintSheet},
    {"popup_purchase_success", PurchaseSuccessSheet},
    {"popup_purchase_fail", PurchaseFailSheet},
    {"level_purchase_success", LevelPurchaseSuccess},
    {"popup_continue_quit", QuitSheet},
    {"popup_continue_quit_event", QuitEventSheet},
    {"never_give_up_carousel", CarouselSheet},
    {"lose", LosePopup},
    {"lose_boom", LoseBoomPopup},
    {"win", WinPopup},
    {"win_progress", WinProgressPopup},
    {"element_list", [](GalleryRun& run) { ElementList(run, LevelType::ItemLockKey); }},
    {"element_list_locked", [](GalleryRun& run) { ElementList(run, LevelType::Chocolate); }},
    {"claim_popup", ClaimPopupScreen},
    {"start_screen", StartScreen},
    {"lives_popup", LivesPopup},
    {"buy_booster", StartBuyBoosterPopup},
    {"free_heart", FreeHeartPopup},
    {"plugin_loading",
     [](GalleryRun& run) {
       ServerView(run, [](engine::Context& ctx) {
         XEOServerPlugins::Common::PopupManager::Ins(ctx).CreateInstance<XEOServerPlugins::PopupLoadingCtrl>()->Open();
       });
     }},
    {"plugin_server_error",
     [](GalleryRun& run) {
       ServerView(run, [](engine::Context& ctx) {
         XEOServerPlugins::ShowServerError(ctx, R"({"status":3,"msg":"<color=red>claimed already</color>"})");
       });
     }},
    {"inbox", [](GalleryRun& run) { ServerView(run, nembrix::testing::OpenSampleInbox); }},
    {"inbox_personal",
     [](GalleryRun& run) {
       ServerView(run, [](engine::Context& ctx) { nembrix::testing::OpenSampleInbox(ctx)->ShowTabPerson(); });
     }},
    {"inbox_detail", [](GalleryRun& run) { ServerView(run, nembrix::testing::OpenSampleDetail); }},
    {"profile_regist", [](GalleryRun& run) { ProfileView(run, [](PopupProfile&, SaveData&) {}); }},
    {"profile",
     [](GalleryRun& run) {
       ProfileView(run, [](PopupProfile& popup, SaveData& data) {
         data.isRegisted = true;
         popup.ClosePopupRegist();
         popup.Init();
       });
     }},
    {"profile_rename",
     [](GalleryRun& run) {
       ProfileView(run, [](PopupProfile& popup, SaveData& data) {
         data.countEditProfile = 1;
         popup.ClosePopupRegist();
         popup.SelectSkinCollection();
       });
     }},
    {"profile_edit_frames",
     [](GalleryRun& run) {
       ProfileView(run, [](PopupProfile& popup, SaveData& data) {
         data.isRegisted = true;
         data.userFrame = 1;
         popup.ClosePopupRegist();
         popup.SelectSkinCollection();
       }, [](PopupProfile& popup) {
         popup.editProfile->ClickSkinTab(PopupEditProfile::kTabFrame);
         GameManager::instance->OnSkinCardSelected.Invoke(DataHelper::instance->dataFrames[3]);
       });
     }},
    {"profile_edit_themes",
     [](GalleryRun& run) {
       ProfileView(run, [](PopupProfile& popup, SaveData& data) {
         data.isRegisted = true;
         popup.ClosePopupRegist();
         popup.SelectSkinCollection();
       }, [](PopupProfile& popup) { popup.editProfile->ClickSkinTab(PopupEditProfile::kTabTheme); });
     }},
    {"profile_edit_confirm",
     [](GalleryRun& run) {
       ProfileView(run, [](PopupProfile& popup, SaveData& data) {
         data.isRegisted = true;
         popup.ClosePopupRegist();
         popup.SelectSkinCollection();
         popup.editProfile->OpenPopupConfirmQuit();
       });
     }},
};

std::filesystem::path GalleryDir() {
  // The program lives in <build>/app/: the pictures go to <build>/gallery/.
  return std::filesystem::path(NEMBRIX_BINARY).parent_path().parent_path() / "gallery";
}

// Builds the entry on `screen`, saves its picture as <dir>/<name>.png and checks its rectangles.
void DrawAndCheck(const GalleryEntry& entry, engine::ScreenSize screen, const std::filesystem::path& dir) {
  GalleryRun run;
  run.screen = screen;
  entry.build(run);
  ASSERT_TRUE(run.app);
  TestApp& app = *run.app;
  app.step();
  app.ctx().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();

  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(app.ctx().GetSubsystem<engine::Renderer2D>()->SaveScreenshot(dir / (std::string(entry.name) + ".png"), &error))
      << error;
  EXPECT_EQ(LayoutFaults(app.ctx()), std::vector<std::string>{});
}

TEST_P(Gallery, DrawsWithEveryTextInItsBoxAndEveryButtonOnScreen) {
  DrawAndCheck(GetParam(), {360, 640}, GalleryDir());
}

// A 9:19.5 phone: the same screens taller, their pictures in gallery/tall/.
TEST_P(Gallery, FitsATallPhone) { DrawAndCheck(GetParam(), {360, 780}, GalleryDir() / "tall"); }

INSTANTIATE_TEST_SUITE_P(Screens, Gallery, ::testing::ValuesIn(kGallery), GalleryName);

}  // namespace
}  // namespace game
