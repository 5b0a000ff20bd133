/*
 * Sets up the popup layer of a scene and returns the scene's popup registry, or null for a scene
 * without one. The shared terms and prefab builders come first, then the objects of the one scene
 * asked for. Each controller sits on its own full-screen canvas next to a dimmer that starts
 * hidden, and the controllers' canvas orders decide which layer covers which. The home controller
 * also receives the templates through which its popups are found by type.
 */
#include "game/ui/popups/scene_popups.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "engine/localization/localization.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "game/server/inbox_popups.h"
#include "game/server/plugin_popups.h"
#include "game/server/profile_popups.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/popups/popup_balloon_rise_join.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/scenes.h"
#include "game/ui/views/home_config_data.h"
#include "game/ui/views/sky_race_popups.h"

namespace game {
namespace {

using XEOPlugins::HomePopupController;
using XEOPlugins::InGamePopupController;
using XEOPlugins::PopupManager;

// The completed-day counts of the daily challenge's five progress rewards.
const std::vector<std::int32_t> kProgressTargets = {5, 10, 15, 20, 25};

// The built-in resource of the game's terms.
constexpr const char* kTermsResource = "Localization";

// A full-screen canvas holding the dimmer and, above it, the popups of a controller T.
template <class T>
T& AddPopupCanvas(engine::Context& context, const std::string& name, int order) {
  engine::LoadingScope scope(context);
  engine::RectTransform& root = engine::CreateUiElement(context, name, nullptr);
  auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(order);
  engine::GameObject& dimmer = kit::AddDimmer(context, root.transform());
  // Hidden until a popup needs it; the controller gets the pointer below.
  dimmer.SetActive(false);
  T& controller = root.gameObject().AddComponent<T>();
  controller.canvas = &canvas;
  controller.transparent = &dimmer;
  controller.parent = &root.transform();
  return controller;
}

engine::GameObject& BuildHomeController(engine::Context& context) {
  HomePopupController& home =
      AddPopupCanvas<HomePopupController>(context, "HomePopupController", kHomePopupCanvasOrder);
  // Both parents are the one canvas root, so set this after AddPopupCanvas has filled in `parent`.
  home.parent2 = home.parent;
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemClaimBonusItem>(kClaimPopupPrefab));
  XEOServerPlugins::Inbox::AddInboxTemplates(home);
  AddSkyRaceTemplates(home);
  AddSpaceMissionTemplates(home);
  AddBalloonRiseTemplates(home);
  AddProfileTemplates(home);
  return home.gameObject();
}

// What every scene shares; setting it up again replaces it with the same.
void AddShared(engine::Context& context) {
  // A missing subsystem skips the terms silently, while a resource or table that fails to load is
  // logged. Either way the scene goes on being set up.
  auto* assets = context.GetSubsystem<engine::Assets>();
  auto* localization = context.GetSubsystem<engine::Localization>();
  if (assets && localization) {
    if (auto terms = assets->LoadResource(kTermsResource)) {
      if (auto error = localization->LoadTable(*terms)) engine::log::Error("The game's terms: {}", *error);
    } else {
      engine::log::Error("The resource {} cannot be loaded", kTermsResource);
    }
  }
  engine::Prefabs& prefabs = context.prefabs();
  // One builder under two names, so a lookup by either gives the same controller. The claim
  // popup's name must match the one its template carries in BuildHomeController.
  prefabs.Register(HomePopupController::kResourceName, BuildHomeController);
  prefabs.Register("HomePopupController", BuildHomeController);
  prefabs.Register(kClaimPopupPrefab, BuildPopupClaimBonusItem);
}

LoadPopupHomeManager& AddRegistry(engine::Context& context) {
  return context.CreateGameObject("LoadPopupHomeManager").AddComponent<LoadPopupHomeManager>();
}

}  // namespace

LoadPopupHomeManager* AddScenePopups(engine::Context& context, Scene scene) {
  AddShared(context);
  switch (scene) {
    case Scene::Loading:
      // Kept across scene changes, so it is created in Loading and not again by the later scenes.
      // At order 100 it lies above the home layer at 90.
      context.DontDestroyOnLoad(AddPopupCanvas<PopupManager>(context, "PopupManager", kPopupCanvasOrder).gameObject());
      XEOServerPlugins::AddPluginPopups(context);
      return nullptr;
    case Scene::Home: {
      // A controller that already exists is reused; a second one would bring a second canvas and a
      // second set of templates.
      if (!HomePopupController::mInstance) BuildHomeController(context);
      LoadPopupHomeManager& registry = AddRegistry(context);
      context.CreateGameObject("HomeConfigData").AddComponent<HomeConfigData>().allProgressTarget = kProgressTargets;
      return &registry;
    }
    case Scene::Game:
      // Order 99, one below the popup manager's 100, so the manager's popups cover the level's
      // own.
      AddPopupCanvas<InGamePopupController>(context, "InGamePopupController", kPopupCanvasOrder - 1);
      return &AddRegistry(context);
    case Scene::Challenge: return &AddRegistry(context);
  }
  return nullptr;
}

}  // namespace game
