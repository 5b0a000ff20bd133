#pragma once
// Multicast event: the engine's and the game's delegates.
//
// Handlers may be added or removed while the event is being raised: a handler
// removed during dispatch is not called afterwards, one added during dispatch
// is first called on the next raise. Raising with no handler does nothing.
//
// A handler added with a scene object as its owner (a component or a game
// object) is bound to it: once the object is destroyed the handler is dropped,
// as a signal drops its connections to a freed object. Its body may then use
// the owner freely, with no liveness test of its own.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// Identifies one added handler; 0 is never issued.
using HandlerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; returns its id for Remove.
  HandlerId Add(Handler handler) { return Append(nullptr, {}, std::move(handler)); }

  /// Adds a handler owned by `owner`, removable with RemoveAll(owner); when the
  /// owner is a scene object, also dropped once it is destroyed.
  template <class Owner>
  HandlerId Add(const Owner* owner, Handler handler) {
    return Append(owner, BoundId(owner), std::move(handler));
  }

  /// Removes one handler; an unknown id does nothing.
  void Remove(HandlerId id) {
    for (auto& e : entries_)
      if (e.id == id) e.alive = false;
    Compact();
  }

  /// Removes every handler added with this owner.
  void RemoveAll(const void* owner) {
    if (owner == nullptr) return;
    for (auto& e : entries_)
      if (e.owner == owner) e.alive = false;
    Compact();
  }

  /// Replaces the owner's handlers with this one: the "remove, then add" idiom
  /// that keeps a second registration from doubling a handler.
  template <class Owner>
  HandlerId Set(const Owner* owner, Handler handler) {
    RemoveAll(owner);
    return Add(owner, std::move(handler));
  }

  /// Removes every handler.
  void Clear() {
    for (auto& e : entries_) e.alive = false;
    Compact();
  }

  /// Calls every live handler in the order they were added.
  void Invoke(Args... args) {
    ++dispatchDepth_;
    const std::size_t count = entries_.size();  // handlers added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      if (!Live(entries_[i])) continue;
      Handler handler = entries_[i].handler;  // the entry may be removed while it runs
      handler(args...);
    }
    --dispatchDepth_;
    Compact();
  }

  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  /// Number of live handlers (those of destroyed owners not counted).
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.alive && OwnerExists(e) ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    HandlerId id;
    const void* owner;
    ObjectId boundTo;  // set when the owner is a scene object
    Handler handler;
    bool alive;
  };

  template <class Owner>
  static ObjectId BoundId(const Owner* owner) {
    if constexpr (std::is_base_of_v<Object, Owner>) return owner ? owner->id() : ObjectId{};
    else return {};
  }

  static bool OwnerExists(const Entry& e) { return !e.boundTo || Object::Find(e.boundTo) != nullptr; }

  // Marks an entry whose owner is gone, so the next compaction drops it.
  static bool Live(Entry& e) {
    if (e.alive && !OwnerExists(e)) e.alive = false;
    return e.alive;
  }

  HandlerId Append(const void* owner, ObjectId boundTo, Handler handler) {
    // Adds are rare next to raises: sweeping here keeps an event that is never
    // raised from piling up the handlers of destroyed owners.
    for (auto& e : entries_) Live(e);
    Compact();
    const HandlerId id = ++lastId_;
    entries_.push_back({id, owner, boundTo, std::move(handler), true});
    return id;
  }

  void Compact() {
    if (dispatchDepth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }

  std::vector<Entry> entries_;
  HandlerId lastId_ = 0;
  int dispatchDepth_ = 0;
};

}  // namespace engine
