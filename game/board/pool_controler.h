#pragma once
// The board scene's pool filler: each time it is enabled it preloads the
// board's pooled kinds and particle effects in the amounts its lists give,
// so no board object is made during play. Its object holds what the pools
// make on demand.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/particle_pool.h"
#include "game/board/pool_type.h"

namespace game {

struct PoolAmount {
  /// Parent of the copies; null: the pools' holder root.
  engine::Ref<engine::Transform> root;
  PoolType poolType = PoolType::None;
  /// The kind's template (prefab name).
  std::string prefab;
  std::int32_t amount = 0;
  /// The pool keeps the set of what it hands out.
  bool collect = true;
};

struct ParticleAmount {
  engine::Ref<engine::Transform> root;
  ParticleType particleType = ParticleType::Hit;
  std::string prefab;
  std::int32_t amount = 0;
};

class PoolControler final : public engine::Component {
 public:
  std::vector<PoolAmount> Pool;
  std::vector<ParticleAmount> Particle;

  void OnEnable() override;
};

/// The board scene's pool filler with the board's amounts, on its own object.
PoolControler& AddBoardPoolControler(engine::Context& context);

}  // namespace game
