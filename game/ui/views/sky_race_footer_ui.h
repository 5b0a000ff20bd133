#pragma once
// Ziv Arev's footer in the level: a join panel while the player has not
// joined (joining here starts the race at once), else the participants.

#include <cstddef>
#include <vector>

#include "game/ui/views/race_footer_ui.h"

namespace engine {
class Transform;
}

namespace game {

class SkyRaceFooterUI final : public RaceFooterUI {
 protected:
  bool RaceLoaded() override;
  bool RaceActive() override;
  std::vector<SpaceMissionPlayerData>* Rows() override;
  EventStatus* SeasonStatus() override;
  void StartRace() override;
  void RestartAndSave() override;
  void FillRow(SpaceMissionPlayerUI& row, SpaceMissionPlayerData& data, bool startAnim) override;
};

/// The footer at the bottom of `parent`, rows for `rows` participants at first.
SkyRaceFooterUI& BuildSkyRaceFooter(engine::Context& context, engine::Transform& parent, std::size_t rows = 10);

}  // namespace game
