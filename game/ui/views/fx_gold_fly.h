#pragma once
// The gold fly: a burst of coins pops in mid-screen and flies into the gold
// counter while its amount counts up. A screen keeps a few, so a second
// reward's burst need not wait for the first to land.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class FxGoldFly final : public engine::Component {
 public:
  /// The coins, hidden while idle.
  std::vector<engine::Ref<engine::RectTransform>> coins;
  /// Where the coins land.
  engine::Ref<engine::RectTransform> target;

  bool playing() const { return playing_; }
  /// Starts the burst; nothing while it plays.
  void Play();

 private:
  engine::Routine Fly();
  bool playing_ = false;
};

/// Plays the first effect of `effects` that is not playing; nothing when all are (false then).
bool PlayIdleGoldFly(const std::vector<engine::Ref<FxGoldFly>>& effects);

/// A hidden burst over `parent`, landing on `target`.
FxGoldFly& AddFxGoldFly(engine::Context& context, engine::Transform& parent, engine::RectTransform& target);

}  // namespace game
