#pragma once
// One country's row of the leaderboard popup, and the player's own card.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class LeaderBoardItem final : public engine::Component {
 public:
  /// The prefab of a row.
  static constexpr const char* kPrefab = "LeaderCard";

  engine::Ref<engine::UiText> txtSTT;
  engine::Ref<engine::UiText> txtCountryCode;
  engine::Ref<engine::UiText> txtTotalScore;
  /// The top-3 badge.
  engine::Ref<engine::UiImage> imgTop;
  /// Badge sprites indexed by place; entries 1 to 3 are used.
  std::vector<std::string> spriteTops;
  /// The player's own card never shows the top badge.
  bool isPlayerCard = false;

  /// Fills the row: place, country code and score text; `isBg` is not used.
  void Init(std::int32_t stt, const std::string& countryCode, const std::string& score, bool isBg);
};

/// Registers the row prefab.
void RegisterLeaderCard(engine::Prefabs& prefabs);
/// A row placed in `parent` (the player's card is one with `isPlayerCard` set).
LeaderBoardItem& AddLeaderCard(engine::Context& context, engine::Transform& parent, bool isPlayerCard);

}  // namespace game
