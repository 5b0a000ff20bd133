/*
 * Moves a content rect within a view rect by dragging, gliding and springing back from the edges.
 * Drag events place the content directly while LateUpdate samples its speed into velocity_; once
 * the drag ends, LateUpdate spends that speed. Both ask CalculateOffset how far the content has
 * left the view, and both write through SetContentPosition. Without content the handlers that move
 * it do nothing.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/context.h"

namespace engine {

namespace {

// A critically damped spring toward `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1, so a long frame does not make the spring blow
  // up.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // overshot: stop on the target
    output = target;
    velocity = 0;
  }
  return output;
}

// How much of a pull past the edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // A pull of 100 in a view of 400 shows about 48. The result keeps the pull's sign and stays
  // below the view's size.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform& ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return *v;
  return RequireRectTransform(gameObject());
}

Bounds2 ScrollRect::ContentBounds() {
  RectTransform& c = *content;
  const Affine2 toView = viewRect().transform().World().Inverse() * c.transform().World();
  const Bounds2 r = c.rect();
  const Vec2 corners[4] = {toView.Apply(r.min), toView.Apply({r.max.x, r.min.y}), toView.Apply(r.max),
                           toView.Apply({r.min.x, r.max.y})};
  Bounds2 b{corners[0], corners[0]};
  for (const Vec2 p : corners) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, about its pivot.
  const Vec2 view = viewRect().rect().size(), size = b.size(), pivot = c.pivot();
  for (int a = 0; a < 2; ++a) {
    const float excess = Get(view, a) - Get(size, a);
    if (excess <= 0) continue;
    // With a view of 400, content of 300 and pivot 1, the minimum drops by 100 and the maximum
    // stays, which holds short content against the upper edge.
    Axis(b.min, a) -= excess * Get(pivot, a);
    Axis(b.max, a) += excess * (1 - Get(pivot, a));
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
  if (movementType == MovementType::kUnrestricted) return {0, 0};
  const Bounds2 view = viewRect().rect();
  Bounds2 b = ContentBounds();
  b.min += delta;
  b.max += delta;
  Vec2 offset{0, 0};
  if (horizontal) {
    // ContentBounds is at least as large as the view, so at most one side of an axis can show a
    // gap and one correction closes it.
    if (b.min.x > view.min.x) offset.x = view.min.x - b.min.x;
    else if (b.max.x < view.max.x) offset.x = view.max.x - b.max.x;
  }
  if (vertical) {
    if (b.max.y < view.max.y) offset.y = view.max.y - b.max.y;
    else if (b.min.y > view.min.y) offset.y = view.min.y - b.min.y;
  }
  return offset;
}

float ScrollRect::verticalNormalizedPosition() {
  if (!content) return 0;
  const Bounds2 view = viewRect().rect();
  const Bounds2 b = ContentBounds();
  const float hidden = b.size().y - view.size().y;
  if (hidden <= 0) return 0;
  // Content 1000 high in a view of 400 hides 600; with its bottom 150 below the view's, this gives
  // 0.25. It is not clamped, so an elastic pull can take it outside 0 to 1.
  return (view.min.y - b.min.y) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  if (!content) return;
  const Bounds2 view = viewRect().rect();
  const Bounds2 b = ContentBounds();
  const float hidden = std::max(0.f, b.size().y - view.size().y);
  const float wanted = view.min.y - std::clamp(value, 0.f, 1.f) * hidden;
  // Otherwise LateUpdate would glide on from the new position.
  velocity_ = {0, 0};
  SetContentPosition(content->anchoredPosition() + Vec2{0, wanted - b.min.y});
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform& c = *content;
  const Vec2 now = c.anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c.SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {0, 0};
  pointerStart_ = viewRect().ScreenToLocalPoint(data.position);
  contentStart_ = content->anchoredPosition();
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_ || !content) return;
  const Vec2 pointer = viewRect().ScreenToLocalPoint(data.position);
  // Worked out from the drag's start rather than the last event, so the rubber effect does not
  // build on itself.
  Vec2 position = contentStart_ + (pointer - pointerStart_);
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::kElastic) {
    const Vec2 view = viewRect().rect().size();
    // The position is at the edge by now; this gives back the shortened pull, against the
    // direction of the correction.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
  // Tests the flag alone, so a drag still ends when the content has gone in the meantime.
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = context().time.unscaledDeltaTime;
  if (dt <= 0) return;
  const Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float& speed = Axis(velocity_, a);
      if (movementType == MovementType::kElastic && Get(offset, a) != 0) {
        const float at = Get(position, a);
        Axis(position, a) = SmoothDamp(at, at + Get(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of the frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < 1) speed = 0;
        Axis(position, a) += speed * dt;
      } else {
        speed = 0;
      }
    }
    // The glide step may have passed an edge; this brings it back before the position is written.
    if (movementType == MovementType::kClamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
  }
  const Vec2 now = content->anchoredPosition();
  // Smooths the release speed: at 60 frames per second a new sample weighs about a sixth, so one
  // jerky frame does not decide the glide.
  if (dragging_ && inertia) velocity_ = Vec2::Lerp(velocity_, (now - previousPosition_) / dt, std::min(1.f, dt * 10));
  // Kept up outside drags too, so a drag's first sample does not measure from an old position.
  previousPosition_ = now;
}

}  // namespace engine
