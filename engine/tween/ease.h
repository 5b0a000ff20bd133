#pragma once
// Easing functions and animation curves: map linear progress 0..1 to eased progress.

#include <functional>
#include <vector>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce,
};

/// Eased progress for linear progress t in [0, 1]; Back eases overshoot.
float Evaluate(Ease ease, float t);

/// A curve of keyframes with tangents, evaluated by cubic Hermite segments.
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// A smooth S from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// Value at `time`; clamped to the first and last keys.
  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

/// An easing: a named ease or any function of progress.
using EaseFunction = std::function<float(float)>;

}  // namespace engine
