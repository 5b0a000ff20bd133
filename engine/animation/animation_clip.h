#pragma once
// A clip of an animator state: tracks that move one property of the object
// (or of a child, by path) through keyframes, and named events at times.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/ease.h"

namespace engine {

/// What a track moves.
enum class AnimatedProperty {
  kPositionX,  ///< local x
  kPositionY,  ///< local y
  kScale,      ///< local x and y scale together
  kScaleX,
  kScaleY,
  kRotation,  ///< local z angle, degrees
  kAlpha,     ///< the object's canvas group, else its first UI graphic's colour alpha
};

struct Keyframe {
  /// Seconds from the clip's start.
  float time = 0;
  float value = 0;
};

struct AnimationTrack {
  /// '/'-path of a child from the animated object; empty for the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::kScale;
  /// In time order.
  std::vector<Keyframe> keys;
  /// Easing between each pair of keys.
  Ease ease = Ease::Linear;
};

/// A named moment of a clip; the animator raises it when the clip passes it.
struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
  /// Plays again from the start when it ends.
  bool loop = false;

  /// Seconds: the last key or event.
  float length() const {
    float end = 0;
    for (const auto& track : tracks)
      for (const auto& key : track.keys) end = std::max(end, key.time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
  }
};

}  // namespace engine
