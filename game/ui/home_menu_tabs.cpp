/*
 * Gives a tab button an animator whose two states scale its icon between 1 and 1.2.
 */
#include "game/ui/home_menu_tabs.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

constexpr float kOpenScale = 1.2f;

// A state that scales the tab's icon from `from` to `to`.
engine::AnimatorState IconScale(const char* name, float from, float to, float seconds, engine::Ease ease) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.tracks = {{"Icon", engine::AnimatedProperty::kScale, {{0, from}, {seconds, to}}, ease}};
  return {name, std::move(clip), ""};
}

}  // namespace

engine::Animator& AddMenuTabAnimator(engine::GameObject& tab) {
  auto states = std::make_shared<engine::AnimatorController>();
  // The closing state starts at 1.2, where the opening one ends, so the icon does not jump between
  // them. OutBack runs a little past 1.2 before it settles; OutQuad shrinks without overshoot.
  states->states = {IconScale("BTN_MENU", 1, kOpenScale, 0.25f, engine::Ease::OutBack),
                    IconScale("BTN_MENU_close", kOpenScale, 1, 0.2f, engine::Ease::OutQuad)};
  auto& animator = tab.AddComponent<engine::Animator>();
  animator.controller = std::move(states);
  return animator;
}

}  // namespace game
