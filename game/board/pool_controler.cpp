#include "game/board/pool_controler.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/board/simple_pool.h"

namespace game {

void PoolControler::OnEnable() {
  for (const PoolAmount& entry : Pool)
    SimplePool::Preload(context(), entry.poolType, entry.prefab, entry.amount, entry.root.get(), entry.collect);
  for (const ParticleAmount& entry : Particle) {
    ParticlePool::Preload(context(), entry.prefab, entry.amount, entry.root.get());
    ParticlePool::Shortcut(context(), entry.particleType, entry.prefab);
  }
}

PoolControler& AddBoardPoolControler(engine::Context& context) {
  engine::GameObject& holder = context.CreateGameObject("PoolControler");
  // Filled before it is enabled: enabling preloads.
  holder.SetActive(false);
  auto& pools = holder.AddComponent<PoolControler>();
  engine::Transform* root = &holder.transform();
  // The board locks and ad badges a level may place; screws and effects come from their own queues.
  pools.Pool = {{root, PoolType::Lock, "Lock", 4, true}, {root, PoolType::AdsHole, "AdsHole", 2, true}};
  pools.Particle = {{root, ParticleType::Hit, "IronDestroyFX1", 2}};
  holder.SetActive(true);
  return pools;
}

}  // namespace game
