/*
 * Hands out an unfinished operation at once and settles it when PreUpdate runs the queue.
 * haveTicket_ links the two steps. error_ is read only at that point, so an error injected after
 * the request still fails it.
 */
#include "platform/review/review.h"

#include "engine/core/context.h"
#include "platform/common/platform_operation.h"

namespace platform {

std::shared_ptr<engine::AsyncOperation> Review::RequestReviewFlow() {
  auto op = std::make_shared<PlatformOperation>();
  calls_.At(context().time.unscaledTime, [this, op] {
    if (!error_.empty()) return op->Fail(error_);
    haveTicket_ = true;
    op->Finish();
  });
  return op;
}

std::shared_ptr<engine::AsyncOperation> Review::LaunchReviewFlow() {
  auto op = std::make_shared<PlatformOperation>();
  calls_.At(context().time.unscaledTime, [this, op] {
    if (!error_.empty()) return op->Fail(error_);
    if (!haveTicket_) return op->Fail("no review ticket");
    // A ticket serves one launch; the next needs a new request.
    haveTicket_ = false;
    ++launches_;
    op->Finish();
  });
  return op;
}

void Review::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
