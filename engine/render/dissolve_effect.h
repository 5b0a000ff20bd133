#pragma once
// Burns a sprite away: at amount 0 it is intact, at 1 it is gone. Works on
// the sprite renderer of the same object while enabled.

#include "engine/core/component.h"

namespace engine {

class DissolveEffect : public Component {
 public:
  /// 0 intact ... 1 gone; the sprite chars and fades as it rises.
  float amount = 0;
};

}  // namespace engine
