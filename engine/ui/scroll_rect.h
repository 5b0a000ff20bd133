#pragma once
// A scroll view: dragging moves its content inside its viewport, vertically,
// horizontally or both; on release the content glides on (inertia) and
// springs back inside the viewport (elastic) or stops at its edges
// (clamped). Runs on real time, so it scrolls while the game is paused.
// The content's position is its RectTransform's anchored position.

#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/event.h"

namespace engine {

enum class MovementType {
  kUnrestricted,  ///< the content may leave the viewport
  kElastic,       ///< it may be pulled past the edges and springs back
  kClamped,       ///< it stops at the edges
};

class ScrollRect : public Component, public DragHandler {
 public:
  /// What moves.
  Ref<RectTransform> content;
  /// The visible window; this object's rect when not set.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::kElastic;
  /// Seconds the elastic spring takes to bring the content back.
  float elasticity = 0.1f;
  /// The content keeps moving after a release, slowing down.
  bool inertia = true;
  /// Part of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;

  /// Raised when a drag of the content starts and when it ends.
  Event<> onBeginDrag;
  Event<> onEndDrag;

  bool dragging() const { return dragging_; }
  /// The content's speed, in its parent's units per second.
  Vec2 velocity() const { return velocity_; }
  /// Stops the glide and the spring where the content is.
  void StopMovement() { velocity_ = {0, 0}; }
  /// Where the content stands vertically: 0 with its bottom at the viewport's, 1 with its top
  /// at the viewport's top; 0 when it fits the viewport.
  float verticalNormalizedPosition();
  /// Moves the content to that vertical position (0 to 1).
  void SetVerticalNormalizedPosition(float value);
  /// The visible window's rect transform.
  RectTransform& viewRect();

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void LateUpdate() override;

 private:
  Bounds2 ContentBounds();
  /// How far the content must move to sit within the viewport, had it moved by `delta`.
  Vec2 CalculateOffset(Vec2 delta);
  void SetContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 previousPosition_;
};

}  // namespace engine
