#include "game/ui/views/cut_out.h"

#include "engine/core/game_object.h"
#include "engine/ui/mask.h"

namespace game {

void CutOut::Awake() {
  material = material ? material->Clone() : std::make_shared<engine::Material>("CutOut");
  material->SetFloat("_StencilComp", kStencilNotEqual);
  // Our masks have no stencil: the nearest one above is turned into an inverse mask.
  for (engine::Transform* up = transform().parent(); up; up = up->parent())
    if (auto* mask = up->gameObject().GetComponent<engine::Mask>()) {
      mask->inverse = true;
      break;
    }
}

}  // namespace game
