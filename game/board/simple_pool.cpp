/*
 * Lends out board units by kind and takes them back for reuse. Spawn goes through Take, which
 * looks up the kind's template, prefers a waiting unit to a new one and activates it; Despawn
 * deactivates the unit and queues it again. Templates named by Preload come first, and those from
 * RegisterResource step in when a kind has none that is usable. All tables sit in one subsystem
 * per context, created on first use.
 */
#include "game/board/simple_pool.h"

#include <algorithm>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/util/log.h"

namespace game {

SimplePool& SimplePool::Of(engine::Context& context) {
  if (auto* pool = context.GetSubsystem<SimplePool>()) return *pool;
  return context.AddSubsystem<SimplePool>();
}

void SimplePool::RegisterResource(engine::Context& context, PoolType kind, std::string prefab) {
  Of(context).resources_[kind] = std::move(prefab);
}

SimplePool::Pool& SimplePool::PoolOf(PoolType kind) {
  Pool& pool = pools_[kind];
  // Tested on each call, not just for a new pool, so a root that has become null is replaced. The
  // holder made here outlives scene loads.
  if (!pool.root) {
    engine::GameObject& holder = context().CreateGameObject("Pool " + std::to_string(static_cast<int>(kind)));
    context().DontDestroyOnLoad(holder);
    pool.root = &holder.transform();
  }
  return pool;
}

void SimplePool::Preload(engine::Context& context, PoolType kind, const std::string& prefab, int amount,
                         engine::Transform* parent, bool collect) {
  SimplePool& tables = Of(context);
  // emplace keeps the first template given for a kind. The name is stored even if its prefab is
  // missing, which is why GetTemplateByType tests Has again.
  tables.templates_.emplace(kind, prefab);
  if (!context.prefabs().Has(prefab)) {
    engine::log::Error("{} : IS EMPTY!!!", parent ? parent->gameObject().name() : std::string("Pool"));
    return;
  }
  const bool fresh = !tables.pools_.contains(kind);
  Pool& pool = tables.PoolOf(kind);
  // An existing pool keeps its collect setting, while a given parent replaces the root each time
  // and receives the copies made from then on.
  if (fresh) pool.collect = collect;
  if (parent) pool.root = parent;
  // Units are returned only after all have been taken. Returning each at once would let the next
  // Take hand out the same one, so an amount of 4 could leave a single copy. Units already waiting
  // count towards the amount.
  std::vector<GameUnit*> taken;
  for (int i = 0; i < amount; ++i)
    if (GameUnit* unit = tables.Take(kind)) taken.push_back(unit);
  for (GameUnit* unit : taken) Despawn(*unit);
}

GameUnit* SimplePool::Spawn(engine::Context& context, PoolType kind) { return Of(context).Take(kind); }

const std::string* SimplePool::GetTemplateByType(engine::Context& context, PoolType kind) {
  SimplePool& tables = Of(context);
  auto tmpl = tables.templates_.find(kind);
  if (tmpl == tables.templates_.end() || !context.prefabs().Has(tmpl->second)) {
    // Copies the whole resource table, so it also replaces the templates that Preload set for
    // other kinds listed there.
    for (const auto& [resourceKind, prefab] : tables.resources_) tables.templates_[resourceKind] = prefab;
    tmpl = tables.templates_.find(kind);
  }
  if (tmpl == tables.templates_.end() || !context.prefabs().Has(tmpl->second)) return nullptr;
  return &tmpl->second;
}

GameUnit* SimplePool::Take(PoolType kind) {
  const std::string* tmpl = GetTemplateByType(context(), kind);
  if (!tmpl) {
    engine::log::Error("No pool template for kind {}", static_cast<int>(kind));
    return nullptr;
  }
  Pool& pool = PoolOf(kind);
  GameUnit* unit = nullptr;
  // The longest-waiting unit goes first. References to units that no longer exist come out null
  // and are dropped on the way.
  while (!unit && !pool.inactive.empty()) {
    unit = pool.inactive.front().get();
    pool.inactive.pop_front();
  }
  if (!unit) {
    engine::GameObject& made = context().Instantiate(*tmpl, pool.root.get());
    unit = made.GetComponent<GameUnit>();
    if (!unit) return nullptr;
    // Despawn finds the pool through this field, so it must be set before the unit is handed out.
    unit->poolType = kind;
  }
  if (pool.collect) pool.active.emplace_back(unit);
  unit->gameObject().SetActive(true);
  return unit;
}

GameUnit* SimplePool::Spawn(engine::Context& context, PoolType kind, engine::Vec3 position) {
  GameUnit* unit = Spawn(context, kind);
  // Take has already activated the unit, so anything that runs on activation sees the old
  // position.
  if (unit) unit->transform().SetPosition(position);
  return unit;
}

void SimplePool::Despawn(GameUnit& unit) {
  // An inactive unit counts as returned already; without this test a second call would queue it
  // twice and two callers could receive it.
  if (!unit.gameObject().activeSelf()) return;
  std::map<PoolType, Pool>& pools = Of(unit.context()).pools_;
  auto it = pools.find(unit.poolType);
  // A unit whose kind has no pool cannot be queued, so it is destroyed.
  if (it == pools.end()) {
    unit.context().Destroy(unit.gameObject());
    return;
  }
  unit.gameObject().SetActive(false);
  Pool& pool = it->second;
  pool.inactive.emplace_back(&unit);
  // The same pass clears out references to units that no longer exist.
  if (pool.collect) std::erase_if(pool.active, [&unit](const engine::Ref<GameUnit>& out) { return out.get() == &unit || !out; });
}

// Gives 0 for a pool that does not collect, even while its units are in use.
std::size_t SimplePool::ActiveCount(engine::Context& context, PoolType kind) {
  const std::map<PoolType, Pool>& pools = Of(context).pools_;
  auto it = pools.find(kind);
  if (it == pools.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.active.begin(), it->second.active.end(),
                                                [](const engine::Ref<GameUnit>& unit) { return unit.exists(); }));
}

// The plain queue length: units destroyed while waiting still count until Take drops them.
std::size_t SimplePool::InactiveCount(engine::Context& context, PoolType kind) {
  const std::map<PoolType, Pool>& pools = Of(context).pools_;
  auto it = pools.find(kind);
  return it == pools.end() ? 0 : it->second.inactive.size();
}

}  // namespace game
