#pragma once
// The board's pool of units by kind: spawning reuses the oldest inactive
// object of the kind, returning deactivates it. Templates are prefabs
// registered for their kind. Called through its static operations with the
// running game; each game keeps its own tables, made on first use.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/core/transform.h"
#include "game/board/base_pool.h"

namespace game {

class SimplePool final : public engine::Subsystem {
 public:
  explicit SimplePool(engine::Context& context) : Subsystem(context) {}

  /// Puts a kind's template in the built-in "Pool" resource folder, which fills in the kinds nothing
  /// registered (a later template of a kind replaces an earlier one).
  static void RegisterResource(engine::Context& context, PoolType kind, std::string prefab);
  /// Registers `prefab` for the kind (an existing entry stays) and fills the kind's pool with at least
  /// `amount` inactive copies under `parent`; a new pool keeps the set of what it hands out when
  /// `collect`. A missing prefab is logged and makes no pool.
  static void Preload(engine::Context& context, PoolType kind, const std::string& prefab, int amount,
                      engine::Transform* parent, bool collect = true);
  /// The prefab registered for a kind; when there is none, or it is missing, the "Pool" resource
  /// folder is registered again first. Null when neither has one.
  static const std::string* GetTemplateByType(engine::Context& context, PoolType kind);
  /// Hands out an active object of the kind, or null when the kind has no template.
  static GameUnit* Spawn(engine::Context& context, PoolType kind);
  /// The same, placed at a world position.
  static GameUnit* Spawn(engine::Context& context, PoolType kind, engine::Vec3 position);
  template <class T>
  static T* Spawn(engine::Context& context, PoolType kind) {
    return dynamic_cast<T*>(Spawn(context, kind));
  }
  /// Takes an active object back; one of a kind without a pool is destroyed.
  static void Despawn(GameUnit& unit);
  /// Inactive objects queued for a kind.
  static std::size_t InactiveCount(engine::Context& context, PoolType kind);
  /// Objects of a collecting pool handed out and not returned.
  static std::size_t ActiveCount(engine::Context& context, PoolType kind);

 private:
  struct Pool {
    engine::Ref<engine::Transform> root;
    std::deque<engine::Ref<GameUnit>> inactive;
    /// Keeps `active`: pools made on demand do.
    bool collect = true;
    std::vector<engine::Ref<GameUnit>> active;
  };
  static SimplePool& Of(engine::Context& context);
  Pool& PoolOf(PoolType kind);
  GameUnit* Take(PoolType kind);

  std::map<PoolType, std::string> templates_;
  std::map<PoolType, std::string> resources_;
  std::map<PoolType, Pool> pools_;
};

}  // namespace game
