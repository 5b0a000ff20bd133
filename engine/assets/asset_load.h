#pragma once
// One load of a text or JSON asset by address, shared by every caller that
// asked for the same address. Completes in a later frame.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/util/async_operation.h"
#include "engine/util/type_key.h"

namespace engine {

class AssetLoad final : public AsyncOperation {
 public:
  explicit AssetLoad(std::string address) : address_(std::move(address)) {}

  const std::string& address() const { return address_; }
  /// The asset's text once loaded well; empty otherwise.
  const std::string& text() const { return text_; }

  /// The record a caller read from the text as a T, kept so later callers skip the
  /// parse; null when none was kept.
  template <class T>
  std::shared_ptr<const T> keptRecord() const {
    return keptType_ == &detail::kTypeKey<T> ? std::static_pointer_cast<const T>(kept_) : nullptr;
  }
  /// Keeps the record read from the text as a T (the text never changes once loaded).
  template <class T>
  void KeepRecord(std::shared_ptr<const T> record) const {
    kept_ = std::move(record);
    keptType_ = &detail::kTypeKey<T>;
  }

 private:
  friend class Assets;
  std::string address_;
  std::string text_;
  std::int64_t requestedFrame_ = 0;
  int holders_ = 0;
  mutable std::shared_ptr<const void> kept_;
  mutable const void* keptType_ = nullptr;
};

}  // namespace engine
