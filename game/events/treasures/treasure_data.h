#pragma once
// The endless treasure's chain: twenty steps taken one after the other each
// week, a free step claimed with a button, a pack step bought in the store.

#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/pass/pass_data.h"

namespace game {

/// One step of the chain.
struct TreasureData {
  /// The step is a store pack (it grants the pack's contents); otherwise it is free.
  bool isIAP = false;
  /// What a free step grants, and what a pack step shows.
  std::vector<RewardPassData> rewards;
  /// The store product of a pack step.
  std::string idPack;
};

/// Steps in the chain; `endlessIndex` at this value means the week's chain is done.
inline constexpr std::int32_t kEndlessSteps = 20;
/// The step whose free claim adds the VIP chest, and the pack step whose purchase adds the violet chest.
inline constexpr std::int32_t kEndlessVipChestStep = 2;
inline constexpr std::int32_t kEndlessVioletChestStep = 9;

/// The shipped chain, step 0 first.
const std::vector<TreasureData>& DefaultEndlessTreasures();

}  // namespace game
