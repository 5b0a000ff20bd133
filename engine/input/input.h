#pragma once
// Pointer input: the mouse on a desktop, the first touch on a phone, or
// events injected by tests and scripts; and the text typed on a keyboard.
// Events queue up and are applied at the start of a frame, so a press reads
// as "down" for exactly one frame and typed text is read in the frame it came.
// Screen points are pixels, origin top-left, y down.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"

namespace engine {

class Input : public Subsystem {
 public:
  /// Buttons tracked: 0 (the first pointer / left), 1 (right), 2 (middle).
  static constexpr int kButtonCount = 3;

  explicit Input(Context& context) : Subsystem(context) {}

  /// Pressed during this frame.
  bool GetMouseButtonDown(int button) const;
  /// Held at the end of this frame's input.
  bool GetMouseButton(int button) const;
  /// Released during this frame.
  bool GetMouseButtonUp(int button) const;
  /// Where the pointer is, in screen pixels.
  Vec2 mousePosition() const { return position_; }
  /// Fingers on the screen: 1 while the first pointer is held or went down this frame, else 0.
  int touchCount() const;

  /// Text typed during this frame (UTF-8): '\b' stands for a backspace, '\n' for the return key.
  const std::string& inputString() const { return inputString_; }

  /// True from a press the UI took (or a blocker swallowed) to its release, both frames
  /// included: the world's tap handling ignores that touch.
  bool pointerTakenByUi() const { return takenByUi_; }
  /// The UI's event system marks the press of this frame as its own.
  void TakePointerForUi() { takenByUi_ = true; }

  /// Queues a press at a screen point.
  void InjectPointerDown(Vec2 screen, int button = 0);
  /// Queues a release at a screen point.
  void InjectPointerUp(Vec2 screen, int button = 0);
  /// Queues a move to a screen point.
  void InjectPointerMove(Vec2 screen);
  /// A press at the point in the next frame's input and its release in the frame after.
  void InjectTap(Vec2 screen);
  /// A tap at a world point, placed on screen through the main camera; false (logged) without a camera.
  bool InjectTapWorld(Vec2 world);

  /// Queues typed text for the next frame's input ('\b' a backspace, '\n' the return key).
  void InjectText(std::string text);

  /// Frame loop: applies the events queued for this frame.
  void PollInput() override;

 private:
  enum class EventType : std::uint8_t { kDown, kUp, kMove, kText, kNextFrame };
  struct Event {
    EventType type;
    Vec2 position;
    int button;
    std::string text;
  };

  std::deque<Event> queue_;
  Vec2 position_{0, 0};
  std::array<bool, kButtonCount> held_{};
  std::array<bool, kButtonCount> down_{};
  std::array<bool, kButtonCount> up_{};
  bool takenByUi_ = false;
  std::string inputString_;
};

}  // namespace engine
