#pragma once
// Shows and hides a popup by playing named states of its own animator, the
// pair chosen by the popup's kind. Every close hides after a fixed delay,
// whatever the state's length; a new close replaces a pending one, so the
// last close decides the moment of hiding.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game::BaseGame {

/// Whether an animator runs on game time or, unscaled, on real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

class PopupController final : public engine::Component {
 public:
  /// The popup kinds; each has its pair of states.
  enum class PoopupType { PopupCenter, PopupFullScene, PopupScaleHeight, PopupBottom, PopupLeft, PopupRight, NoAnim };

  static constexpr const char* SHOW_POPUP = "ShowPopup";
  static constexpr const char* HIDE_POPUP = "HidePopup";
  static constexpr const char* SHOW_POPUP_ScaleHeight = "ShowPopupCenter";
  static constexpr const char* HIDE_POPUP_ScaleHeight = "HidePopupCenter";
  static constexpr const char* SHOW_POPUP_BOTTOM = "ShowPopupBottom";
  static constexpr const char* HIDE_POPUP_BOTTOM = "HidePopupBottom";
  static constexpr const char* SHOW_POPUP_LEFT = "ShowPopupLeft";
  static constexpr const char* HIDE_POPUP_LEFT = "HidePopupLeft";
  static constexpr const char* SHOW_POPUP_RIGHT = "ShowPopupRight";
  static constexpr const char* HIDE_POPUP_RIGHT = "HidePopupRight";
  static constexpr const char* HIDE_POPUP_FADE = "HidePopupFade";

  /// The popup's animator; taken from its own object when not set.
  engine::Ref<engine::Animator> _anim;
  /// Destroy the popup's object 0.5 s after hiding.
  bool _destroy = false;
  PoopupType curPopupType = PoopupType::PopupCenter;
  /// The animations run while the game's time is paused.
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::UnscaledTime;

  /// Activates the popup and plays its kind's show state.
  void ShowPopup();
  /// Click sound; the kind's hide state (or hidden at once for PopupCenter and NoAnim); hidden 0.1 s later.
  void ClosePopup();
  /// Fades out; hidden 0.25 s later.
  void ClosePopupFade();
  /// Shrinks (PopupCenter: its hide state); hidden 0.5 s later; no click sound. The argument has no effect.
  void ClosePopup(bool hideBlackFilter);
  /// Deactivates the popup and, with `_destroy`, destroys it 0.5 s later.
  void HidePopup();

  /// The creation step: takes the animator and sets its update mode.
  void Awake() override;

 private:
  void Play(std::string_view state);
  void HideAfter(float seconds);
};

}  // namespace game::BaseGame
