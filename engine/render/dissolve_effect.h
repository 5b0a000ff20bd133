#pragma once
// Burns a sprite away: at amount 0 it is intact, at 1 it is gone. Works on
// the sprite renderer of the same object while enabled.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class DissolveEffect : public Component {
 public:
  /// 0 intact ... 1 gone; the sprite chars and fades as it rises.
  float amount = 0;
  /// What the sprite chars toward as it goes.
  Color charColor = Color::FromRgb(0x3A1E0E);
};

}  // namespace engine
