#pragma once
// Photographs each step of a series of levels on the Game scene: lets the
// step settle, pauses it, writes a PNG of the screen into the tool's folder,
// then clears the step or moves on to the next level of the series.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/tools/tool_folder.h"

namespace game {

class TakeScreenShotLevel final : public SingletonComponent<TakeScreenShotLevel> {
 public:
  /// The folder of the last capture, relative to `folder`.
  std::string screenshotFolder = "Screenshots";
  /// Advance through `listLevelTakeScreenShot` instead of level by level.
  bool takeScreenListLevels = false;
  /// The series' levels, 1-based.
  std::vector<std::int32_t> listLevelTakeScreenShot = BuiltInSeries();
  /// Without the list: advance by `stepLevel` instead of 1.
  bool takeScreenJumpLevel = false;
  std::int32_t stepLevel = 0;
  /// Where the pictures go (set by whoever places the tool); nothing is written without it.
  const ToolFolder* folder = nullptr;
  /// The app's version text, part of every file name.
  std::string version;

  /// The series photographed by default.
  static std::vector<std::int32_t> BuiltInSeries() {
    return {95,  215,  275,  280,  306,  505,  945,  1750, 1365, 1948, 451,  459,  567,  802,  816,  866, 868,
            906, 982, 1087, 1093, 1207, 1470, 1471, 95,   1779, 1651, 1777, 1375, 1590, 1750, 1910, 1935};
  }
  /// The relative file of a capture of `step` of `level`.
  static std::string CaptureFile(std::int32_t level, std::int32_t step, const std::string& version);

  /// Physics without gravity: the board stays as built.
  void Start() override;
  /// Photographs the step just built; call once per built step.
  void CaptureScreenshot(std::int32_t level, std::int32_t step);
  /// A capture is under way.
  bool capturing();

 private:
  /// Writes the screen to `file` inside the folder.
  bool Capture(const std::string& file, std::string& error);
  engine::Routine IECapture(std::int32_t level, std::int32_t step);

  engine::RoutineHandle capture_;
};

}  // namespace game
