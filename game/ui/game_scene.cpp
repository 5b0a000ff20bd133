/*
 * Assembles the Game scene in code: it registers the board's prefabs, creates the camera, board,
 * level screen, popups and level manager, and then links them to each other. The links are plain
 * assignments made near the end, when both sides of each exist. The level builder is the one part
 * that can come from an earlier run of the scene, so it is created if absent and linked to the new
 * objects either way. The scene shell is built last.
 */
#include "game/ui/game_scene.h"

#include <memory>

#include "engine/core/context.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/board/board_extras.h"
#include "game/board/board_palette.h"
#include "game/board/board_physics.h"
#include "game/board/booster_hammer_manager.h"
#include "game/board/board_prefabs.h"
#include "game/elements/board_element_prefabs.h"
#include "game/elements/item_boom_prefabs.h"
#include "game/board/board_sprites.h"
#include "game/board/cam_control.h"
#include "game/board/game_play.h"
#include "game/board/pool_controler.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/board/warning_no_move_control.h"
#include "game/elements/element_prefabs.h"
#include "game/elements/hole_lock_move_manager.h"
#include "game/elements/popup_tutorial_item_template.h"
#include "game/elements/iron_overlay_manager.h"
#include "game/elements/step_element_builder.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/elements/tutorial.h"
#include "game/elements/zidud_chocolate_manager.h"
#include "game/events/win_streak_ingame.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "engine/ui/ui_text.h"
#include "game/events/fx_start_win_streak.h"
#include "game/ui/level/fx_start_win_streak_view.h"
#include "game/ui/level/level_hud.h"
#include "game/ui/level/level_start_screen.h"
#include "game/ui/popups/popup_lava_quest.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/level/level_hud.h"
#include "game/ui/popups/level_screen_popups.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/popups/popup_purchase_result.h"
#include "game/ui/popups/popup_win.h"
#include "game/ui/level/level_store.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scene_shell.h"
#include "game/ui/scenes.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/ui_manager.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/popup_cheat.h"
#endif

namespace game {
namespace {

// Shades by depth layer, three that repeat: a plate never shares its shade with the layer
// under or over it, and the deepest of three reads darkest.
constexpr std::uint32_t kLayerTints[] = {0xC8C0B8, 0xE6E0D0, 0xFFFFFF, 0xC8C0B8, 0xE6E0D0,
                                         0xFFFFFF, 0xC8C0B8, 0xE6E0D0, 0xFFFFFF};
constexpr const char* kWoodSprites[] = {woods::kWood, woods::kWoodLight, woods::kWoodDark};

// Fills a new builder's lists and names its two bomb templates. The lists are appended to, so this
// must run once per builder; a second run would double them.
void SetUpBuilder(CreateLevelManager& builder) {
  for (std::uint32_t tint : kLayerTints) {
    auto material = std::make_shared<engine::Material>("Wood");
    // A material of its own for each layer, even where the tint repeats: entries 0, 3 and 6 are
    // three materials that share 0xC8C0B8, so a change to one leaves the others alone.
    material->SetColor(engine::kMaterialColor, engine::Color::FromRgb(tint));
    material->SetFloat(engine::kMaterialGlow, 0);
    builder.ironMaterials.push_back(std::move(material));
  }
  for (const char* name : kWoodSprites) builder.spriteNameDataAsset.push_back({name, engine::Color::White()});
  builder.BoomTimeTemp.prefab = kBoomTimePrefab;
  builder.BoomMoveTemp.prefab = kBoomMovePrefab;
}

// The end-of-level popups, placed inactive on a canvas of their own just under the popup layer.
void AddLevelEndPopups(engine::Context& ctx, FormGame& levelScreen) {
  engine::RectTransform& root = engine::CreateUiElement(ctx, "LevelEndPopups", nullptr);
  // Two below the popup canvas leaves one sorting order free between them, and a popup of that
  // layer still covers the end-of-level ones.
  root.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder - 2);
  // One function builds both lose popups; its last argument is false for popupLose and true for
  // popupLoseBoom.
  levelScreen.popupLose = &BuildPopupLose(ctx, root.transform(), false).gameObject();
  levelScreen.popupLoseBoom = &BuildPopupLose(ctx, root.transform(), true).gameObject();
  levelScreen.popupWin = &BuildPopupWin(ctx, root.transform()).gameObject();
}

}  // namespace

