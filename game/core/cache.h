#pragma once
// Shared wait objects, one per duration, so the many one-second countdowns
// allocate nothing per tick; and per-collider lookups that spare the board a
// component search on every touch. Entries are made on first use and kept for
// the whole run.

#include "engine/core/object.h"
#include "engine/routines/routine.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class Flinker;
class Hole;
class Iron;
class Zidud;

class Cache {
 public:
  /// The one wait of exactly `seconds` of game time, shared by every routine that waits that long.
  static const engine::WaitSeconds& GetWFS(float seconds);
  /// The plate of a collider's object, or null; the first answer is kept.
  static Iron* GetIron(const engine::Collider2D& collider);
  /// The screw of a collider's object, or null; the first answer is kept.
  static Zidud* GetZidud(const engine::Collider2D& collider);
  /// The hole a collider's `CollideRange` names, or null; the first answer is kept.
  static Hole* GetHole(const engine::Collider2D& collider);
  /// The blinking component of an object, or null; the first answer is kept.
  static Flinker* GetFlinker(const engine::GameObject& object);
};

}  // namespace game
