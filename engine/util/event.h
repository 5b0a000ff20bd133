#pragma once
// Multicast event: the engine's and the game's delegates.
//
// Handlers may be added or removed while the event is being raised: a handler
// removed during dispatch is not called afterwards, one added during dispatch
// is first called on the next raise. Raising with no handler does nothing.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one added handler; 0 is never issued.
using HandlerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; returns its id for Remove.
  HandlerId Add(Handler handler) { return Add(nullptr, std::move(handler)); }

  /// Adds a handler owned by `owner`, removable with RemoveAll(owner).
  HandlerId Add(const void* owner, Handler handler) {
    const HandlerId id = ++lastId_;
    entries_.push_back({id, owner, std::move(handler), true});
    return id;
  }

  /// Removes one handler; an unknown id does nothing.
  void Remove(HandlerId id) {
    for (auto& e : entries_)
      if (e.id == id) Kill(e);
    Compact();
  }

  /// Removes every handler added with this owner.
  void RemoveAll(const void* owner) {
    if (owner == nullptr) return;
    for (auto& e : entries_)
      if (e.owner == owner) Kill(e);
    Compact();
  }

  /// Replaces the owner's handlers with this one: the "remove, then add" idiom
  /// that keeps a second registration from doubling a handler.
  HandlerId Set(const void* owner, Handler handler) {
    RemoveAll(owner);
    return Add(owner, std::move(handler));
  }

  /// Removes every handler.
  void Clear() {
    for (auto& e : entries_) Kill(e);
    Compact();
  }

  /// Calls every live handler in the order they were added.
  void Invoke(Args... args) {
    ++dispatchDepth_;
    const std::size_t count = entries_.size();  // handlers added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i].alive) continue;
      Handler handler = entries_[i].handler;  // the entry may be removed while it runs
      handler(args...);
    }
    --dispatchDepth_;
    Compact();
  }

  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  /// Number of live handlers.
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    HandlerId id;
    const void* owner;
    Handler handler;
    bool alive;
  };

  void Kill(Entry& e) { e.alive = false; }

  void Compact() {
    if (dispatchDepth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }

  std::vector<Entry> entries_;
  HandlerId lastId_ = 0;
  int dispatchDepth_ = 0;
};

}  // namespace engine
