/*
 * Builds tweens that move, turn, scale, hop or shake a transform. Plain moves hand a getter, a
 * setter and an end value to the manager's generic tween; angles, jumps and shakes supply their
 * own capture and apply steps, which share the start state through shared pointers. Capture runs
 * once, when the tween starts and not when it is made, so loops reuse the same start and shake
 * points. The lambdas hold the transform by reference, so each tween gets it as target before
 * being returned.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

TweenManager& Tweens(Transform& t) { return t.gameObject().context().tweens(); }

// The target is what lets the manager drop the tween once the transform is destroyed, before a
// lambda touches the dangling reference.
Tween Targeted(Transform& t, Tween tween) {
  tween.SetTarget(t);
  return tween;
}

template <class T>
Tween ValueTween(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return Targeted(t, Tweens(t).To<T>(std::move(get), std::move(set), end, duration));
}

/// Offsets along a shake: `count` random points, fading if asked, ending at zero.
std::vector<Vec2> ShakePoints(Random& random, float duration, Vec2 strength, int vibrato, float randomness,
                              bool fadeOut) {
  // At least 2 points, so one is displaced and count - 1 below is not zero; vibrato 10 over 0.5 s
  // gives 5.
  const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(count));
  float angle = random.Range(0.f, 360.f);
  for (int i = 0; i < count - 1; ++i) {
    // With count 5 the fades are 1, 0.75, 0.5 and 0.25, and the closing zero point completes the
    // fall.
    const float fade = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
    // Each hop turns back roughly the other way, spread by `randomness` degrees.
    angle = angle + 180.f + random.Range(-randomness, randomness);
    const float rad = angle * mathf::kDeg2Rad;
    points.push_back({std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade});
  }
  points.push_back({0, 0});
  return points;
}

Vec2 AlongPoints(const std::vector<Vec2>& points, float e) {
  const float f = std::clamp(e, 0.f, 1.f) * static_cast<float>(points.size());
  const auto i = std::min(points.size() - 1, static_cast<std::size_t>(f));
  const Vec2 from = i == 0 ? Vec2{} : points[i - 1];
  return Vec2::Lerp(from, points[i], f - static_cast<float>(i));
}

}  // namespace

Tween DOMove(Transform& t, Vec3 end, float duration) {
  return ValueTween<Vec3>(t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration);
}
Tween DOMoveX(Transform& t, float end, float duration) {
  // The position is read again on each step and only x replaced, so a tween of y can run at the
  // same time.
  return ValueTween<float>(
      t, [&t] { return t.position().x; },
      [&t](float x) { Vec3 p = t.position(); p.x = x; t.SetPosition(p); }, end, duration);
}
Tween DOMoveY(Transform& t, float end, float duration) {
  return ValueTween<float>(
      t, [&t] { return t.position().y; },
      [&t](float y) { Vec3 p = t.position(); p.y = y; t.SetPosition(p); }, end, duration);
}
Tween DOLocalMove(Transform& t, Vec3 end, float duration) {
  return ValueTween<Vec3>(t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end,
                          duration);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) {
  return ValueTween<float>(
      t, [&t] { return t.localPosition().x; },
      [&t](float x) { Vec3 p = t.localPosition(); p.x = x; t.SetLocalPosition(p); }, end, duration);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
  return ValueTween<float>(
      t, [&t] { return t.localPosition().y; },
      [&t](float y) { Vec3 p = t.localPosition(); p.y = y; t.SetLocalPosition(p); }, end, duration);
}

// Tweens an offset, so the angle takes the short way whatever the start.
Tween AngleTween(Transform& t, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
  // Filled by capture and read by apply, which are separate closures. From 350 to 10 the delta is
  // 20, so the angle runs on to 370 instead of back through 180; a relative tween takes end itself
  // as the delta.
  auto start = std::make_shared<float>(0);
  auto delta = std::make_shared<float>(0);
  Tween tween = Tweens(t).Create(
      [get = std::move(get), start, delta, end](bool relative) {
        *start = get();
        *delta = relative ? end : mathf::DeltaAngle(*start, end);
      },
      [set = std::move(set), start, delta](float e) { set(*start + *delta * e); }, duration);
  return Targeted(t, tween);
}

Tween DORotate(Transform& t, float endDegrees, float duration) {
  return AngleTween(t, [&t] { return t.rotation(); }, [&t](float a) { t.SetRotation(a); }, endDegrees, duration);
}

Tween DOLocalRotate(Transform& t, float endDegrees, float duration) {
  return AngleTween(t, [&t] { return t.localRotation(); }, [&t](float a) { t.SetLocalRotation(a); }, endDegrees,
                    duration);
}

Tween DOScale(Transform& t, Vec3 end, float duration) {
  return ValueTween<Vec3>(t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, end, duration);
}
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vec3{end, end, end}, duration); }

Tween DOJump(Transform& t, Vec3 end, float height, int jumps, float duration) {
  auto start = std::make_shared<Vec3>();
  jumps = std::max(1, jumps);
  Tween tween = Tweens(t).Create(
      [&t, start](bool) { *start = t.position(); },
      [&t, start, end, height, jumps](float e) {
        const float phase = e * static_cast<float>(jumps);
        const float f = phase - std::floor(phase);
        // A parabola peaking at f = 0.5: with height 3 and 2 jumps, e = 0.25 gives f = 0.5 and hop
        // 3. Progress past 1 adds no hop.
        const float hop = e >= 1.f ? 0.f : 4.f * height * f * (1.f - f);
        Vec3 p = Vec3::Lerp(*start, end, e);
        p.y += hop;
        t.SetPosition(p);
      },
      duration);
  // Linear progress gives the hops equal lengths in time; a caller can still set another ease on
  // the returned tween.
  tween.SetEase(Ease::Linear);
  return Targeted(t, tween);
}

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  auto origin = std::make_shared<Vec3>();
  auto points = std::make_shared<std::vector<Vec2>>();
  Random& random = t.gameObject().context().random();
  Tween tween = Tweens(t).Create(
      [&t, &random, origin, points, duration, strength, vibrato, randomness, fadeOut](bool) {
        *origin = t.localPosition();
        *points = ShakePoints(random, duration, {strength, strength}, vibrato, randomness, fadeOut);
      },
      [&t, origin, points](float e) { t.SetLocalPosition(*origin + Vec3(AlongPoints(*points, e))); }, duration);
  tween.SetEase(Ease::Linear);
  return Targeted(t, tween);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // Each step writes origin plus offset, so other changes to the local angle during the shake are
  // overwritten. Only the x of the points is used, as the angle offset.
  auto origin = std::make_shared<float>(0);
  auto points = std::make_shared<std::vector<Vec2>>();
  Random& random = t.gameObject().context().random();
  Tween tween = Tweens(t).Create(
      [&t, &random, origin, points, duration, strength, vibrato, randomness, fadeOut](bool) {
        *origin = t.localRotation();
        *points = ShakePoints(random, duration, {strength, strength}, vibrato, randomness, fadeOut);
      },
      [&t, origin, points](float e) { t.SetLocalRotation(*origin + AlongPoints(*points, e).x); }, duration);
  tween.SetEase(Ease::Linear);
  return Targeted(t, tween);
}

}  // namespace engine
