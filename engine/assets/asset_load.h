#pragma once
// One load of a text or JSON asset by address, shared by every caller that
// asked for the same address. Completes in a later frame.

#include <cstdint>
#include <string>

#include "engine/util/async_operation.h"

namespace engine {

class AssetLoad final : public AsyncOperation {
 public:
  explicit AssetLoad(std::string address) : address_(std::move(address)) {}

  const std::string& address() const { return address_; }
  /// The asset's text once loaded well; empty otherwise.
  const std::string& text() const { return text_; }

 private:
  friend class Assets;
  std::string address_;
  std::string text_;
  std::int64_t requestedFrame_ = 0;
  int holders_ = 0;
};

}  // namespace engine
