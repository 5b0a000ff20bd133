#pragma once
// Makes a fresh hammer for each use of the hammer booster and pops it in; the
// aiming starts once it is in.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class BoosterHammerManager final : public engine::Component {
 public:
  /// The manager in use: the last one created.
  static inline engine::Ref<BoosterHammerManager> Intance;
  /// The hammer's prefab, and where and how turned each copy appears.
  std::string hammerObj = "Hammer";
  engine::Vec3 hammerPosition{0, 0, 0};
  float hammerRotation = 0;

  /// Seconds of the pop-in: a pause, then 1.05, 0.95 and 1.
  static constexpr float kPopDelay = 0.1f;

  /// The hammer of the current use, while it is out.
  engine::Ref<engine::GameObject> obj_hammer;

  /// A new hammer pops in, then aims.
  void ShowBoosterHammer();
  /// The board's part of putting the hammer away unused (the HUD's second press): hidden, aiming ended.
  void PutAwayHammer();

  void Awake() override { Intance = this; }
};

}  // namespace game
