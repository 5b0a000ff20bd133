#pragma once
// A weak reference to a scene object: reads as null once the object is
// destroyed, never dangles. Cheap to copy (8 bytes).

#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  /// A null reference.
  Ref() = default;
  /// A null reference, from nullptr.
  Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly
  /// Refers to `object`; null stays null.
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT
  /// Refers to `object`.
  Ref(T& object) : id_(object.id()) {}                         // NOLINT
  /// A reference to a derived type's object, as a reference to its base.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  /// The object, or null when it was never set or has been destroyed.
  T* get() const { return static_cast<T*>(Object::Find(id_)); }
  /// The object's members; check that it exists first.
  T* operator->() const { return get(); }
  /// The object; check that it exists first.
  T& operator*() const { return *get(); }
  /// True while the object exists.
  explicit operator bool() const { return get() != nullptr; }
  /// Same as a true bool: the object exists.
  bool exists() const { return get() != nullptr; }

  /// The id referred to, kept after the object is gone.
  ObjectId id() const { return id_; }
  /// Forgets the object: reads as null from now on.
  void reset() { id_ = {}; }

  /// Equal when both read as the same object (two gone ones are equal).
  bool operator==(const Ref& o) const { return get() == o.get(); }
  /// True when it reads as null.
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  /// True when it reads as this object.
  bool operator==(const T* o) const { return get() == o; }

 private:
  ObjectId id_;
};

/// `callback` bound to `owner`: calling it does nothing once the owner is
/// destroyed, as an owner-bound event handler is dropped. The callback may
/// then use the owner with no liveness test of its own.
template <class F>
auto BoundTo(const Object& owner, F callback) {
  return [owner = owner.id(), callback = std::move(callback)](auto&&... args) {
    if (Object::Find(owner)) callback(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
