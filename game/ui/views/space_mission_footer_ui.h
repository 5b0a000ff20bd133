#pragma once
// Dozur Evezori's footer in the level: the stage's title and planet, a join
// panel while the player has not joined (joining here starts the stage's race
// at once), else the stage's participants.

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/views/race_footer_ui.h"

namespace game {

class SpaceMissionFooterUI final : public RaceFooterUI {
 public:
  static constexpr const char* kTitleText = "DOZUR EVEZORI {0}";
  std::vector<engine::Ref<engine::UiText>> lblSeasonName;
  engine::Ref<engine::UiText> lblPlanet;

  bool RaceLoaded() override;

 protected:
  bool RaceActive() override;
  std::vector<SpaceMissionPlayerData>* Rows() override;
  EventStatus* SeasonStatus() override;
  void StartRace() override;
  void RestartAndSave() override;
  void FillRow(SpaceMissionPlayerUI& row, SpaceMissionPlayerData& data, bool startAnim) override;
  void ShowTitles() override;
};

/// The footer at `placement` in `parent`, rows for `rows` participants at first.
SpaceMissionFooterUI& BuildSpaceMissionFooter(engine::Context& context, engine::Transform& parent,
                                              const kit::Placement& placement, std::size_t rows = 5);

}  // namespace game
