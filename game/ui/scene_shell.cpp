/*
 * Builds a scene's main camera and the canvas that lies over its screens, carrying the UIManager
 * and the four full-screen layers it is given: a plain fade, an animated fade, a loading label and
 * an input blocker. All the layers start inactive, so a fresh shell neither hides nor blocks
 * anything. The code here only creates and wires them; showing them is left to whoever uses the
 * UIManager's references.
 */
#include "game/ui/scene_shell.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/board_palette.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Above every screen and popup of a scene, below the ad placeholder.
constexpr int kShellSortingOrder = 30000;
constexpr float kLoadLabelSize = 26;

engine::RectTransform& FullScreen(engine::Context& ctx, const char* name, engine::Transform& parent, bool shown) {
  engine::RectTransform& rect = engine::CreateUiElement(ctx, name, &parent);
  rect.StretchToParent();
  rect.gameObject().SetActive(shown);
  return rect;
}

// A full-screen cover. It only hides the screen: touches are held back by the input blocker alone.
engine::CanvasGroup& Cover(engine::RectTransform& rect, engine::Color color) {
  auto& image = rect.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare);
  image.color = color;
  image.raycastTarget = false;
  auto& group = rect.gameObject().AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  return group;
}

engine::AnimationClip Fade(const char* name, float from, float to, float seconds) {
  engine::AnimationTrack alpha;
  alpha.property = engine::AnimatedProperty::kAlpha;
  // Two keys, eased between: a quarter of the way through a fade from 0 to 1 the alpha is 0.125,
  // halfway it is 0.5.
  alpha.keys = {{0, from}, {seconds, to}};
  alpha.ease = engine::Ease::InOutQuad;
  return {name, {alpha}, {}, false};
}

std::shared_ptr<const engine::AnimatorController> CoverStates() {
  auto states = std::make_shared<engine::AnimatorController>();
  // The names cross over: showing the cover closes the screen and takes kCoverCloseSeconds, hiding
  // it opens the screen and takes kCoverOpenSeconds. State and clip share the UIManager's
  // constant, so a state is found by the same name.
  states->states.push_back({UIManager::kCoverShow, Fade(UIManager::kCoverShow, 0, 1, UIManager::kCoverCloseSeconds), ""});
  states->states.push_back({UIManager::kCoverHide, Fade(UIManager::kCoverHide, 1, 0, UIManager::kCoverOpenSeconds), ""});
  return states;
}

// A label over the closing cover.
engine::GameObject& LoadGameCover(engine::Context& ctx, engine::Transform& parent) {
  // Has no image of its own, only the label, so the darkness behind the text must come from one of
  // the fades.
  engine::RectTransform& cover = FullScreen(ctx, "LoadGame", parent, false);
  engine::RectTransform& label = engine::CreateUiElement(ctx, "Label", &cover.transform());
  label.SetSizeDelta({300, 60});
  auto& text = label.gameObject().AddComponent<engine::UiText>("Loading...");
  text.fontSize = kLoadLabelSize;
  text.bold = true;
  text.color = board_palette::kPanel;
  text.raycastTarget = false;
  return cover.gameObject();
}

}  // namespace

void BuildScreenCamera(engine::Context& ctx) {
  engine::GameObject& camera = ctx.CreateGameObject("Main Camera");
  camera.SetTag(engine::kMainCameraTag);
  camera.AddComponent<engine::Camera>().backgroundColor = board_palette::kBackboard;
}

UIManager& BuildSceneShell(engine::Context& ctx) {
  engine::RectTransform& root = engine::CreateUiElement(ctx, "UIManager", nullptr);
  root.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kShellSortingOrder);
  // The references are filled in further down, so nothing the UIManager does while being added may
  // rely on them.
  auto& shell = root.gameObject().AddComponent<UIManager>();
  engine::Transform& parent = root.transform();

  // The UIManager gets the group, but the object is inactive as well: it has to be activated
  // before its alpha shows.
  shell.fadePanel = &Cover(FullScreen(ctx, "FadePanel", parent, false), board_palette::kBackboardEdge);

  engine::RectTransform& fade2 = FullScreen(ctx, "Fade2", parent, false);
  Cover(fade2, board_palette::kBackboardEdge);
  auto& animator = fade2.gameObject().AddComponent<engine::Animator>();
  animator.controller = CoverStates();
  // Keeps the fade running while the game's time is slowed or stopped.
  animator.unscaledTime = true;
  shell.fade2 = &animator;

  shell.loadGameGO = &LoadGameCover(ctx, parent);

  // An object apart from the covers, so input can be held with the screen in full view, and a
  // cover can show without holding input.
  engine::RectTransform& blocker = FullScreen(ctx, "BlockInput", parent, false);
  blocker.gameObject().AddComponent<engine::InputBlocker>();
  shell.objBlockInput = &blocker.gameObject();
  return shell;
}

}  // namespace game
