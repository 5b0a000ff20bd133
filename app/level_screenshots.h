#pragma once
// A series of level screenshots, taken headless: the game runs on the
// offscreen surface and the screenshot tool photographs both steps of every
// level of a range (or of its built-in series).

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/tools/tool_folder.h"

namespace nembrix {

struct LevelScreenshotRun {
  /// First and last 1-based level of the range.
  std::int32_t from = 1;
  std::int32_t to = 1;
  /// Take the built-in series instead of the range.
  bool series = false;
  /// Advance by this many levels instead of 1 (0: one by one).
  std::int32_t jump = 0;
  std::uint64_t seed = 1;
  /// The shipped assets.
  std::filesystem::path assetDir;
};

/// Runs the game until the range or series is photographed; the pictures
/// and the run's saved data stay inside `out`. Returns the pictures written,
/// or -1 with `error` when the run could not finish.
int TakeLevelScreenshots(const LevelScreenshotRun& run, const game::ToolFolder& out, std::string& error);

}  // namespace nembrix
