/*
 * Passes log lines at or above a minimum level to one replaceable sink, which prints to stderr by
 * default.
 */
#include "engine/util/log.h"

#include <cstdio>

namespace engine::log {
namespace {

const char* LevelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

Sink& CurrentSink() {
  // A local static is built on first use, so logging also works during static initialisation.
  static Sink sink = [](Level level, std::string_view text) {
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  };
  return sink;
}

Level& MinimumLevel() {
  static Level level = Level::Info;
  return level;
}

}  // namespace

Sink SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void SetMinimumLevel(Level level) { MinimumLevel() = level; }

void Write(Level level, std::string_view text) {
  if (level < MinimumLevel()) return;
  // An empty sink drops the line.
  if (auto& sink = CurrentSink()) sink(level, text);
}

}  // namespace engine::log
