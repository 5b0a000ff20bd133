#pragma once
// A panel with a fast-join button for a race or a tournament against other
// players. Nothing in the game shows it or starts its routines.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class PanelFastJoinEvent final : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> cgPanel;
  std::string sprTournament, sprRace;
  engine::Ref<engine::Button> btFastJoin;
  engine::Ref<engine::UiImage> imgEvent;
  engine::Ref<engine::UiText> txtEventName;

  void ShowPanelFastJoin();
  void HidePanelFastJoin();
  bool CanJoinTournament() const { return false; }
  bool CanJoinRace() const { return false; }
  /// Waits for the race to start, gives the rivals their pictures and says the player joined.
  engine::Routine SetupJoinRace();
  /// The same for the tournament.
  engine::Routine SetupJoinTour();

 private:
  engine::Routine SetupJoin(bool race);
};

}  // namespace game
