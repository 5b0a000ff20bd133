#include "game/ui/block_input_control.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

namespace game {

bool BlockInputControl::CheckUnBlock() const {
  const engine::Transform* popups = popupCheckTrans.get();
  if (!popups) return true;
  for (const engine::Transform* child : popups->children()) {
    if (!child->gameObject().activeSelf()) continue;
    engine::log::Info("Child {} is active.", child->gameObject().name());
    return false;
  }
  return true;
}

// Hiding the object stops the routine, so each raise counts its own 3 s.
void BlockInputControl::OnEnable() { StartRoutine(IELift()); }

engine::Routine BlockInputControl::IELift() {
  co_await engine::WaitSeconds{kLiftSeconds};
  gameObject().SetActive(false);
}

}  // namespace game
