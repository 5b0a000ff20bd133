#pragma once
// Plays an input script: at the start of each frame, the taps and text of
// that frame go to Input. Add it before Input so they are seen in the same frame.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/subsystem.h"
#include "engine/input/input_script.h"

namespace engine {

class ScriptedInput : public Subsystem {
 public:
  ScriptedInput(Context& context, InputScript script) : Subsystem(context), script_(std::move(script)) {}

  /// Finds the screen point of a UI element by its path; clicks need it (the UI sets it).
  std::function<std::optional<Vec2>(std::string_view path)> locate;
  /// True when the UI element at a path is shown and takes presses; clicks that may wait
  /// ask it (without it, a located element is taken as ready).
  std::function<bool(std::string_view path)> ready;

  /// True once every tap has been handed over.
  bool finished() const { return next_ >= script_.taps.size(); }
  /// Frames the script's clicks have waited for their elements, so far.
  std::int64_t waitedFrames() const { return waited_; }

  void PollInput() override;

 private:
  bool Ready(const ScriptedTap& tap) const;

  InputScript script_;
  std::size_t next_ = 0;
  std::int64_t waited_ = 0;      // by every click so far: later lines come that much later
  std::int64_t waitedHere_ = 0;  // by the click at next_
};

}  // namespace engine