void BuildGameScene(engine::Context& ctx) {
  // Physics is set up before this function creates its first object. A context without the
  // subsystem skips the step and the scene is still built.
  if (auto* physics = ctx.GetSubsystem<engine::Physics2D>()) board_physics::Configure(*physics);
  BoardExtras& extras = BoardExtras::Of(ctx);
  // The board code gets its element hooks and icons through BoardExtras; they are filled in before
  // the prefabs are registered and before anything is instantiated.
  extras.screwCompanions = AddLockDoor;
  extras.holeCompanions = AddHoleSwitch;
  extras.lightningIcon = kit::IconSprite(kit::IconKind::Lightning);
  extras.hourGlassIcon = kit::IconSprite(kit::IconKind::Hourglass);
  RegisterBoardPrefabs(ctx);
  AddBoardPoolControler(ctx);
  RegisterBoardElementPrefabs(ctx);
  RegisterBombPrefabs(ctx);

  engine::GameObject& rig = ctx.CreateGameObject("CameraRig");
  // The rig rests where the second step's swoop brings it back (its y is kept),
  // so both steps see the board from the same place.
  rig.transform().SetPosition({0, CamControl::kSwoopStart.y, 0});
  // The camera is a child of the rig, and CamControl gets both: the rig's position moves the
  // camera along with it, while the camera keeps a local position of its own.
  engine::GameObject& cameraObject = ctx.CreateGameObject("Main Camera", &rig.transform());
  cameraObject.SetTag(engine::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.backgroundColor = board_palette::kBackboardEdge;
  auto& fit = cameraObject.AddComponent<CamControl>();
  fit.cam = &camera;
  fit.cameraParent = &rig.transform();

  engine::GameObject& board = ctx.CreateGameObject("GamePlay");
  GamePlay& play = board.AddComponent<GamePlay>();
  play.winStreakIngame = &board.AddComponent<WinStreakIngame>();
  board.AddComponent<BoosterHammerManager>();
  // The template must be registered by now and must carry a RangeCheckIron, because the component
  // is dereferenced at once.
  RangeCheckIron& fallZone = *ctx.Instantiate("RangeCheckIron").GetComponent<RangeCheckIron>();
  UndoManager& history = ctx.CreateGameObject("UndoManager").AddComponent<UndoManager>();
  // The controllers returned here are handed to the level builder further down, once it is certain
  // that one exists.
  const ElementControllers elements = BuildElementControllers(ctx, play, history);
  engine::GameObject& screen = ctx.CreateGameObject("FormGame");
  FormGame& levelScreen = screen.AddComponent<FormGame>();
  // FormGame and FormGame_2 sit on the same object, so deactivating or destroying "FormGame"
  // affects both.
  FormGame_2& hud = screen.AddComponent<FormGame_2>();
  levelScreen.board = &play;
  hud.board = &play;
  play.playScreen = &levelScreen;
  auto& watcher = screen.AddComponent<WarningNoMoveControl>();
  BuildLevelHud(ctx, levelScreen, hud, play, history);
  // Read after BuildLevelHud, which is given the level screen to work on. The effect is placed
  // under the parent of the time text; without that text or a parent, fXStartWinStreak is not
  // assigned.
  if (engine::Transform* clock = levelScreen.timeCountText ? levelScreen.timeCountText->transform().parent() : nullptr)
    play.winStreakIngame->fXStartWinStreak = &BuildFXStartWinStreak(ctx, *clock);
  // This registry is passed to the level-screen and no-internet popups below, so it has to come
  // before them.
  LoadPopupHomeManager& registry = *AddScenePopups(ctx, Scene::Game);
  AddLevelEndPopups(ctx, levelScreen);
  TutorialItemInGameControl& tutorials = AddTutorialItemControl(ctx);
  // The returned layer becomes the parent of popups added later, once the level manager they need
  // exists.
  engine::Transform& popupLayer = AddLevelScreenPopups(ctx, levelScreen, hud, registry);
  AddStoreToLevelScreen(ctx, hud);
  AddPurchaseResultPopups(ctx);
  AddLevelStartScreen(ctx, hud);
  AddLevelLavaQuest(ctx, hud);
  RegisterElementPrefabs(ctx);
  ctx.CreateGameObject("HoleLockMoveManager").AddComponent<HoleLockMoveManager>().board = &play;
  ctx.CreateGameObject("ZidudChocolateManager").AddComponent<ZidudChocolateManager>().board = &play;
  auto& manager = ctx.CreateGameObject("LevelManager").AddComponent<LevelManager>();
  manager.fallZone = &fallZone;
  AddLevelNoInternetPopup(ctx, popupLayer, manager, registry);
#if NEMBRIX_MARKETING_BUILD
  PlaceCheatPanels(ctx, popupLayer, levelScreen);
#endif
  engine::GameObject& tutorial = ctx.CreateGameObject("TutorialLevel1");
  // Deactivated before the component is added, so the tutorial begins on an inactive object; the
  // manager keeps the reference through which it can be reached.
  tutorial.SetActive(false);
  manager.tutorial_level1 = &tutorial.AddComponent<Tutorial>();
  // The fallback pool spans the shipped assets 1 to 13.
  manager.LevelStartPool = 1;
  manager.MaxLevelCout = 13;
  auto rainbow = std::make_shared<engine::Material>("Rainbow");
  rainbow->SetColor(engine::kMaterialColor, board_palette::kStar);
  manager.rainbowMat = std::move(rainbow);
  // The builder outlives the scene; it wakes (and becomes the instance) once the scene is complete.
  engine::Ref<CreateLevelManager> levelBuilder = CreateLevelManager::instance;
  // True when no builder is alive, as on the first visit to this scene. A builder kept from an
  // earlier visit already has its lists and skips SetUpBuilder.
  if (!levelBuilder) {
    auto& builder = ctx.CreateGameObject("CreateLevelManager").AddComponent<CreateLevelManager>();
    builder.isDontDestroy = true;
    SetUpBuilder(builder);
    levelBuilder = &builder;
  }
  CreateLevelManager& builder = *levelBuilder;
  // Done for a kept builder too: its links would otherwise still refer to the controllers of the
  // previous scene.
  builder.stepElements = &elements.stepElements;
  builder.plateOverlays = &elements.plateOverlays;
  // The screen is captured as a Ref and tested on each call, so a call made after the screen is
  // gone yields 0 seconds instead of reading a destroyed object.
  manager.hardStepSeconds = [screen = engine::Ref<FormGame>(&levelScreen)] {
    return screen ? screen->GetTimePlayHard() : 0;
  };
  // One manager for all three; the chain assigns from right to left.
  levelScreen.levelManager = hud.levelManager = tutorials.levelManager = &manager;
  levelScreen.levelBuilder = &builder;
  play.levelManager = &manager;
  play.levelBuilder = &builder;
  // The board, the undo history and the fall zone refer to one another in a circle, so no creation
  // order could supply every link up front. They are joined here, before the shell is built.
  play.history = &history;
  play.noMoveWatcher = &watcher;
  history.board = &play;
  history.fallZone = &fallZone;
  history.levelManager = &manager;
  fallZone.board = &play;
  fallZone.levelManager = &manager;
  fallZone.history = &history;
  // Last: the board starts its level build before the shell starts waiting for it.
  UIManager& shell = BuildSceneShell(ctx);
  // The shell exists only from the line above, so its links to both halves of the level screen are
  // the last to be set.
  shell.formGame = &levelScreen;
  shell.formGame_2 = &hud;
}

}  // namespace game
