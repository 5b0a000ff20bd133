/*
 * Builds the animator states of the popups from short two-key tracks. Track makes one property's
 * move, State wraps tracks into a named clip, and the slide helpers add a fade to a move along one
 * axis. The states are played by name, so a name changed here must change wherever it is played.
 */
#include "game/ui/popups/popup_animations.h"

#include <string>

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Ease;

// Showing takes longer than hiding, so a closing popup is out of the way sooner.
constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.2f;
constexpr float kFadeSeconds = 0.25f;
// How far a sliding popup starts off its place: beyond the 360 x 640 screen.
constexpr float kSlideX = 400;
constexpr float kSlideY = 700;

// Two keys, `from` at time 0 and `to` at `seconds`, with the ease applied between them.
AnimationTrack Track(AnimatedProperty property, float from, float to, float seconds, Ease ease) {
  return {"", property, {{0, from}, {seconds, to}}, ease};
}

engine::AnimatorState State(std::string name, std::initializer_list<AnimationTrack> tracks) {
  AnimationClip clip;
  // The name is copied here because the state takes the original by move below.
  clip.name = name;
  clip.tracks = tracks;
  return {std::move(name), std::move(clip), ""};
}

// Fades in or out alongside a move.
AnimationTrack FadeIn(float seconds) { return Track(AnimatedProperty::kAlpha, 0, 1, seconds, Ease::OutQuad); }
AnimationTrack FadeOut(float seconds) { return Track(AnimatedProperty::kAlpha, 1, 0, seconds, Ease::InQuad); }

// Position 0 is the popup's place at rest, so `from` is an offset: -700 on y starts it below the
// screen.
engine::AnimatorState SlideIn(std::string name, AnimatedProperty axis, float from) {
  return State(std::move(name), {Track(axis, from, 0, kShowSeconds, Ease::OutCubic), FadeIn(kShowSeconds)});
}
// Leaves from rest towards `to`; the bottom, left and right pairs use the same offset both ways,
// so a popup goes out where it came in.
engine::AnimatorState SlideOut(std::string name, AnimatedProperty axis, float to) {
  return State(std::move(name), {Track(axis, 0, to, kHideSeconds, Ease::InCubic), FadeOut(kHideSeconds)});
}

}  // namespace

// The center pair unfolds in height without a fade, and the plain pair scales between 0.7 and 1
// with one. HidePopupFade has no showing partner.
std::shared_ptr<const engine::AnimatorController> MakePopupAnimatorController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      State("ShowPopup", {Track(AnimatedProperty::kScale, 0.7f, 1, kShowSeconds, Ease::OutBack), FadeIn(kShowSeconds)}),
      State("HidePopup", {Track(AnimatedProperty::kScale, 1, 0.7f, kHideSeconds, Ease::InBack), FadeOut(kHideSeconds)}),
      State("ShowPopupCenter", {Track(AnimatedProperty::kScaleY, 0, 1, kShowSeconds, Ease::OutBack)}),
      State("HidePopupCenter", {Track(AnimatedProperty::kScaleY, 1, 0, kHideSeconds, Ease::InQuad)}),
      SlideIn("ShowPopupBottom", AnimatedProperty::kPositionY, -kSlideY),
      SlideOut("HidePopupBottom", AnimatedProperty::kPositionY, -kSlideY),
      SlideIn("ShowPopupLeft", AnimatedProperty::kPositionX, -kSlideX),
      SlideOut("HidePopupLeft", AnimatedProperty::kPositionX, -kSlideX),
      SlideIn("ShowPopupRight", AnimatedProperty::kPositionX, kSlideX),
      SlideOut("HidePopupRight", AnimatedProperty::kPositionX, kSlideX),
      State("HidePopupFade", {FadeOut(kFadeSeconds)}),
  };
  return controller;
}

}  // namespace game
