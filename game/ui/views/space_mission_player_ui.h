#pragma once
// One participant's row in a race list: place, name, wins of the target.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/events/space_mission_player_data.h"

namespace game {
namespace kit {
class RoundedBox;
}

class SpaceMissionPlayerUI final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblName;
  engine::Ref<engine::UiText> lblProgress;
  engine::Ref<engine::UiText> lblRank;
  /// The place badge: gold for the leader.
  engine::Ref<kit::RoundedBox> imgRank;
  engine::Ref<engine::CanvasGroup> group;
  SpaceMissionPlayerData playerData;

  /// A Dozur Evezori row (its target is the stage's).
  void SetPlayerdata(SpaceMissionPlayerData& row, bool startAnim);
  /// A Ziv Arev row.
  void SetPlayerSkyRacedata(SpaceMissionPlayerData& row, bool startAnim);

 private:
  void Fill(SpaceMissionPlayerData& row, std::int32_t target, bool startAnim);
};

/// Fades `group` to `to` over `seconds`.
void FadeGroup(engine::Context& context, engine::CanvasGroup& group, float to, float seconds);

/// A row in the column `parent`, `width` wide.
SpaceMissionPlayerUI& BuildSpaceMissionPlayerRow(engine::Context& context, engine::Transform& parent, float width);

}  // namespace game
