#pragma once
// A skeletal animation in the world, drawn as a placeholder figure at its
// object; it plays on game time.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/animation/skeleton_player.h"
#include "engine/render/renderer.h"

namespace engine {

class SkeletonAnimation : public Renderer {
 public:
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : player_(std::move(data)) {}

  /// World units a skeleton unit spans (at scale 1).
  float unitScale = 0.01f;
  /// Multiplies game time for this figure (the state's own time scale stacks on it).
  float timeScale = 1;

  /// The skeleton and its tracks.
  SkeletonPlayer& player() { return player_; }
  /// Where a bone sits in the world, or nothing for an unknown bone.
  std::optional<Vec2> BoneWorldPosition(std::string_view bone);

  void Update() override;
  void Draw(DrawContext& draw) override;

 private:
  SkeletonPlayer player_;
};

}  // namespace engine
