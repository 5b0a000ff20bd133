#pragma once
// Calls a stand-in makes later on the main thread, as an SDK answers: queued
// now, run by the stand-in's PreUpdate once their time has come (never
// within the call that queued them).

#include <functional>
#include <vector>

namespace platform {

class DeferredCalls {
 public:
  /// Runs `call` at the first Run at or after `at` (seconds of unscaled time).
  void At(double at, std::function<void()> call) { queue_.push_back({at, std::move(call)}); }
  /// Runs the calls that are due; calls queued meanwhile wait for the next Run.
  void Run(double now) {
    std::vector<Entry> due;
    std::erase_if(queue_, [&](Entry& e) {
      if (e.at > now) return false;
      due.push_back(std::move(e));
      return true;
    });
    for (auto& e : due) e.call();
  }
  std::size_t size() const { return queue_.size(); }

 private:
  struct Entry {
    double at;
    std::function<void()> call;
  };
  std::vector<Entry> queue_;
};

}  // namespace platform
