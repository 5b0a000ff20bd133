#pragma once
// The states of an animator and the triggers that move between them, as an
// editor's state machine would hold them. Shared by every animator using it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  /// Entered when a clip that does not loop ends; empty stays in the state.
  std::string next;
};

/// A trigger moves from `from` (empty: any state) to `to`.
struct AnimatorTransition {
  std::string trigger;
  std::string from;
  std::string to;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// Played when the animator is first enabled; empty plays nothing.
  std::string defaultState;

  /// The state of that name, or null.
  const AnimatorState* FindState(std::string_view name) const {
    for (const auto& s : states)
      if (s.name == name) return &s;
    return nullptr;
  }
};

}  // namespace engine
