#pragma once
// Home's generic chest popup: the level chest of the path, the seven-day
// login cards and the other chests that fill it. Gold and unlimited boosters
// are granted when a tile is set up, unlimited lives at the claim; the level
// chest's claim moves its cycle of seven on.

#include <cstdint>
#include <string>

#include "game/progression/chest_tile.h"
#include "game/ui/daily/chest_popup.h"

namespace game {

class PopupLevelChest_2 final : public ChestPopup {
 public:
  /// Claiming moves the level chest's cycle on.
  bool isLevelChest = true;
  /// The seventh login card's look: its chest takes longer to open.
  bool day7 = false;
  std::int32_t goldValue = 0;
  std::int32_t timeLive = 0;
  std::string _placement;

  /// Adds one tile and grants what it grants at once (gold of 0 or less: 50 to 100 at random).
  void SetUpReward(RewardChestType type, std::int32_t _timeLive, std::int32_t _gold, const std::string& event_gold,
                   std::int32_t _undo, std::int32_t _lightning, std::int32_t _hourglass, std::int32_t _timeLightning,
                   std::int32_t _timeHourglass, const std::string& placement, const std::string& title);
  /// Adds the tile of a reward its caller has granted already.
  void AddGrantedTile(const ChestTile& tile, const std::string& title);
  /// The claim: the lives, the gold count-up, the next level chest; back to the quests when they sent the player.
  void Btn_claim();

  /// The level chest's next index in its cycle of seven.
  static std::int32_t NextChestIndex(std::int32_t index) { return index >= 6 ? 0 : index + 1; }

 protected:
  float ChestSeconds() const override { return day7 ? 1.8f : 1.6f; }
  float TwoTileScale() const override { return 1.2f; }
};

/// Builds the popup, inactive, under `parent`.
PopupLevelChest_2& BuildPopupLevelChest_2(engine::Context& context, engine::Transform& parent);

}  // namespace game
