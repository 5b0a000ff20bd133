#pragma once
// Ziv Arev's invitation: the race's goal, a countdown to the join deadline,
// and the join button that opens the board on the joining season.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class PopupSkyRaceStart final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<engine::UiText> lblDes;

  void OnEnable() override;
  /// The join button: the season is joining (the board starts the race and saves), the board opens.
  void StartEvent();
  void ClosePopup();

 private:
  engine::Routine Shown();
};

/// The invitation's content on a popup root.
PopupSkyRaceStart& BuildPopupSkyRaceStart(engine::Context& context, engine::GameObject& root);

}  // namespace game
