#pragma once
// The listeners of a button's click, as a scene builder wires them: a
// handler with no argument, or one with a constant int or text argument
// fixed when wired. Listeners can be replaced at run time.

#include <functional>
#include <string>

#include "engine/util/event.h"

namespace engine {

class ClickEvent {
 public:
  /// Adds a handler; returns its id for RemoveListener.
  HandlerId AddListener(std::function<void()> handler) { return event_.Add(std::move(handler)); }
  /// Adds a handler called with a constant int.
  HandlerId AddListener(std::function<void(int)> handler, int argument) {
    return event_.Add([handler = std::move(handler), argument] { handler(argument); });
  }
  /// Adds a handler called with a constant text.
  HandlerId AddListener(std::function<void(const std::string&)> handler, std::string argument) {
    return event_.Add([handler = std::move(handler), argument = std::move(argument)] { handler(argument); });
  }
  void RemoveListener(HandlerId id) { event_.Remove(id); }
  void RemoveAllListeners() { event_.Clear(); }
  std::size_t listenerCount() const { return event_.Count(); }

  /// Calls every listener in the order they were added.
  void Invoke() { event_.Invoke(); }

 private:
  Event<> event_;
};

}  // namespace engine
