#pragma once
// A log line that may come again and again (a retry that keeps failing): written
// the first time, then only counted; the count is written when the run ends.

#include <string>

#include "engine/util/log.h"

namespace engine::log {

class RepeatedLine {
 public:
  /// Writes `text`, unless it is the line written last: a repeat is only counted.
  void Write(Level level, std::string text);
  /// Ends a run: writes how often the last line came again, when it did.
  void End();

 private:
  Level level_ = Level::Info;
  std::string last_;
  int repeats_ = 0;
};

}  // namespace engine::log
