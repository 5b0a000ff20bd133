#pragma once
// A delayed call owned by a component: when the owner is destroyed or
// deactivated before the delay ends, the call never runs.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Timer {
 public:
  /// The call type.
  using Task = std::function<void()>;
  /// The component on which the last delayed call was started.
  static inline engine::Ref<engine::Component> behaviour;

  /// Runs `task` once after `delay` seconds of game time, as a routine of `owner`.
  static void Schedule(engine::Component& owner, float delay, Task task);
};

}  // namespace game
