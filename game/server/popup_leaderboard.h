#pragma once
// Home's country leaderboard: every country as a row by its win score, and
// the player's country again on a card of its own.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/country_record.h"

namespace game {

class LeaderBoardItem;

class PopupLeaderboard final : public engine::Component {
 public:
  /// The popup's body.
  engine::Ref<engine::GameObject> popupGO;
  /// The rows' parent.
  engine::Ref<engine::RectTransform> leaderboard;
  /// The player's country.
  engine::Ref<LeaderBoardItem> playerLeaderCard;
  /// Tells that no standings have arrived yet.
  engine::Ref<engine::GameObject> emptyNote;

  /// Builds the rows from the central state's country records once.
  void Init();
  void SetupPlayerLeaderCard(std::int32_t index, const CountryRecord& data);
  void Close();
};

/// The popup laid out under `parent`, hidden.
PopupLeaderboard& BuildPopupLeaderboard(engine::Context& context, engine::Transform& parent);

}  // namespace game
