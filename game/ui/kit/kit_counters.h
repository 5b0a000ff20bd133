#pragma once
// The counters of the top bars and popups: gold, lives with the time to the
// next life, and a countdown label that counts down on real time.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/util/event.h"
#include "game/ui/kit/kit_layout.h"

namespace game::kit {

/// The gold a player holds.
class GoldCounter final : public engine::Component {
 public:
  engine::Ref<engine::UiText> amount;

  void SetGold(std::int32_t gold);
};

/// Lives, and the time to the next one ("Full" when there is none to wait for).
class LivesCounter final : public engine::Component {
 public:
  engine::Ref<engine::UiText> amount;
  engine::Ref<engine::UiText> timer;

  /// `secondsToNext` empty: the lives are full.
  void SetLives(std::int32_t lives, std::optional<std::int32_t> secondsToNext);
};

/// Counts seconds down on real time, showing them as GameHelper::FormatTime does.
class CountdownLabel final : public engine::Component {
 public:
  engine::Ref<engine::UiText> label;
  /// Raised once when the count reaches zero.
  engine::Event<> finished;

  /// Starts counting down from `seconds`.
  void Begin(std::int32_t seconds);
  std::int32_t secondsLeft() const;

  void Update() override;

 private:
  void Write();

  double left_ = 0;
  bool running_ = false;
};

/// A pill with the coin and the amount.
GoldCounter& AddGoldCounter(engine::Context& context, engine::Transform& parent, const Placement& placement,
                            std::int32_t gold);
/// A pill with the heart, the lives on it, and the timer.
LivesCounter& AddLivesCounter(engine::Context& context, engine::Transform& parent, const Placement& placement,
                              std::int32_t lives, std::optional<std::int32_t> secondsToNext);
/// A pill with the hourglass and the count.
CountdownLabel& AddCountdownLabel(engine::Context& context, engine::Transform& parent, const Placement& placement,
                                  std::int32_t seconds);

}  // namespace game::kit
