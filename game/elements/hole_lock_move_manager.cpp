/*
 * Creates one moving lock for each usable record and keeps them in a list that the rechecks, the
 * tutorial hook and Clear all walk. The board's removal events reach the locks through this
 * manager. References in the list are tested before use, as a lock may have gone in the meantime.
 */
#include "game/elements/hole_lock_move_manager.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/hole_lock_move.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/level/level_item_manager.h"

namespace game {

void HoleLockMoveManager::ShowListHoleLockMove(const std::vector<HoleLockMoveModel>& records, Level& level) {
  // When the level does not allow this item, the tutorial check at the end is skipped as well.
  if (!LevelItemManager::Exists() || !LevelItemManager::instance->CheckLevelItem(LevelType::LockMove)) return;
  for (const HoleLockMoveModel& record : records) {
    const Hole* hole = level.HoleAt(record.i);
    Zidud* screw = hole ? hole->zidud.get() : nullptr;
    // A record whose index has no hole, or whose hole holds no screw, makes no lock.
    if (!screw) continue;
    engine::GameObject& made = context().Instantiate(lockTemplate, &transform());
    made.SetActive(true);
    auto* lock = made.GetComponent<HoleLockMove>();
    if (!lock) continue;
    lock->OnInit(*screw);
    listHoleMove.emplace_back(lock);
  }
  if (TutorialItemInGameControl* tutorials = TutorialItemInGameControl::instance.get()) tutorials->CheckItemTutHoleLock();
}

void HoleLockMoveManager::OnEnable() {
  // The hook captures nothing and looks the manager up when called, so it does not depend on this
  // object staying alive. No value means there is no manager; an empty list means it has no locks.
  ElementTutorialSeams::Of(context()).movingLocks = []() -> std::optional<ElementTutorialSeams::Objects> {
    const HoleLockMoveManager* manager = instance.get();
    if (!manager) return std::nullopt;
    ElementTutorialSeams::Objects locks;
    for (const auto& ref : manager->listHoleMove)
      if (HoleLockMove* lock = ref.get()) locks.emplace_back(&lock->gameObject());
    return locks;
  };
}

void HoleLockMoveManager::Start() {
  // The board is read only here, so it has to be set before Start for the locks to hear removals.
  GamePlay* play = board.get();
  if (!play) return;
  play->OnZidudRemoved.Add(this, [this](Zidud& screw) { RecheckAffterDeleteZidud(screw); });
  play->OnIronRemoved.Add(this, [this](Iron& plate) { RecheckAffterDeleteIron(plate); });
}

void HoleLockMoveManager::RecheckAffterDeleteZidud(Zidud& screw) {
  for (const auto& ref : listHoleMove)
    if (HoleLockMove* lock = ref.get()) lock->RecheckAffterDeleteZidud(screw);
}

void HoleLockMoveManager::RecheckAffterDeleteIron(Iron& plate) {
  for (const auto& ref : listHoleMove)
    if (HoleLockMove* lock = ref.get()) lock->RecheckAffterDeleteIron(plate);
}

void HoleLockMoveManager::Clear() {
  for (const auto& ref : listHoleMove) {
    HoleLockMove* lock = ref.get();
    if (!lock) continue;
    // The screw's flag is cleared while the lock still knows which screw it holds; otherwise the
    // screw would stay marked after the lock is gone.
    if (Zidud* held = lock->attackZidud.get()) held->zidudLockMove = false;
    lock->gameObject().SetActive(false);
    context().Destroy(lock->gameObject());
  }
  listHoleMove.clear();
}

}  // namespace game
