#pragma once
// The reward popup of a claimed milestone chest of the daily quests: the
// chest opens and its tiles rise; the claim closes it with the gold count-up.

#include <cstdint>
#include <vector>

#include "game/progression/chest_tile.h"
#include "game/ui/daily/chest_popup.h"

namespace game {

class PopupChestQuest final : public ChestPopup {
 public:
  /// Gold the chest granted, for the counter's count-up.
  std::int32_t goldValue = 0;

  /// Adds the tile of a granted reward.
  void SetUpReward(const ChestTile& tile);
  /// Fills the popup with a claimed chest's tiles and shows it.
  void ShowChest(const std::vector<ChestTile>& tiles);
  void Btn_claim();

 protected:
  float ChestSeconds() const override { return 1.8f; }
  float TwoTileScale() const override { return 1.1f; }
};

PopupChestQuest& BuildPopupChestQuest(engine::Context& context, engine::Transform& parent);

}  // namespace game
