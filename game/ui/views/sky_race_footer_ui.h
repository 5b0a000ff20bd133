#pragma once
// Ziv Arev's footer in the level: a join panel while the player has not
// joined (joining here starts the race at once), else the participants.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/fwd.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/views/race_footer_ui.h"

namespace game {

class SkyRaceFooterUI final : public RaceFooterUI {
 public:
  bool RaceLoaded() override;
  std::optional<std::string> AlmostThereText() override;

 protected:
  bool RaceActive() override;
  std::vector<SpaceMissionPlayerData>* Rows() override;
  EventStatus* SeasonStatus() override;
  void StartRace() override;
  void RestartAndSave() override;
  void FillRow(SpaceMissionPlayerUI& row, SpaceMissionPlayerData& data, bool startAnim) override;
};

/// The footer at `at` in `parent` (by default at its bottom), rows for `rows` participants at first.
SkyRaceFooterUI& BuildSkyRaceFooter(engine::Context& context, engine::Transform& parent, std::size_t rows = 10,
                                    const kit::Placement& at = {{0.5f, 0}, {0, 165}, kRaceFooterSize});

}  // namespace game
