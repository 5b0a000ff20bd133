#pragma once
// A secret setting (an API key): formatting it prints "***", so it cannot end
// up in a log line or on screen by accident. reveal() is for the one place
// that sends it.

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  /// The secret itself; pass it only to where it is used (a request header).
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }
  bool operator==(const Secret&) const = default;

 private:
  std::string value_;
};

}  // namespace engine

template <>
struct fmt::formatter<engine::Secret> : fmt::formatter<std::string_view> {
  template <class Ctx>
  auto format(const engine::Secret&, Ctx& ctx) const {
    return fmt::formatter<std::string_view>::format("***", ctx);
  }
};
