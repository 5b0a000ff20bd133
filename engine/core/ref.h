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
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT
  Ref(T& object) : id_(object.id()) {}                         // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  /// The object, or null when it was never set or has been destroyed.
  T* get() const { return static_cast<T*>(Object::Find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Same as a true bool: the object exists.
  bool exists() const { return get() != nullptr; }

  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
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
