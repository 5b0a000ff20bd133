/*
 * Decides which element tutorial a freshly built step presents. LevelManager's OnStepAdopted leads
 * through StartStepTutorials to CheckTutorial, which stores the level and its pooled objects and
 * then runs the checks until one succeeds. A successful check collects the matching objects, hands
 * them to the popup and calls Finish, which records the kind and saves. The checks share the
 * level, poolAllItem and checkTut members, and checkTut also holds back the later checks made by
 * other managers.
 */
#include "game/elements/tutorial_item_in_game_control.h"

#include <utility>

#include "engine/core/context.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/elements/popup_tutorial_item_ui.h"
#include "game/elements/tutorial.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr std::int32_t Kind(LevelType type) { return static_cast<std::int32_t>(type); }

bool IsKeyScrew(PoolType kind) { return kind >= PoolType::ZidudKeyYellow && kind <= PoolType::ZidudKeyRed; }

// Lock kinds form two runs of PoolType, tested separately. Like IsKeyScrew, this rests on the
// order of the enumerators: one inserted inside a run counts as a lock from then on.
bool IsLockScrew(PoolType kind) {
  return (kind >= PoolType::ZidudLockYellow && kind <= PoolType::ZidudLock2HoleRed) ||
         (kind >= PoolType::ZidudLockYellowKeyBlue && kind <= PoolType::ZidudLock2HoleRedKeyBlue);
}

}  // namespace

// Null when there is no manager or no loaded model. CheckTutorial rules both out before it runs
// the schedule, so the checks reached only from there use the result untested; those that other
// managers can reach test it themselves.
ItemTutorialSaveModel* TutorialItemInGameControl::DoneRecord() {
  ItemTutorialManager* manager = ItemTutorialManager::instance.get();
  return manager && manager->itemTutorialModel ? &*manager->itemTutorialModel : nullptr;
}

PopupTutorialItemUI& TutorialItemInGameControl::GetPopupTutorialItemUI() {
  // Once the held popup is gone the reference no longer resolves, and the next call makes a new
  // one.
  if (PopupTutorialItemUI* held = _popupTutorialItemUI.get()) return *held;
  engine::GameObject& made = context().Instantiate(kPopupResource, popupTrans.get());
  _popupTutorialItemUI = made.GetComponent<PopupTutorialItemUI>();
  return *_popupTutorialItemUI;
}

// Needs a manager with a loaded model. Its callers meet this by having obtained a DoneRecord
// first, and they call it right after the popup has been given its objects.
void TutorialItemInGameControl::Finish(std::int32_t kind) {
  ItemTutorialManager& manager = *ItemTutorialManager::instance;
  manager.itemTutorialModel->Add(kind);
  manager.SaveData();
}

void TutorialItemInGameControl::OnEnable() {
  if (LevelManager* manager = levelManager.get())
    manager->OnStepAdopted.Set(this, [this](Level& level, bool tutorials) {
      if (tutorials) StartStepTutorials(level);
    });
}

void TutorialItemInGameControl::StartStepTutorials(Level& level) {
  const LevelManager* manager = levelManager.get();
  if (const Tutorial* firstLevel = manager ? manager->tutorial_level1.get() : nullptr)
    ShowFirstLevelTutorial(*firstLevel, level);
  // Step 1 of a level past the first twenty introduces the elements the player has not met.
  const SaveData* data = DataManager::LiveData();
  // The comparison is strict: a level equal to kElementTutorialsAbove does not run the schedule.
  if (data && !data->isNextLevel && data->level > LevelManager::kElementTutorialsAbove) CheckTutorial(level);
}

// Without a builder the pooled list is empty: the checks built on ShowPooled then find nothing,
// while those that read the level's screws, holes and ropes still work.
void TutorialItemInGameControl::CheckTutorial(Level& built) {
  const CreateLevelManager* builder = CreateLevelManager::instance.get();
  CheckTutorial(built, builder ? builder->GetPoolActive() : std::vector<engine::Ref<BasePool>>{});
}

