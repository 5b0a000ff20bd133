/*
 * Answers which plate, screw, hole or blinking component belongs to a collider or object,
 * searching components only the first time an id is asked about. Each public lookup finds the
 * tables through the context of its argument, and Of adds the subsystem on first use.
 */
#include "game/board/cache.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/board/collide_range.h"
#include "game/board/flinker.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/zidud.h"

namespace game {
namespace {

template <class T, class Key, class Find>
T* Remembered(std::unordered_map<engine::ObjectId, engine::Ref<T>>& table, const Key& key, Find find) {
  // The entry is made before the search, so a null answer is remembered too: a component added to
  // the object after the first question is not found here.
  auto [entry, added] = table.try_emplace(key.id());
  if (added) entry->second = find();
  return entry->second.get();
}

}  // namespace

Cache& Cache::Of(engine::Context& context) {
  if (auto* cache = context.GetSubsystem<Cache>()) return *cache;
  return context.AddSubsystem<Cache>();
}

Iron* Cache::GetIron(const engine::Collider2D& collider) {
  return Remembered(Of(collider.context()).irons, collider,
                    [&] { return collider.gameObject().GetComponent<Iron>(); });
}

Zidud* Cache::GetZidud(const engine::Collider2D& collider) {
  return Remembered(Of(collider.context()).screws, collider,
                    [&] { return collider.gameObject().GetComponent<Zidud>(); });
}

Hole* Cache::GetHole(const engine::Collider2D& collider) {
  // Goes through the range's hole reference, so that reference must be set before the first
  // lookup.
  return Remembered(Of(collider.context()).holes, collider, [&]() -> Hole* {
    const CollideRange* range = collider.gameObject().GetComponent<CollideRange>();
    return range ? range->thisHole.get() : nullptr;
  });
}

Flinker* Cache::GetFlinker(const engine::GameObject& object) {
  return Remembered(Of(object.context()).flinkers, object, [&] { return object.GetComponent<Flinker>(); });
}

}  // namespace game
