#pragma once
// A skeleton and what it plays, stepped and posed together; the world's and
// the UI's skeletal components draw it: its attachments' sprites on their
// bones, or, for a skeleton with none, a placeholder figure (each bone a
// tapered band from its joint, each joint a dot, in its skin's colour).

#include <memory>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/render/mesh.h"

namespace engine {

class SpriteRegistry;

class SkeletonPlayer {
 public:
  explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data) : skeleton(data), state(data) {}

  Skeleton skeleton;
  AnimationState state;

  /// Advances the tracks by `dt` seconds and poses the skeleton.
  void Step(float dt);
  /// Seconds of one pass of an animation; 0 for an unknown one.
  float Duration(std::string_view animation) const;
  /// The figure in skeleton units times `scale`; attachments are drawn with the sprites of `sprites`.
  Mesh BuildFigure(float scale, SpriteRegistry& sprites) const;
  /// The posed bone of that name, or null.
  const Bone* FindPosedBone(std::string_view name) const;
  /// The colour a skin draws in (one of the palette's, by the skin's name).
  static Color SkinColor(std::string_view skin);
};

}  // namespace engine
