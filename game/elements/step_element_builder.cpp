/*
 * Hands a step's level records to the scene's element managers and clears those elements when the
 * step ends. Plate ropes, overlays and free bombs each have their own call, while screw ropes,
 * sticky bombs, moving locks and chocolate follow in one routine that spreads them over several
 * frames. Managers are looked up at the moment of use, and a missing one just means that its
 * elements are skipped. Rope and lock records are checked against the root's hole list before a
 * manager gets them.
 */
#include "game/elements/step_element_builder.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/elements/create_rope_asset_controller.h"
#include "game/elements/hole_lock_move_manager.h"
#include "game/elements/iron_overlay_manager.h"
#include "game/elements/item_boom_controller.h"
#include "game/elements/sticky_bomb_manager.h"
#include "game/elements/zidud_chocolate_manager.h"
#include "game/elements/zidud_rope_control.h"
#include "game/level/level_data.h"

namespace game {
namespace {

// Drops records that point outside the root's lists, so an element never reads past them.
template <class R, class Valid>
std::vector<R> Checked(const std::vector<R>& records, const char* what, Valid valid) {
  // The model is const and keeps its own list; the result is a copy in the same order, and a bad
  // record costs only itself.
  std::vector<R> kept;
  for (const R& record : records) {
    if (valid(record)) kept.push_back(record);
    else engine::log::Warning("{}: a record points outside the step's lists; skipped", what);
  }
  return kept;
}

// `tied` turns true only after the whole rope is built; without a rope controller it keeps the
// value the caller gave it. The transform, both bodies and the flag are held by reference across
// the wait, so they must outlive the routine.
engine::Routine TiePlateRope(engine::Transform& parent, engine::Vec3 firstPosition, engine::Vec3 lastPosition,
                             engine::Rigidbody2D& firstPlate, engine::Rigidbody2D& lastPlate, bool& tied) {
  CreateRopeAssetController* ropes = CreateRopeAssetController::Instance();
  if (!ropes) co_return;
  engine::Routine building = ropes->SetUpRope(parent, firstPosition, lastPosition, firstPlate, lastPlate);
  co_await std::move(building);
  tied = true;
}

// The managers are looked up again after each wait: the scene may have gone while the builder,
// which outlives it, runs this.
engine::Routine AfterHandOver(const StageLevelModel& model, Level& root) {
  // Old screw ropes go first, a frame before the new ones are made.
  if (ZidudRopeControl* control = ZidudRopeControl::instance.get()) control->ResetRope();
  co_await engine::EndOfFrame{};

  // Signed, so a negative index is compared as negative. With 5 holes, indexes 0 to 4 pass, while
  // -1 and 5 fail.
  const auto holeCount = static_cast<std::int64_t>(root.holes.size());
  auto holeIn = [holeCount](std::int64_t i) { return i >= 0 && i < holeCount; };
  // Both ends must be real holes: with 5 holes, a rope from 2 to 5 is dropped whole. The filtered
  // list is a local of the coroutine, so it lasts through the waits below.
  auto ropes = Checked(model.zidudRopeModel, "zidudRopeModel",
                       [&](const ZidudRopeModel& r) { return holeIn(r.s1) && holeIn(r.s2); });
  if (!ropes.empty())
    if (ZidudRopeControl* control = ZidudRopeControl::instance.get()) control->SetZidudRopeData(ropes, root);
  co_await engine::EndOfFrame{};
  // A kind that has records gets a second frame before the next kind starts. A step with none of
  // the four kinds waits 4 frames in all, and one with all four waits 8.
  if (!ropes.empty()) co_await engine::EndOfFrame{};
  // A bomb whose plate is not on the step is made hidden, and says so.
  const std::vector<StickyBombModel>& sticky = model.stickyBombModels;
  if (!sticky.empty())
    if (StickyBombManager* bombs = StickyBombManager::instance.get()) bombs->ShowStickyBomb(sticky, root);
  co_await engine::EndOfFrame{};
  if (!sticky.empty()) co_await engine::EndOfFrame{};
  auto locks = Checked(model.holeLockMoveModels, "holeLockMoveModels",
                       [&](const HoleLockMoveModel& r) { return holeIn(r.i); });
  // The count that matters is the one after filtering: if every lock record was dropped, the
  // manager is not called and the extra frame below is saved.
  if (HoleLockMoveManager* manager = HoleLockMoveManager::instance.get(); manager && !locks.empty())
    manager->ShowListHoleLockMove(locks, root);
  co_await engine::EndOfFrame{};
  if (!locks.empty()) co_await engine::EndOfFrame{};
  // Chocolate comes last, and it costs a frame only when the step has some.
  if (!model.zidudChocolateItems.empty()) {
    if (ZidudChocolateManager* manager = ZidudChocolateManager::instance.get())
      manager->ShowListZidudChocolates(model.zidudChocolateItems, root);
    co_await engine::EndOfFrame{};
  }
}

}  // namespace

engine::Routine StepElementBuilder::TiePlates(engine::Transform& parent, engine::Vec3 firstPosition,
                                              engine::Vec3 lastPosition, engine::Rigidbody2D& firstPlate,
                                              engine::Rigidbody2D& lastPlate, bool& tied) {
  return TiePlateRope(parent, firstPosition, lastPosition, firstPlate, lastPlate, tied);
}

void StepElementBuilder::ResetOverlays() {
  if (IronOverlayManager* overlays = IronOverlayManager::Instance()) overlays->ResetData();
}

// `covered` is taken by value and moved on into the model, so a caller that moves its list in pays
// for no copy. These holes become the overlay's excluded ones.
void StepElementBuilder::AddOverlay(Iron& plate, std::vector<engine::Ref<Hole>> covered) {
  IronOverlayManager* overlays = IronOverlayManager::Instance();
  if (!overlays) return;
  IronOvelayModel model;
  model.iron = &plate;
  model.excludeHole = std::move(covered);
  overlays->AddItem(std::move(model));
}

// An object without a bomb controller is left untouched. Otherwise place, scale and life all come
// from the record, and ResetData runs last, when the new life is already set.
void StepElementBuilder::SetUpBomb(BasePool& pooled, const ItemBoomModel& record) {
  auto* bomb = pooled.gameObject().GetComponent<ItemBoomController>();
  if (!bomb) return;
  // The record's rotation is not applied.
  bomb->transform().SetPosition(record.transModel.position.ToVec3());
  bomb->transform().SetLocalScale(record.transModel.localScale.ToVec3());
  bomb->SetTimeAlive(record.valueAlive);
  bomb->ResetData();
}

// `model` and `root` are read again after the waits, so both must live until the routine has
// finished.
engine::Routine StepElementBuilder::BuildAfterHandOver(const StageLevelModel& model, Level& root) {
  return AfterHandOver(model, root);
}

// Each manager is looked up on its own, so a missing one does not keep the others from being
// cleared. Overlays are not part of this: they are emptied through ResetOverlays.
void StepElementBuilder::ClearStep() {
  if (CreateRopeAssetController* ropes = CreateRopeAssetController::Instance()) ropes->CleanRope();
  // Ropes tie this step's screws: they go with it.
  if (ZidudRopeControl* control = ZidudRopeControl::instance.get()) control->ResetRope();
  if (StickyBombManager* bombs = StickyBombManager::instance.get()) bombs->ClearStickyBombs();
  // The step's moving locks and chocolate must not hear the next step's moves.
  if (HoleLockMoveManager* locks = HoleLockMoveManager::instance.get()) locks->Clear();
  if (ZidudChocolateManager* chocolate = ZidudChocolateManager::instance.get()) chocolate->Clear();
}

}  // namespace game
