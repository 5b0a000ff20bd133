#pragma once
// What a skeletal animation is made of, in skeleton units: bones in a tree,
// skins by name, and animations of the bones with named events. Built by
// code (we ship no animation files); shared by every figure that uses it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct BoneDef {
  std::string name;
  /// The parent bone's name; empty for the root.
  std::string parent;
  /// Set-up pose, relative to the parent.
  Vec2 position{0, 0};
  float rotation = 0;
  Vec2 scale{1, 1};
  /// Drawn length along the bone's x axis.
  float length = 40;
};

/// A bone's offset from its set-up pose at a time.
struct BoneKey {
  float time = 0;
  Vec2 position{0, 0};
  float rotation = 0;
  /// Multiplies the set-up scale.
  Vec2 scale{1, 1};
};

struct BoneTimeline {
  std::string bone;
  /// In time order; values between keys are linear.
  std::vector<BoneKey> keys;
};

struct SkeletonEventDef {
  float time = 0;
  std::string name;
};

struct SkeletonAnimationDef {
  std::string name;
  /// Seconds of one pass.
  float duration = 1;
  std::vector<BoneTimeline> timelines;
  std::vector<SkeletonEventDef> events;
};

/// A drawing a bone carries: a sprite by name, placed in the bone's space, shown in one skin or in all.
struct AttachmentDef {
  std::string bone;
  /// The skin that shows it; empty: every skin.
  std::string skin;
  std::string sprite;
  /// Where the sprite's pivot sits on the bone, its turn and its skeleton units per sprite unit.
  Vec2 position{0, 0};
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct SkeletonData {
  std::string name;
  /// Parents before children.
  std::vector<BoneDef> bones;
  std::vector<std::string> skins;
  std::vector<SkeletonAnimationDef> animations;
  /// In drawing order; with none, each bone is drawn as a placeholder band.
  std::vector<AttachmentDef> attachments;

  const SkeletonAnimationDef* FindAnimation(std::string_view animation) const {
    for (const auto& a : animations)
      if (a.name == animation) return &a;
    return nullptr;
  }
  bool HasSkin(std::string_view skin) const {
    for (const auto& s : skins)
      if (s == skin) return true;
    return false;
  }
};

}  // namespace engine
