#pragma once
// An operation that a platform stand-in finishes itself (an SDK's task).

#include "engine/util/async_operation.h"

namespace platform {

class PlatformOperation final : public engine::AsyncOperation {
 public:
  using engine::AsyncOperation::Fail;
  using engine::AsyncOperation::Finish;
};

}  // namespace platform
