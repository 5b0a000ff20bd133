#pragma once
// What the event system tells UI components about the pointer, and the
// handler interfaces a component implements to hear it. The handler nearest
// the touched element, going up its parents, gets each event.

#include "engine/core/math.h"
#include "engine/fwd.h"

namespace engine {

struct PointerEventData {
  /// Where the pointer is, in screen pixels.
  Vec2 position;
  /// Where it went down.
  Vec2 pressPosition;
  /// Movement since the last drag event.
  Vec2 delta;
  /// The element the press landed on.
  GameObject* pressed = nullptr;
};

/// A press that no UI element took and no blocker swallowed: the world's touch.
struct WorldTap {
  /// Where it went down, in screen pixels (origin top-left).
  Vec2 screen;
  /// The same point in the world, through the main camera.
  Vec2 world;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A press and a release on the same handler, with no drag between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// A press that moved beyond the drag threshold; a drag cancels the click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
