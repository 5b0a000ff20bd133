/*
 * Plays one hammer blow as a timed routine. PlayHammerAttack stores the target and starts
 * IEAttack, which grows the figure in, swings it, then shows the wave, tells the board of the
 * impact and sets off the shaker, before the object hides and destroys itself. A missing figure,
 * wave, board or shaker skips its own step and leaves the timing as it is.
 */
#include "game/board/booster_hammer_control.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/object_shaker.h"
#include "game/core/data_manager.h"

namespace game {

void BoosterHammerControl::PlayHammerAttack(Iron* target) {
  ironSelect = target;
  if (engine::GameObject* wave = shockWaveFX.get()) wave->SetActive(false);
  StartRoutine(IEAttack());
}

engine::Routine BoosterHammerControl::IEAttack() {
  co_await engine::EndOfFrame{};
  if (engine::SkeletonAnimation* figure = hammerSkeleton.get()) {
    engine::Transform& tf = figure->transform();
    const engine::Vec3 scale = tf.localScale();
    // The size is read before it is zeroed, so the tween ends at whatever size the figure had.
    tf.SetLocalScale({0, 0, 0});
    figure->gameObject().SetActive(true);
    engine::DOScale(tf, scale, kGrow);
  }
  // Runs alongside the growth, which takes 0.4 s, so the figure stands full size for about 0.1 s
  // before the swing.
  co_await engine::WaitSeconds{kBeforeSwing};
  if (engine::SkeletonAnimation* figure = hammerSkeleton.get()) {
    figure->player().state.ClearTrack(0);
    figure->player().state.AddAnimation(0, "Hammer", false, 0);
  }
  co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{kSwing};

  // Without a wave object the blow lands at this object's own position.
  engine::Vec3 impact = transform().position();
  if (engine::GameObject* wave = shockWaveFX.get()) {
    wave->SetActive(true);
    impact = wave->transform().position();
  }
  const SaveData* data = DataManager::LiveData();
  if (data && data->isSoundOn)
    if (auto* audio = context().GetSubsystem<engine::Audio>()) audio->PlayOneShot(hammerSound);
  if (GamePlay* board = GamePlay::instance.get()) board->OnBoosterStateChanged.Invoke(BoosterChange::HammerImpact);
  if (ObjectShaker* shaker = ObjectShaker::Instance.get()) shaker->Explosion(impact.x, impact.y, ironSelect.get());
  co_await engine::WaitSeconds{kAfterImpact};
  gameObject().SetActive(false);
  context().Destroy(gameObject(), kLinger);
}

}  // namespace game
