#pragma once
// Ziv Arev's end popup: the player's place once the race is over. Closing it
// starts the next season, unless the player finished in a prize place and
// the board stays open for the claim.

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class PopupSkyRaceLose final : public SingletonComponent<PopupSkyRaceLose> {
 public:
  engine::Ref<engine::UiText> lblDes;

  void OnEnable() override;
  void CloseAction();

 private:
  engine::Routine Shown();
};

/// The end popup's content on a popup root.
PopupSkyRaceLose& BuildPopupSkyRaceLose(engine::Context& context, engine::GameObject& root);

}  // namespace game
