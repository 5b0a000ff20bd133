#pragma once
// Collects the engine log's lines while in scope, for tests that check what
// the game told the player's log.

#include <string>
#include <string_view>
#include <vector>

#include "engine/util/log.h"

namespace nembrix::testing {

class LogCapture {
 public:
  LogCapture()
      : previous_(engine::log::SetSink([this](engine::log::Level, std::string_view line) { lines_.emplace_back(line); })) {}
  ~LogCapture() { engine::log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  /// Every line, one a line, to show with a failed expectation.
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    return text;
  }
  /// True when some line holds every one of the pieces.
  bool Has(std::initializer_list<std::string_view> pieces) const {
    for (const std::string& line : lines_) {
      bool all = true;
      for (std::string_view piece : pieces) all = all && line.find(piece) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

 private:
  engine::log::Sink previous_;
  std::vector<std::string> lines_;
};

}  // namespace nembrix::testing
