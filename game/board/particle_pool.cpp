/*
 * Keeps a per-context store of stopped effect copies and a separate table from effect type to
 * prefab name. The static calls reach the store through Of, which creates it on first use, so none
 * of them needs a set-up call before it. The two tables are independent: Shortcut makes no copies
 * and Init names no type.
 */
#include "game/board/particle_pool.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/scene/prefabs.h"
#include "engine/util/log.h"

namespace game {

ParticlePool& ParticlePool::Of(engine::Context& context) {
  if (auto* pool = context.GetSubsystem<ParticlePool>()) return *pool;
  return context.AddSubsystem<ParticlePool>();
}

void ParticlePool::Preload(engine::Context& context, const std::string& prefab, int amount,
                           engine::Transform* parent) {
  Init(context, prefab, amount, parent);
}

void ParticlePool::Init(engine::Context& context, const std::string& prefab, int amount, engine::Transform* parent) {
  ParticlePool& store = Of(context);
  // A second call for the same prefab does nothing, even with a larger amount or another parent. A
  // missing prefab leaves no entry, so a later call can still fill it.
  if (!context.prefabs().Has(prefab) || store.pools_.contains(prefab)) return;
  Pool& pool = store.pools_[prefab];
  pool.root = parent;
  for (int i = 0; i < amount; ++i) {
    engine::GameObject& copy = context.Instantiate(prefab, parent);
    auto* effect = copy.GetComponentInChildren<engine::ParticleSystem>(true);
    if (!effect) continue;
    effect->Stop();
    pool.inactive.emplace_back(effect);
  }
}

bool ParticlePool::Shortcut(engine::Context& context, ParticleType type, const std::string& prefab) {
  // emplace leaves an existing entry alone: the first name wins, and repeating the same pair still
  // returns true.
  const auto [entry, added] = Of(context).shortcuts_.emplace(type, prefab);
  if (added || entry->second == prefab) return true;
  engine::log::Error("Particle type {} has a template already", static_cast<int>(type));
  return false;
}

const std::string* ParticlePool::TemplateOf(engine::Context& context, ParticleType type) {
  const ParticlePool& store = Of(context);
  auto it = store.shortcuts_.find(type);
  return it == store.shortcuts_.end() ? nullptr : &it->second;
}

std::size_t ParticlePool::InactiveCount(engine::Context& context, const std::string& prefab) {
  const ParticlePool& store = Of(context);
  auto it = store.pools_.find(prefab);
  return it == store.pools_.end() ? 0 : it->second.inactive.size();
}

}  // namespace game
