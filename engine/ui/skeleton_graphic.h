#pragma once
// A skeletal animation on a canvas, drawn as a placeholder figure about its
// rect's centre; it plays on game time or, unscaled, on real time.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/animation/skeleton_player.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
 public:
  explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data)
      : player_(std::make_unique<SkeletonPlayer>(std::move(data))) {
    raycastTarget = false;
  }

  /// Canvas units a skeleton unit spans.
  float unitScale = 1;
  /// Multiplies time for this figure (the state's own time scale stacks on it).
  float timeScale = 1;
  /// True: plays on real time, unaffected by the game's time scale.
  bool unscaledTime = false;

  /// The skeleton and its tracks.
  SkeletonPlayer& player() { return *player_; }
  /// Shows another skeleton, in its set-up pose with nothing playing.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    player_ = std::make_unique<SkeletonPlayer>(std::move(data));
  }
  /// Where a bone sits in this element's space, or nothing for an unknown bone.
  std::optional<Vec2> BoneLocalPosition(std::string_view bone);

  void Update() override;
  void Draw(UiPainter& painter) override;

 private:
  std::unique_ptr<SkeletonPlayer> player_;
};

}  // namespace engine
