#pragma once
// The four stocked boosters by the number the buy popup and the tutorial use
// (0 unscrew, 1 add hole, 2 undo, 3 hammer): their analytics name, icon,
// stock, gold price for three and rewarded-ad placement.

#include <cstdint>

#include "game/ui/kit/kit_icons.h"

namespace game {

struct SaveData;

struct BoosterInfo {
  /// The analytics name: "unscrew", "key", "undo", "hammer".
  const char* name;
  kit::IconKind icon;
  /// Gold for three in the buy popup.
  std::int32_t price;
  /// The rewarded ad's placement, also its button name.
  const char* adPlacement;
  /// The remote ad switch's number of the booster.
  std::int32_t boosterType;
};

inline constexpr std::int32_t kBoosterCount = 4;

/// The booster of a number; the unscrew outside 0..3.
const BoosterInfo& Booster(std::int32_t index);
/// Its stock in the save record.
std::int32_t& BoosterStock(SaveData& data, std::int32_t index);

}  // namespace game
