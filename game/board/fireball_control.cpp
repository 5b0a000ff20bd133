/*
 * Switches a fireball from flight to burst. Enabling shows the ball and hides the burst, so the
 * object starts in flight; Explosion then plays the sound and sparks and ends the object's life.
 */
#include "game/board/fireball_control.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/core/data_manager.h"

namespace game {

void FireballControl::OnEnable() {
  if (engine::GameObject* ball = bulletObj.get()) ball->SetActive(true);
  if (engine::GameObject* burst = explosionObj.get()) burst->SetActive(false);
}

void FireballControl::Explosion() {
  const SaveData* data = DataManager::LiveData();
  // Without loaded save data the burst is silent.
  if (data && data->isSoundOn)
    if (auto* audio = context().GetSubsystem<engine::Audio>()) audio->PlayOneShot(lightingSound);
  if (engine::GameObject* burst = explosionObj.get()) {
    burst->SetActive(true);
    if (auto* sparks = burst->GetComponent<engine::ParticleSystem>()) sparks->Play();
  }
  // The delay keeps the object, and the burst with it, alive while the sparks play.
  context().Destroy(gameObject(), kLifeAfterExplosion);
}

}  // namespace game
