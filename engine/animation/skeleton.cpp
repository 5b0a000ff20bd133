/*
 * Holds one pose of shared skeleton data: local bone values are set first, then
 * UpdateWorldTransform derives the world values from them. After changing a bone directly, call it
 * again.
 */
#include "engine/animation/skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.reserve(data_->bones.size());
  for (const BoneDef& def : data_->bones) {
    Bone bone;
    bone.def = &def;
    // Searches only the bones already added, so a parent's index is lower than its child's.
    // UpdateWorldTransform relies on this to finish parents first in one pass. With no match the
    // bone counts as a root.
    for (std::size_t i = 0; i < bones_.size(); ++i)
      if (bones_[i].def->name == def.parent) bone.parent = static_cast<int>(i);
    bones_.push_back(bone);
  }
  if (!data_->skins.empty()) skin_ = data_->skins.front();
  SetToSetupPose();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (Bone& b : bones_)
    if (b.def->name == name) return &b;
  return nullptr;
}

bool Skeleton::SetSkin(std::string_view skin) {
  if (!data_->HasSkin(skin)) return false;
  skin_ = std::string(skin);
  return true;
}

void Skeleton::SetToSetupPose() {
  for (Bone& b : bones_) {
    b.position = b.def->position;
    b.rotation = b.def->rotation;
    b.scale = b.def->scale;
  }
  UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform() {
  for (Bone& b : bones_) {
    const Affine2 local = Affine2::Trs(b.position, b.rotation, b.scale);
    b.world = b.parent >= 0 ? bones_[static_cast<std::size_t>(b.parent)].world * local : local;
  }
}

}  // namespace engine
