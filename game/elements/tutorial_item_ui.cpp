/*
 * Fills, places and fades in one highlight copy. SetItem first calls the view's ShowContent, which
 * reads the element through the seams or its Hole component and can refuse it; an accepted copy is
 * then moved over the element, activated and faded, and OnShown follows. The seams are optional
 * functions found through the element's context, so a view depends on their readings and not on
 * the element classes behind them.
 */
#include "game/elements/tutorial_item_ui.h"

#include <cmath>
#include <string>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/hole.h"
#include "game/core/sound_service.h"
#include "game/elements/element_tutorial_seams.h"

namespace game {
namespace {

// The element's place on the board, in the copy's parent's units.
engine::Vec2 OverElement(engine::RectTransform& parent, engine::GameObject& element) {
  const engine::Vec3 world = element.transform().position();
  // With no main camera, the world x and y are used directly as screen coordinates.
  const engine::Camera* camera = engine::Camera::main(element.context());
  const engine::Vec2 screen = camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
  return parent.ScreenToLocalPoint(screen);
}

ElementTutorialSeams& Seams(engine::GameObject& element) { return ElementTutorialSeams::Of(element.context()); }

// The seam's reading of the element, or nothing when no element fills the seam.
template <class Result, class Seam>
std::optional<Result> Read(const Seam& seam, engine::GameObject& element) {
  // An unset seam gives the same empty result as a seam that cannot read the element, so a caller
  // needs one test and the copy hides in both cases.
  if (!seam) return std::nullopt;
  return seam(element);
}

// A hole's skeletal figure plays `animation` once, after what it is playing.
void Queue(const engine::Ref<engine::SkeletonGraphic>& skeleton, const char* animation) {
  if (engine::SkeletonGraphic* figure = skeleton.get()) figure->player().state.AddAnimation(0, animation, false, 0);
}

}  // namespace

void TutorialItemUI::SetItem(engine::GameObject& element) {
  // Content comes first because it can refuse the element: a refused copy is hidden without being
  // moved, faded or announced by the sound.
  if (!ShowContent(element)) {
    gameObject().SetActive(false);
    return;
  }
  engine::CanvasGroup* fade = group.get();
  // Cleared before the object is activated, so the copy does not appear at full strength before
  // the fade starts.
  if (fade) fade->alpha = 0;
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  auto* parent = rect && transform().parent() ? transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                                              : nullptr;
  // Both anchors go to the parent's centre, which makes the anchored position a plain offset from
  // there and leaves the size independent of the parent's. Without a parent rectangle the copy
  // stays where it is but is still shown.
  if (rect && parent) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition(OverElement(*parent, element));
  }
  gameObject().SetActive(true);
  // Without a canvas group there is nothing to fade, so OnShown runs at once.
  if (fade)
    context()
        .tweens()
        .To<float>([fade] { return fade->alpha; }, [fade](float a) { fade->alpha = a; }, 1.f, kFadeSeconds)
        .SetTarget(*this)
        .OnComplete([this] { OnShown(); });
  else
    OnShown();
  Sound().PlaySound(SOUND_TYPE::BOOSTER_ADDHOLE);
}

bool TutorialItemIceZidud::ShowContent(engine::GameObject& element) {
  const std::optional<std::string> ice = Read<std::string>(Seams(element).iceSprite, element);
  if (!ice) return false;
  if (engine::UiImage* image = imgIce.get()) image->sprite = *ice;
  return true;
}

bool TutorialItemLockNumb::ShowContent(engine::GameObject& element) {
  const std::optional<std::int32_t> left = Read<std::int32_t>(Seams(element).unlockNumber, element);
  if (!left) return false;
  if (engine::UiText* label = lblNumb.get()) label->text = std::to_string(*left);
  return true;
}

bool ItemTutorialBoomMove::ShowContent(engine::GameObject& element) {
  const std::optional<float> count = Read<float>(Seams(element).bombCount, element);
  if (!count) return false;
  // The cast drops the fraction: a count of 7.9 is shown as 7.
  if (engine::UiText* label = lblNumb.get()) label->text = std::to_string(static_cast<std::int32_t>(*count));
  return true;
}

// A key object without its sprites keeps the images it had.
bool TutorialItemKeyRope::ShowContent(engine::GameObject& element) {
  const std::optional<KeyArtSeen> art = Read<KeyArtSeen>(Seams(element).keyArt, element);
  if (!art) return false;
  if (engine::UiImage* image = imgKey1.get(); image && art->key) image->sprite = *art->key;
  // The second image needs both sprites: a child sprite that comes without a key sprite changes
  // neither image.
  if (engine::UiImage* image = imgKey2.get(); image && art->key && art->keyChild) image->sprite = *art->keyChild;
  return true;
}

bool TutorialItemZidudLockKey::ShowContent(engine::GameObject& element) {
  const std::optional<std::string> lock = Read<std::string>(Seams(element).lockSprite, element);
  if (!lock) return false;
  if (engine::UiImage* image = imgZidud.get()) image->sprite = *lock;
  return true;
}

bool ItemTutorialZidudSwitch::ShowContent(engine::GameObject& element) {
  // An object without a Hole is still accepted: the copy is shown and its figure keeps whatever it
  // was playing.
  if (const Hole* hole = element.GetComponent<Hole>()) Queue(skeleton, hole->lockDoorOn ? "open" : "close");
  return true;
}

bool ItemTutorialHoleLock::ShowContent(engine::GameObject& element) {
  if (const Hole* hole = element.GetComponent<Hole>()) Queue(skeleton, hole->lockHoleOn ? "Unlock" : "Lock");
  return true;
}

bool ItemTutorialStickyBomb::ShowContent(engine::GameObject& element) {
  const std::optional<StickyBombSeen> bomb = Read<StickyBombSeen>(Seams(element).stickyBomb, element);
  if (!bomb) return false;
  // Any kind other than Move takes picture 0.
  if (engine::UiImage* image = imgZidud.get()) image->sprite = sprBomb[bomb->bombType == BoomType::Move ? 1 : 0];
  if (engine::UiText* label = lblNumb.get())
    label->text = std::to_string(static_cast<std::int32_t>(bomb->maxTimeAlive));
  transform().SetRotation(element.transform().rotation());
  return true;
}

void ItemTutorialStickyBomb::OnShown() {
  // Runs after ShowContent has turned the whole copy with the bomb, so the label's rotation is
  // reset last, when the fade has ended.
  if (engine::UiText* label = lblNumb.get()) label->transform().SetRotation(0);
}

}  // namespace game
