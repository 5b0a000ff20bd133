/*
 * Collapses a run of identical log lines into the first one and a count.
 */
#include "engine/util/repeated_line.h"

namespace engine::log {

void RepeatedLine::Write(Level level, std::string text) {
  if (text == last_ && level == level_) {
    ++repeats_;
    return;
  }
  // Must come before the fields change: it reports the old run with its own level and text.
  End();
  level_ = level;
  last_ = std::move(text);
  log::Write(level_, last_);
}

void RepeatedLine::End() {
  if (repeats_ > 0) log::Write(level_, fmt::format("{} (again {} times)", last_, repeats_));
  repeats_ = 0;
  last_.clear();
}

}  // namespace engine::log
