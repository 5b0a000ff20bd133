#pragma once
// A posed skeleton: its bones' current local and world values, and its skin.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/core/transform.h"

namespace engine {

struct Bone {
  const BoneDef* def = nullptr;
  /// Index of the parent in the skeleton's bones; -1 for the root.
  int parent = -1;
  Vec2 position{0, 0};
  float rotation = 0;
  Vec2 scale{1, 1};
  /// Bone space to skeleton space, after UpdateWorldTransform.
  Affine2 world;

  /// Where the bone sits in skeleton units.
  Vec2 worldPosition() const { return {world.tx, world.ty}; }
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Bone>& bones() { return bones_; }
  /// The bone of that name, or null.
  Bone* FindBone(std::string_view name);

  const std::string& skin() const { return skin_; }
  /// Changes the skin; false (and unchanged) for a name the data does not have.
  bool SetSkin(std::string_view skin);

  /// Every bone back to its set-up pose.
  void SetToSetupPose();
  /// Recomputes the bones' world values from their local ones.
  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::string skin_;
};

}  // namespace engine
