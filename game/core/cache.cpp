/*
 * Answers repeated lookups from function-local static tables, so a component search runs once per
 * object id and a wait is built once per duration. The component lookups share one path,
 * Remembered. The tables have no lock, so calls must not overlap across threads.
 */
#include "game/core/cache.h"

#include <map>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"
#include "game/board/collide_range.h"
#include "game/board/flinker.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/zidud.h"

namespace game {
namespace {

struct ObjectIdHash {
  std::size_t operator()(engine::ObjectId id) const { return std::hash<std::uint64_t>{}((std::uint64_t{id.index} << 32) | id.generation); }
};

// Keyed by object id, not address: ids are never reused, so a destroyed
// collider's entry can never answer for a new one, and its answer reads null.
template <class T>
using Lookup = std::unordered_map<engine::ObjectId, engine::Ref<T>, ObjectIdHash>;

template <class T, class Key, class Find>
T* Remembered(Lookup<T>& table, const Key& key, Find find) {
  auto [entry, added] = table.try_emplace(key.id());
  // Tests whether the entry is new, not whether it is null, so a missing component is remembered
  // as null even if one is added later. The find call must not add to the same table, as a rehash
  // would invalidate entry.
  if (added) entry->second = find();
  return entry->second.get();
}

}  // namespace

const engine::WaitSeconds& Cache::GetWFS(float seconds) {
  static std::map<float, engine::WaitSeconds> m_WFS;  // node-based: references stay valid as it grows
  // Keys match by exact float value, so 1 and 1.001 get separate waits.
  return m_WFS.try_emplace(seconds, engine::WaitSeconds{seconds}).first->second;
}

Iron* Cache::GetIron(const engine::Collider2D& collider) {
  static Lookup<Iron> irons;
  return Remembered(irons, collider, [&] { return collider.gameObject().GetComponent<Iron>(); });
}

Zidud* Cache::GetZidud(const engine::Collider2D& collider) {
  static Lookup<Zidud> screws;
  return Remembered(screws, collider, [&] { return collider.gameObject().GetComponent<Zidud>(); });
}

Hole* Cache::GetHole(const engine::Collider2D& collider) {
  static Lookup<Hole> holes;
  return Remembered(holes, collider, [&]() -> Hole* {
    const CollideRange* range = collider.gameObject().GetComponent<CollideRange>();
    return range ? range->thisHole.get() : nullptr;
  });
}

Flinker* Cache::GetFlinker(const engine::GameObject& object) {
  static Lookup<Flinker> flinkers;
  return Remembered(flinkers, object, [&] { return object.GetComponent<Flinker>(); });
}

}  // namespace game
