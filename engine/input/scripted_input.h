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

  /// True once every tap has been handed over.
  bool finished() const { return next_ >= script_.taps.size(); }

  void PollInput() override;

 private:
  InputScript script_;
  std::size_t next_ = 0;
};

}  // namespace engine
