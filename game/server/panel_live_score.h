#pragma once
// Live standings of a running race or tournament against other players'
// level progress. Nothing in the game starts either event, so on a record
// the game made the panel hides itself.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/save_data.h"

namespace game {

/// One participant's row: avatar, label and progress over the event's levels.
class PlayerLiveScore final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> imgAvatarPlayer;
  engine::Ref<engine::UiImage> imgFill;
  engine::Ref<engine::UiText> txtPlayerCountryCode;
  engine::Ref<engine::UiText> txtProgress;
  /// The colour of the player's own label.
  engine::Color playTextColor = engine::Color::White();

  void Init(const PlayerRecord& data);
};

class PanelLiveScore final : public engine::Component {
 public:
  std::vector<PlayerRecord> playerRecords;
  engine::Ref<engine::CanvasGroup> cgPanel;
  std::vector<engine::Ref<PlayerLiveScore>> playerLiveScores;

  void Start() override;
};

/// Whole minutes from the origin date to the device clock's now.
std::int32_t MinutesSinceOrigin(engine::Context& context);

}  // namespace game