void TutorialItemInGameControl::CheckTutorial(Level& built, std::vector<engine::Ref<BasePool>> pooled) {
  const ItemTutorialManager* manager = ItemTutorialManager::instance.get();
  // Leaving here keeps level, poolAllItem and checkTut as the previous run left them.
  if (!manager || !manager->isInit || !manager->listItemTutorialRemote || manager->listItemTutorialRemote->status == 0 ||
      !manager->itemTutorialModel)
    return;
  // The steps take no arguments and read these two members, so both must be set before the loop.
  level = &built;
  poolAllItem = std::move(pooled);
  // The order is the priority. If a step holds both a key and a rope not yet introduced, the key
  // is presented and the rope stays unrecorded, free to be chosen on a later step.
  bool (TutorialItemInGameControl::*const steps[])() = {
      &TutorialItemInGameControl::CheckTutItemKey,         &TutorialItemInGameControl::CheckTutIceZidud,
      &TutorialItemInGameControl::CheckTutLockDropNumb,    &TutorialItemInGameControl::CheckTutItemBoomMove,
      &TutorialItemInGameControl::CheckTutItemBoomTime,    &TutorialItemInGameControl::CheckTutItemLockKey,
      &TutorialItemInGameControl::CheckTutItemZidudSwitch, &TutorialItemInGameControl::CheckTutItemZidudRope,
      &TutorialItemInGameControl::CheckTutItemStickyBombMove, &TutorialItemInGameControl::CheckTutItemStickyBombTime,
  };
  for (auto step : steps) {
    // Each failed step writes false here. By the time the sticky-bomb checks run, eight failures
    // have cleared any value left from an earlier step, so their own test of checkTut lets them
    // through.
    checkTut = (this->*step)();
    if (checkTut) return;
  }
}

TutorialItemInGameControl::Objects TutorialItemInGameControl::Pooled(PoolType kind) const {
  Objects found;
  for (const engine::Ref<BasePool>& item : poolAllItem)
    if (const BasePool* live = item.get(); live && live->GetPoolType() == kind) found.push_back(&live->gameObject());
  return found;
}

// A step whose elements are among the builder's pooled objects.
bool TutorialItemInGameControl::ShowPooled(LevelType type, PoolType pool, Show show) {
  if (DoneRecord()->Has(Kind(type))) return false;
  Objects found = Pooled(pool);
  // Tested before the popup is fetched, so a step without this kind neither creates the popup nor
  // marks the kind as done.
  if (found.empty()) return false;
  (GetPopupTutorialItemUI().*show)(std::move(found));
  Finish(Kind(type));
  return true;
}

bool TutorialItemInGameControl::CheckTutItemKey() {
  return ShowPooled(LevelType::ItemKey, PoolType::Key, &PopupTutorialItemUI::ShowTutItemKey);
}

bool TutorialItemInGameControl::CheckTutIceZidud() {
  return ShowPooled(LevelType::ItemIceZidud, PoolType::IceZidud, &PopupTutorialItemUI::ShowTutItemIceZidud);
}

bool TutorialItemInGameControl::CheckTutLockDropNumb() {
  return ShowPooled(LevelType::ItemLockNumb, PoolType::LockZidudDrop, &PopupTutorialItemUI::ShowTutLockDropNumb);
}

bool TutorialItemInGameControl::CheckTutItemBoomMove() {
  return ShowPooled(LevelType::ItemBomb_Move, PoolType::BoomMove, &PopupTutorialItemUI::ShowTutItemBoomMove);
}

bool TutorialItemInGameControl::CheckTutItemBoomTime() {
  return ShowPooled(LevelType::ItemBomb_Time, PoolType::BoomTime, &PopupTutorialItemUI::ShowTutItemBoomTime);
}

// Key screws are required; lock screws only come with them.
bool TutorialItemInGameControl::CheckTutItemLockKey() {
  if (DoneRecord()->Has(Kind(LevelType::ItemLockKey)) || !level) return false;
  Objects keys, locks;
  for (const engine::Ref<Zidud>& screw : level->screws) {
    const Zidud* live = screw.get();
    if (!live) continue;
    if (IsKeyScrew(live->poolType)) keys.push_back(&live->gameObject());
    if (IsLockScrew(live->poolType)) locks.push_back(&live->gameObject());
  }
  // A step with two lock screws and no key screw ends here unrecorded, so the pair can still be
  // introduced on a later step.
  if (keys.empty()) return false;
  GetPopupTutorialItemUI().ShowTutItemLockKey(std::move(keys), std::move(locks));
  Finish(Kind(LevelType::ItemLockKey));
  return true;
}

bool TutorialItemInGameControl::CheckTutItemZidudSwitch() {
  if (DoneRecord()->Has(Kind(LevelType::ZidudSwitch)) || !level) return false;
  Objects doors;
  // Having a door is enough; whether it is open or closed makes no difference to the choice.
  for (const engine::Ref<Hole>& hole : level->holes)
    if (const Hole* live = hole.get(); live && live->hasLockDoor) doors.push_back(&live->gameObject());
  if (doors.empty()) return false;
  GetPopupTutorialItemUI().ShowTutItemZidudLock(std::move(doors));
  Finish(Kind(LevelType::ZidudSwitch));
  return true;
}

