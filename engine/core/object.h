#pragma once
// Base of everything that lives in a scene (game objects and components).
//
// Every object has an id: a slot index and a generation. A destroyed object's
// slot gets a new generation, so a stale id reads as null instead of dangling.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// Opaque handle of an object; zero means none.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  /// True for a real id; the zero id names no object.
  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// This object's id; stays the same for its whole life.
  ObjectId id() const { return id_; }

  /// The live object with this id, or null once it is destroyed.
  /// Inline: every weak reference reads through it, many times a frame.
  static Object* Find(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

  /// Number of live objects (all contexts).
  static std::size_t LiveCount();

 protected:
  Object();

 private:
  friend struct ObjectRegistry;
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  // The registry's table as it stands, published again whenever the table grows.
  static inline const Slot* slots_ = nullptr;
  static inline std::size_t slotCount_ = 0;

  ObjectId id_;
};

}  // namespace engine

/// Object ids as keys of hashed tables.
template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(engine::ObjectId id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.index} << 32) | id.generation);
  }
};
