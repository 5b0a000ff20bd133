#pragma once
// What the element tutorials read from the special elements. Each element
// fills its entries in its game's seams when it exists; an empty entry reads
// as "this object is not such an element" (its highlight copy hides itself)
// or as "no such manager" (its tutorial shows nothing).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/fwd.h"
#include "game/level/level_data.h"

namespace game {

/// A sticky bomb as its tutorial sees it.
struct StickyBombSeen {
  engine::Ref<engine::GameObject> object;
  BoomType bombType = BoomType::Timer;
  /// Its limit, in seconds or moves.
  float maxTimeAlive = 0;
};

/// A key screw's artwork: its key object's sprite and that object's first child's; either may be missing.
struct KeyArtSeen {
  std::optional<std::string> key;
  std::optional<std::string> keyChild;
};

class ElementTutorialSeams final : public engine::Subsystem {
 public:
  explicit ElementTutorialSeams(engine::Context& context) : Subsystem(context) {}

  /// The running game's seams, made on first use.
  static ElementTutorialSeams& Of(engine::Context& context);

  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // The element managers' lists of the step; absent while there is no manager or it has no list.
  std::function<std::optional<std::vector<StickyBombSeen>>()> stickyBombs;
  std::function<std::optional<Objects>()> movingLocks;
  /// The nodes of each chocolate group, group by group.
  std::function<std::optional<std::vector<Objects>>()> chocolateGroups;

  // What one element object shows; absent when the object is not that element.
  /// An ice screw's second ice icon.
  std::function<std::optional<std::string>(engine::GameObject&)> iceSprite;
  /// A lock-number screw's plates still to fall.
  std::function<std::optional<std::int32_t>(engine::GameObject&)> unlockNumber;
  /// A free bomb's remaining count, in seconds or moves.
  std::function<std::optional<float>(engine::GameObject&)> bombCount;
  /// A key screw's key artwork.
  std::function<std::optional<KeyArtSeen>(engine::GameObject&)> keyArt;
  /// A lock screw's lock sprite.
  std::function<std::optional<std::string>(engine::GameObject&)> lockSprite;
  /// A sticky bomb.
  std::function<std::optional<StickyBombSeen>(engine::GameObject&)> stickyBomb;
};

}  // namespace game