// Both end screws of every rope, in rope order: a screw ending two ropes is highlighted twice.
bool TutorialItemInGameControl::CheckTutItemZidudRope() {
  if (DoneRecord()->Has(Kind(LevelType::ZidudRope)) || !level) return false;
  const auto& screws = level->screws;
  // Turns a rope's screw index into an object, or null when the index is out of range or the screw
  // is gone. The negative test must come before the cast, which would turn -1 into a huge unsigned
  // value. A rope with ends 2 and -1 therefore still contributes screw 2.
  auto screwAt = [&screws](std::int32_t index) -> engine::GameObject* {
    if (index < 0 || static_cast<std::size_t>(index) >= screws.size()) return nullptr;
    const Zidud* live = screws[static_cast<std::size_t>(index)].get();
    return live ? &live->gameObject() : nullptr;
  };
  Objects ends;
  for (const ZidudRopeModel& rope : level->stageLevelModel.zidudRopeModel)
    for (std::int32_t index : {rope.s1, rope.s2})
      if (engine::GameObject* end = screwAt(index)) ends.push_back(end);
  if (ends.empty()) return false;
  GetPopupTutorialItemUI().ShowTutItemZidudRope(std::move(ends));
  Finish(Kind(LevelType::ZidudRope));
  return true;
}

bool TutorialItemInGameControl::CheckTutItemStickyBombMove() { return CheckStickyBomb(true); }

bool TutorialItemInGameControl::CheckTutItemStickyBombTime() { return CheckStickyBomb(false); }

// Serves the schedule as well as direct calls through the two public checks, hence its own null
// test of the record. A direct call reports success through its result alone and leaves checkTut
// unchanged.
bool TutorialItemInGameControl::CheckStickyBomb(bool moving) {
  const LevelType type = moving ? LevelType::StickyBombMove : LevelType::StikcyBombTime;
  ItemTutorialSaveModel* done = DoneRecord();
  if (checkTut || !done || done->Has(Kind(type))) return false;
  const auto& seam = ElementTutorialSeams::Of(context()).stickyBombs;
  const std::optional<std::vector<StickyBombSeen>> bombs = seam ? seam() : std::nullopt;
  // An unset seam and a seam with nothing to report end alike: no popup, and the kind stays open
  // for later.
  if (!bombs) return false;
  Objects found;
  // Comparing against moving makes one test serve both kinds: with moving true only Move bombs
  // pass, with moving false only bombs of another kind do.
  for (const StickyBombSeen& bomb : *bombs)
    if ((bomb.bombType == BoomType::Move) == moving && bomb.object) found.push_back(bomb.object);
  if (found.empty()) return false;
  PopupTutorialItemUI& popup = GetPopupTutorialItemUI();
  if (moving)
    popup.ShowTutItemStickyBomb(std::move(found));
  else
    popup.ShowTutItemStickyTime(std::move(found));
  Finish(Kind(type));
  return true;
}

// A tutorial already presented for this step blocks this one, so two never start over each other.
// Storing the result makes a moving-lock tutorial block the chocolate check in the same way, until
// CheckTutorial runs its steps again.
void TutorialItemInGameControl::CheckItemTutHoleLock() {
  if (!checkTut) checkTut = CheckTutItemLockMove();
}

void TutorialItemInGameControl::CheckItemTutChocolate() {
  if (!checkTut) checkTut = CheckTutItemChocolate();
}

bool TutorialItemInGameControl::CheckTutItemLockMove() {
  ItemTutorialSaveModel* done = DoneRecord();
  // Called outside the schedule, so the manager or its model may not be there yet.
  if (!done || done->Has(Kind(LevelType::LockMove))) return false;
  const auto& seam = ElementTutorialSeams::Of(context()).movingLocks;
  std::optional<Objects> locks = seam ? seam() : std::nullopt;
  if (!locks || locks->empty()) return false;
  GetPopupTutorialItemUI().ShowTutItemLockMove(std::move(*locks));
  Finish(Kind(LevelType::LockMove));
  return true;
}

// Only the first group's nodes are highlighted.
bool TutorialItemInGameControl::CheckTutItemChocolate() {
  ItemTutorialSaveModel* done = DoneRecord();
  if (!done || done->Has(Kind(LevelType::Chocolate))) return false;
  const auto& seam = ElementTutorialSeams::Of(context()).chocolateGroups;
  std::optional<std::vector<Objects>> groups = seam ? seam() : std::nullopt;
  // The emptiness test is what allows front() to be used below.
  if (!groups || groups->empty()) return false;
  GetPopupTutorialItemUI().ShowTutItemChocolate(std::move(groups->front()));
  Finish(Kind(LevelType::Chocolate));
  return true;
}

}  // namespace game
