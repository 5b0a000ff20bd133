#pragma once
// Something that completes in a later frame (a scene load, a web request, an
// asset load). Routines can co_await it; callers can poll it or subscribe.

#include <functional>
#include <memory>
#include <string>

#include "engine/util/event.h"

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  /// True once the operation has finished, well or not.
  bool isDone() const { return done_; }
  /// 0 to 1; 1 once done.
  float progress() const { return done_ ? 1.f : progress_; }
  /// True when it finished without doing its work; `error` says why.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  /// Raised once, on the main thread, when the operation finishes.
  Event<AsyncOperation&> completed;

 protected:
  void SetProgress(float p) { progress_ = p; }
  /// Marks the operation finished and raises `completed`; later calls do nothing.
  void Finish() {
    if (done_) return;
    done_ = true;
    completed.Invoke(*this);
  }
  /// Finishes as failed with a reason.
  void Fail(std::string reason) {
    if (done_) return;
    failed_ = true;
    error_ = std::move(reason);
    Finish();
  }

 private:
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0.f;
  std::string error_;
};

}  // namespace engine
