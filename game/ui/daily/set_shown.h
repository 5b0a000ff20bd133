#pragma once
// Shows or hides an optional view object of the daily popups.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game::daily {

inline void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace game::daily
