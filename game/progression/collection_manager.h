#pragma once
// The card collection's season clock: seasons are 60-day periods ending at
// 23:59:59 on 2024-12-10 and every 60 days after; a new season clears the
// album. Packs, cards and the album screens come with the collection itself.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/reward_chest_type.h"

namespace game {

class CollectionManager final : public engine::Component {
 public:
  /// The instance; set when the component is created (the last one wins).
  static inline engine::Ref<CollectionManager> ins;
  /// Days of one season.
  static constexpr int kSeasonDays = 60;

  /// Seconds left in the current season.
  std::int32_t secondsUntilTarget = 0;
  /// Card packs won and waiting to be opened, oldest first.
  std::vector<RewardChestType> listPackNeedOpen;

  /// Finds the season of trusted now: a new one resets the collection; then the countdown restarts.
  void CalculateTimeLeft();
  /// Clears the album for a new season and checks the season again.
  void ResetCollection();

  void Awake() override { ins = this; }

 private:
  engine::Routine ie_countDownTimeCollection();

  engine::RoutineHandle countdown_;
};

}  // namespace game
