/*
 * Creates a hammer copy for each use, pops it in from zero size and hands over to the copy's
 * aiming component once the pop ends. PutAwayHammer withdraws a copy that is still out and does
 * nothing when there is none.
 */
#include "game/board/booster_hammer_manager.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/board/booster_hammer_move_control.h"

namespace game {

void BoosterHammerManager::ShowBoosterHammer() {
  engine::GameObject& hammer = context().Instantiate(hammerObj);
  obj_hammer = &hammer;
  engine::Transform& tf = hammer.transform();
  tf.SetPosition(hammerPosition);
  tf.SetLocalRotation(hammerRotation);
  tf.SetLocalScale({0, 0, 0});
  hammer.SetActive(true);
  // The pop lasts 0.1 + 0.25 + 0.1 + 0.05 = 0.5 s and the hammer can be put away meanwhile, so the
  // callback checks through a Ref that it still exists and is active before aiming starts.
  engine::Ref<engine::GameObject> ref = &hammer;
  engine::Sequence pop = context().tweens().CreateSequence();
  pop.AppendInterval(kPopDelay)
      .Append(engine::DOScale(tf, 1.05f, 0.25f))
      .Append(engine::DOScale(tf, 0.95f, 0.1f))
      .Append(engine::DOScale(tf, 1.f, 0.05f))
      .AppendCallback([ref] {
        engine::GameObject* shown = ref.get();
        if (!shown || !shown->activeInHierarchy()) return;
        if (auto* aim = shown->GetComponent<BoosterHammerMoveControl>()) aim->ShowHighlightHammer();
      });
  pop.SetTarget(tf);
}

void BoosterHammerManager::PutAwayHammer() {
  engine::GameObject* hammer = obj_hammer.get();
  if (!hammer) return;
  hammer->SetActive(false);
  // Ending the aim also clears the board's blockPlay and takes the marks off the plates.
  if (auto* aim = hammer->GetComponent<BoosterHammerMoveControl>()) {
    aim->moveHammer = false;
    aim->OffHighlightIron();
  }
  context().Destroy(*hammer);
  obj_hammer.reset();
}

}  // namespace game
