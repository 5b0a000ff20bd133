#pragma once
// Stand-in for the store's in-app review prompt: request a review ticket,
// then launch the flow with it. Each answers in a later frame, with success
// or an error (tests can inject one). Whether the player reviewed is never told.

#include <memory>
#include <string>

#include "engine/core/subsystem.h"
#include "platform/common/deferred_calls.h"

namespace engine {
class AsyncOperation;
}

namespace platform {

class Review final : public engine::Subsystem {
 public:
  explicit Review(engine::Context& context) : Subsystem(context) {}

  /// Asks for a review ticket.
  std::shared_ptr<engine::AsyncOperation> RequestReviewFlow();
  /// Shows the review flow; fails without a ticket from RequestReviewFlow.
  std::shared_ptr<engine::AsyncOperation> LaunchReviewFlow();

  /// Makes the following requests fail with this error; empty: succeed.
  void InjectError(std::string error) { error_ = std::move(error); }
  /// Review flows shown (recorder).
  int launches() const { return launches_; }

  void PreUpdate() override;

 private:
  DeferredCalls calls_;
  bool haveTicket_ = false;
  std::string error_;
  int launches_ = 0;
};

}  // namespace platform
