#pragma once
// Scripted input: one JSON object a line, each a tap or typed text at a frame, e.g.
//   {"frame": 10, "tap": {"world": [0.5, -1.2]}}
//   {"frame": 12, "tap": {"screen": [180, 320]}}
//   {"frame": 14, "click": "Canvas/Popup/Buttons/Ok"}
//   {"frame": 16, "text": "Nemo7\n"}
//   {"frame": 18, "click": "Canvas/Inbox/ClaimAll", "waitUpTo": 6000}
// A click taps the centre of the UI element at that '/'-path of names from a root.
// With "waitUpTo" it waits, up to that many frames past its own, for the element to be
// shown and take presses (a reply from a server may bring it); every later line waits as long.
// Text is typed into the control that has the focus: "\b" is a backspace, "\n" the return key.
// Blank lines are skipped. Frame numbers count from 0, the first frame of the run.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ScriptedTap {
  /// The frame in which the press is seen.
  std::int64_t frame = 0;
  /// True: `point` is a world point (through the main camera); false: screen pixels.
  bool world = false;
  Vec2 point{0, 0};
  /// When set, the path of the UI element whose centre is tapped (`world` and `point` unused).
  std::string click;
  /// Frames a click may wait past its own for its element to take presses.
  std::int64_t waitUpTo = 0;
  /// When set, text typed in that frame instead of a tap.
  std::string text;
  /// Line of the script it came from (1-based).
  int line = 0;
};

struct InputScript {
  /// In frame order (lines of the same frame keep their order).
  std::vector<ScriptedTap> taps;
};

struct InputScriptError {
  /// 1-based; 0 when the file itself cannot be read.
  int line = 0;
  std::string message;
};

/// Parses a script; false with `error` set at the first bad line.
bool ParseInputScript(std::string_view text, InputScript& script, InputScriptError& error);
/// Reads and parses a script file.
bool LoadInputScript(const std::filesystem::path& path, InputScript& script, InputScriptError& error);

}  // namespace engine
