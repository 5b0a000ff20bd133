#pragma once
// Per-collider lookups that spare the board a component search on every
// touch. Entries are made on first use and kept for the whole run. The
// lookups are the running game's own (each game keeps its tables, found from
// the collider or object asked about).

#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/fwd.h"

namespace game {

class Flinker;
class Hole;
class Iron;
class Zidud;

class Cache final : public engine::Subsystem {
 public:
  explicit Cache(engine::Context& context) : Subsystem(context) {}

  /// The plate of a collider's object, or null; the first answer is kept.
  static Iron* GetIron(const engine::Collider2D& collider);
  /// The screw of a collider's object, or null; the first answer is kept.
  static Zidud* GetZidud(const engine::Collider2D& collider);
  /// The hole a collider's `CollideRange` names, or null; the first answer is kept.
  static Hole* GetHole(const engine::Collider2D& collider);
  /// The blinking component of an object, or null; the first answer is kept.
  static Flinker* GetFlinker(const engine::GameObject& object);

 private:
  // Keyed by object id, not address: a destroyed collider's entry can never
  // answer for a new one, and its answer reads null.
  template <class T>
  using Lookup = std::unordered_map<engine::ObjectId, engine::Ref<T>>;

  static Cache& Of(engine::Context& context);

  Lookup<Iron> irons;
  Lookup<Zidud> screws;
  Lookup<Hole> holes;
  Lookup<Flinker> flinkers;
};

}  // namespace game
