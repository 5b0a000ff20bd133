#pragma once
// Reads SDL's events each frame (window runs): the mouse and typed text
// (backspace and return as '\b' and '\n') go to Input, and closing the
// window asks the app to quit. Add it before Input.

#include <functional>

#include "engine/core/subsystem.h"

namespace engine {

class SdlEventPump : public Subsystem {
 public:
  /// `onQuit` runs when the window is closed.
  SdlEventPump(Context& context, std::function<void()> onQuit)
      : Subsystem(context), onQuit_(std::move(onQuit)) {}

  void PollInput() override;

 private:
  std::function<void()> onQuit_;
};

}  // namespace engine
