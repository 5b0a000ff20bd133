/*
 * Registers a template for each of the race's popups and opens popups from them. A template joins
 * a shell type, a prefab name and a content function: BuildTemplate makes the common root, adds
 * the shell and lets the function fill it in. AddSkyRaceTemplates has to run before the Show
 * functions, which ask the home popup controller for a new instance by shell type and return false
 * when none comes back.
 */
#include "game/ui/views/sky_race_popups.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/store/max_manager.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/popup_animations.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/views/popup_sky_race_detail.h"
#include "game/ui/views/popup_sky_race_lose.h"
#include "game/ui/views/popup_sky_race_start.h"

namespace game {
namespace {

// Named arrays, because a string literal can't be a template argument while a static array can.
constexpr char kStartPrefab[] = "PopupSystemSkyRaceStart";
constexpr char kDetailPrefab[] = "PopupSystemSkyRaceDetail";
constexpr char kDetailBannerPrefab[] = "PopupSystemSkyRaceDetailAdsBanner";
constexpr char kLosePrefab[] = "PopupSystemSkyRaceLose";

using Content = void (*)(engine::Context&, engine::GameObject&);

// These wrappers give the builders the one signature that Content asks for; the two for the board
// differ only in the banner flag they fix.
void StartContent(engine::Context& context, engine::GameObject& root) { BuildPopupSkyRaceStart(context, root); }
void DetailContent(engine::Context& context, engine::GameObject& root) { BuildPopupSkyRaceDetail(context, root, false); }
void DetailBannerContent(engine::Context& context, engine::GameObject& root) {
  BuildPopupSkyRaceDetail(context, root, true);
}
void LoseContent(engine::Context& context, engine::GameObject& root) { BuildPopupSkyRaceLose(context, root); }

// The template of shell S: the popup root, the shell, then the content.
template <class S, const char* Prefab, Content Fill>
engine::GameObject& BuildTemplate(engine::Context& context) {
  engine::GameObject& root = BuildSkyRacePopupRoot(context, Prefab);
  auto& shell = root.AddComponent<S>();
  shell.showAnimationClip = "ShowPopup";
  shell.hideAnimationClip = "HidePopup";
  // The content comes last, so its builder finds the popup controller and the shell already on the
  // root.
  Fill(context, root);
  return root;
}

template <class S, const char* Prefab, Content Fill>
void Register(XEOPlugins::HomePopupController& home) {
  // Both entries must carry the same name: the first ties it to the build function, the second
  // ties it to the shell type.
  home.context().prefabs().Register(Prefab, BuildTemplate<S, Prefab, Fill>);
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<S>(Prefab));
}

// Creates the popup of shell S from its template and shows it.
template <class S>
bool ShowSkyRacePopup(engine::Context& context) {
  S* shell = XEOPlugins::HomePopupController::CreateNewInstance<S>(context);
  if (!shell) return false;
  // A shell without a popup controller is left as created, and the result is still true: it
  // reports creation, not display.
  if (auto* popup = shell->template GetComponent<BaseGame::PopupController>()) popup->ShowPopup();
  return true;
}

}  // namespace

void AddSkyRaceTemplates(XEOPlugins::HomePopupController& home) {
  Register<PopupSystemSkyRaceStart, kStartPrefab, StartContent>(home);
  Register<PopupSystemSkyRaceDetail, kDetailPrefab, DetailContent>(home);
  Register<PopupSystemSkyRaceDetailAdsBanner, kDetailBannerPrefab, DetailBannerContent>(home);
  Register<PopupSystemSkyRaceLose, kLosePrefab, LoseContent>(home);
}

engine::GameObject& BuildSkyRacePopupRoot(engine::Context& context, const std::string& prefab) {
  engine::LoadingScope scope(context);
  engine::RectTransform& root = engine::CreateUiElement(context, prefab, nullptr);
  root.StretchToParent();
  engine::GameObject& object = root.gameObject();
  // Switched off before any component is added, so the popup stays inactive while it is being
  // assembled.
  object.SetActive(false);
  object.AddComponent<engine::Animator>().controller = MakePopupAnimatorController();
  object.AddComponent<BaseGame::PopupController>()._destroy = true;
  // Made before any content, so the backdrop is the first child and lies behind all that the
  // content function adds.
  kit::AddStretched(context, "Backdrop", root.transform()).gameObject().AddComponent<engine::UiImage>().color =
      kit::palette::kDimmer;
  return object;
}

bool ShowSkyRaceBoard(engine::Context& context) {
  // Exists() is tested first because instance is dereferenced right after it; without an ad
  // manager the plain board opens.
  const bool banner = MaxManager::Exists() && MaxManager::instance->isBannerShowing;
  return banner ? ShowSkyRacePopup<PopupSystemSkyRaceDetailAdsBanner>(context)
                : ShowSkyRacePopup<PopupSystemSkyRaceDetail>(context);
}

bool ShowSkyRaceStart(engine::Context& context) { return ShowSkyRacePopup<PopupSystemSkyRaceStart>(context); }

bool ShowSkyRaceLose(engine::Context& context) { return ShowSkyRacePopup<PopupSystemSkyRaceLose>(context); }

}  // namespace game
