/*
 * Maps a popup's kind to animator state names and pairs each close with a timed deactivation.
 * Showing activates the object and plays its state; the closes play a state on `_anim` and then go
 * through HideAfter(), which ends in HidePopup(). The states themselves never report back, so the
 * delay constants alone decide when the object goes inactive.
 */
#include "game/ui/popups/popup_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "game/core/sound_service.h"

namespace game::BaseGame {
namespace {

constexpr float kCloseSeconds = 0.1f;
constexpr float kFadeCloseSeconds = 0.25f;
constexpr float kShrinkCloseSeconds = 0.5f;
constexpr float kDestroySeconds = 0.5f;

using Kind = PopupController::PoopupType;

// The kind's show state; null for NoAnim.
const char* ShowState(Kind kind) {
  switch (kind) {
    case Kind::PopupCenter:
    case Kind::PopupFullScene: return PopupController::SHOW_POPUP;
    case Kind::PopupScaleHeight: return PopupController::SHOW_POPUP_ScaleHeight;
    case Kind::PopupBottom: return PopupController::SHOW_POPUP_BOTTOM;
    case Kind::PopupLeft: return PopupController::SHOW_POPUP_LEFT;
    case Kind::PopupRight: return PopupController::SHOW_POPUP_RIGHT;
    case Kind::NoAnim: return nullptr;
  }
  return nullptr;
}

// The kind's hide state in ClosePopup(); null where the popup hides at once.
const char* HideState(Kind kind) {
  switch (kind) {
    case Kind::PopupFullScene: return PopupController::HIDE_POPUP;
    case Kind::PopupScaleHeight: return PopupController::HIDE_POPUP_ScaleHeight;
    case Kind::PopupBottom: return PopupController::HIDE_POPUP_BOTTOM;
    case Kind::PopupLeft: return PopupController::HIDE_POPUP_LEFT;
    case Kind::PopupRight: return PopupController::HIDE_POPUP_RIGHT;
    case Kind::PopupCenter:
    case Kind::NoAnim: return nullptr;
  }
  return nullptr;
}

}  // namespace

void PopupController::Awake() {
  if (!_anim) _anim = GetComponent<engine::Animator>();
  if (engine::Animator* anim = _anim.get()) anim->unscaledTime = _updateMode == AnimatorUpdateMode::UnscaledTime;
}

void PopupController::ShowPopup() {
  gameObject().SetActive(true);
  // Showing plays on the object's own animator, while the closes play on `_anim`. With no animator
  // here the popup is simply active.
  engine::Animator* own = GetComponent<engine::Animator>();
  if (!own) return;
  if (const char* state = ShowState(curPopupType)) own->Play(state);
}

void PopupController::ClosePopup() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  // Without an animator nothing plays, and the delayed hide below still takes the popup away.
  if (_anim) {
    if (const char* state = HideState(curPopupType)) {
      Play(state);
    } else {
      HidePopup();
    }
  }
  HideAfter(kCloseSeconds);
}

void PopupController::ClosePopupFade() {
  if (_anim) Play(HIDE_POPUP_FADE);
  HideAfter(kFadeCloseSeconds);
}

void PopupController::ClosePopup(bool /*hideBlackFilter*/) {
  // Kinds other than PopupCenter share the scale-height state here, so HideState() is not
  // consulted.
  if (_anim) Play(curPopupType == PoopupType::PopupCenter ? HIDE_POPUP : HIDE_POPUP_ScaleHeight);
  HideAfter(kShrinkCloseSeconds);
}

void PopupController::HidePopup() {
  gameObject().SetActive(false);
  // The destroy delay counts from the hiding: after ClosePopup(bool) the object goes 0.5 + 0.5 = 1
  // s after the call.
  if (_destroy) context().Destroy(gameObject(), kDestroySeconds);
}

void PopupController::Play(std::string_view state) {
  if (engine::Animator* anim = _anim.get()) anim->Play(state);
}

void PopupController::HideAfter(float seconds) {
  // The pending hide is the only tween this component owns: a new close replaces it.
  auto& tweens = context().tweens();
  // SetTarget() below is what lets this find the earlier call. A ClosePopupFade() 0.05 s after
  // ClosePopup() therefore hides at 0.05 + 0.25 = 0.3 s, not at 0.1 s.
  tweens.KillTarget(*this);
  tweens
      .DelayedCall(
          seconds, [this] { HidePopup(); }, false)
      .SetTarget(*this);
}

}  // namespace game::BaseGame
