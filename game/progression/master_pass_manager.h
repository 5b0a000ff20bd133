#pragma once
// The wood pass. So far only the level's wood counters, raised for each plate
// collected and lowered when undo takes one back.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class MasterPassManager final : public engine::Component {
 public:
  static inline engine::Ref<MasterPassManager> ins;
  /// Wood collected for the pass in the current level.
  std::int32_t woodClaimForPass = 0;
  /// The part of it collected on the second step.
  std::int32_t woodClaimForPass_step2 = 0;

  void Awake() override { ins = this; }
};

}  // namespace game
