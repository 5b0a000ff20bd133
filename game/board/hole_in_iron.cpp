/*
 * Adjusts a plate-hole sprite's parent, draw order, scale and rotation, and hides it on release.
 */
#include "game/board/hole_in_iron.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void HoleInIron::SetParent(engine::Transform& parent) { transform().SetParent(&parent, true); }

void HoleInIron::SetOrderInLayer(int order) {
  if (auto* s = spriteRenderer.get()) s->sortingOrder = order;
}

void HoleInIron::SetScale(float x, float y) { transform().SetLocalScale({x, y, 1}); }

void HoleInIron::SetRotation() { transform().SetLocalRotation(0); }

// Parent, scale and order are kept, so the next user must set its own.
void HoleInIron::DespamObj() { gameObject().SetActive(false); }

}  // namespace game
