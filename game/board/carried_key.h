#pragma once
// A coloured key hanging from a screw on a short rope. It breaks off when its
// screw leaves its hole (or the unscrew booster hits it) and flies to the
// nearest key lock still waiting for its colour; with none, it vanishes.

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/zidud_lock_key_color.h"

namespace game {

class Zidud;

struct CarriedKey {
  /// The key picture (with one child picture); hangs under the screw until it breaks off.
  engine::Ref<engine::GameObject> keyObj;
  /// The rope: a parent whose children are the rope's pictures.
  engine::Ref<engine::GameObject> ropeObjs;
  ZidudLockKeyColor color = ZidudLockKeyColor::Yellow;
  /// The key still hangs on the screw.
  bool hasKey = true;

  /// Breaks the key off `owner` and sends it to its lock; nothing once it has left.
  void Break(Zidud& owner);
  /// The rope and key drawn at a screw's draw order.
  void SetOrder(int order);
};

}  // namespace game
