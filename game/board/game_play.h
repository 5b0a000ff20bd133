#pragma once
// The board controller's state that the board objects read: the input block
// and the plate layers that moves and the level root query.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/board/board_physics.h"

namespace game {

class GamePlay : public engine::Component {
 public:
  static inline engine::Ref<GamePlay> instance;
  /// Boosters, bombs, burns and tutorials block play (and the plates' physics switch) while set.
  bool blockPlay = false;
  /// The plate layers.
  std::uint32_t ironLayerMask = board_physics::kIronLayerMask;

  void Awake() override { instance = this; }
};

}  // namespace game
