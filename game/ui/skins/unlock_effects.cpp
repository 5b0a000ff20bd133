/*
 * Switches a set of effect objects on and schedules one delayed call that switches the same set
 * off.
 */
#include "game/ui/skins/unlock_effects.h"

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace game {
namespace {

constexpr float kEffectSeconds = 4;

void Show(const std::vector<engine::Ref<engine::GameObject>>& effects, bool shown) {
  for (const auto& effect : effects)
    if (engine::GameObject* object = effect.get()) object->SetActive(shown);
}

}  // namespace

void ShowUnlockEffects(engine::Component& owner, const std::vector<engine::Ref<engine::GameObject>>& effects) {
  Show(effects, true);
  // The lambda holds its own copy of the references, so the caller's vector may change before it
  // runs.
  owner.context().tweens().DelayedCall(owner, kEffectSeconds, [effects] { Show(effects, false); });
}

}  // namespace game
