/*
 * Turns queued pointer and text events into per-frame button state. The Inject methods only append
 * to the queue; PollInput clears the pressed, released and typed state of the last frame, then
 * applies events until the queue is empty or a frame marker stops it. Held buttons and the pointer
 * position carry over between frames.
 */
#include "engine/input/input.h"

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/util/log.h"

namespace engine {

namespace {
// Guards the getters and the queueing of presses and releases, so PollInput can index its arrays
// unchecked.
bool Valid(int button) { return button >= 0 && button < Input::kButtonCount; }
}  // namespace

bool Input::GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
bool Input::GetMouseButton(int button) const { return Valid(button) && held_[button]; }
bool Input::GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
int Input::touchCount() const { return held_[0] || down_[0] ? 1 : 0; }

void Input::InjectPointerDown(Vec2 screen, int button) {
  if (Valid(button)) queue_.push_back({EventType::kDown, screen, button, {}});
}

void Input::InjectPointerUp(Vec2 screen, int button) {
  if (Valid(button)) queue_.push_back({EventType::kUp, screen, button, {}});
}

void Input::InjectPointerMove(Vec2 screen) { queue_.push_back({EventType::kMove, screen, 0, {}}); }

void Input::InjectText(std::string text) {
  if (!text.empty()) queue_.push_back({EventType::kText, position_, 0, std::move(text)});
}

// The marker splits the tap over two polls, so the button reads as held for one frame. Two taps
// queued together take three frames: the first release and the second press share the middle one.
void Input::InjectTap(Vec2 screen) {
  InjectPointerDown(screen);
  queue_.push_back({EventType::kNextFrame, screen, 0, {}});
  InjectPointerUp(screen);
}

bool Input::InjectTapWorld(Vec2 world) {
  const Camera* camera = Camera::main(context());
  if (!camera) {
    log::Error("A tap at world point ({}, {}) needs a camera; none is active", world.x, world.y);
    return false;
  }
  InjectTap(camera->WorldToScreenPoint(world).xy());
  return true;
}

void Input::PollInput() {
  // Must run before the events: in the release frame the button is still held here, so the flag
  // lasts through that frame and clears at the next poll.
  if (!held_[0]) takenByUi_ = false;  // the taken touch ended last frame
  down_ = {};
  up_ = {};
  inputString_.clear();
  while (!queue_.empty()) {
    Event e = std::move(queue_.front());
    queue_.pop_front();
    if (e.type == EventType::kNextFrame) break;
    if (e.type == EventType::kText) {
      inputString_ += e.text;
      continue;
    }
    position_ = e.position;
    switch (e.type) {
      case EventType::kDown:
        // A press of a button already held gives no second "down".
        if (!held_[e.button]) down_[e.button] = held_[e.button] = true;
        break;
      case EventType::kUp:
        // A release without a press (it began before the game saw it) is not a release.
        if (held_[e.button]) {
          held_[e.button] = false;
          up_[e.button] = true;
        }
        break;
      case EventType::kMove:
      case EventType::kText:
      case EventType::kNextFrame:
        break;
    }
  }
}

}  // namespace engine
