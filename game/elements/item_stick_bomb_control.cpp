/*
 * Runs a bomb that rides on a plate as a variant of the free bomb. InintBomb parents it to its
 * plate and starts it; from then on the overrides add the plate's state to the base class's
 * counting, explosion and revive. The count is held once the plate is out of play, the blast also
 * breaks screw ropes across the level, and a revive leaves the bomb on its plate.
 */
#include "game/elements/item_stick_bomb_control.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_renderer.h"
#include "engine/util/log.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/board/zidud.h"
#include "game/elements/zidud_rope_item_control.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// A zero scale on the plate would make the division in InintBomb infinite or NaN, so 1 stands in
// for it.
float Safe(float scale) { return scale != 0 ? scale : 1; }

}  // namespace

void ItemStickBombControl::InintBomb(const StickyBombModel& record, Level* level) {
  stickyBombModel = record;
  if (!level || record.i < 0 || static_cast<std::size_t>(record.i) >= level->irons.size() ||
      !level->irons[static_cast<std::size_t>(record.i)]) {
    engine::log::Warning("stickyBombModels: plate {} is not on the step; the bomb stays hidden", record.i);
    gameObject().SetActive(false);
    return;
  }
  Iron& plate = *level->irons[static_cast<std::size_t>(record.i)];
  ironAttack = &plate;
  const engine::Vec3 own = transform().lossyScale();
  // Both world scales are read before parenting. Dividing them keeps the bomb's size on a scaled
  // plate: own 1 on a plate of 0.5 gives a local scale of 2.
  const engine::Vec3 carrier = plate.transform().lossyScale();
  transform().SetParent(&plate.transform(), true);
  transform().SetLocalScale({own.x / Safe(carrier.x), own.y / Safe(carrier.y), 1});
  transform().SetLocalPosition(record.position.ToVec3());
  transform().SetLocalRotation(record.rotation.z);
  gameObject().SetActive(true);
  // The full count has to be in place before ResetData, which starts the jump-in and resets the
  // running count.
  SetTimeData(static_cast<float>(record.v));
  ResetData();
}

// A plate is in play while it is active and either solid or still held by a screw. Failing that,
// being above the fall zone is enough, even for an inactive plate; with no plate, or no zone to
// compare with, the answer is false.
bool ItemStickBombControl::IsIronActive() const {
  const Iron* plate = ironAttack.get();
  if (!plate) return false;
  const bool active = plate->gameObject().activeInHierarchy();
  if (!plate->isTrigger && active) return true;
  for (const Zidud_Hole& link : plate->screws_holes)
    if (link.hasZidud && active) return true;
  const RangeCheckIron* zone = RangeCheckIron::Instance();
  return zone && plate->transform().position().y > zone->transform().position().y;
}

bool ItemStickBombControl::CountHeld() const { return ItemBoomController::CountHeld() || !IsIronActive(); }

void ItemStickBombControl::OnMoveItem(std::int32_t numbMove, std::int32_t numbCount) {
  // A plate out of play keeps the count it had when it left.
  if (!gameObject().activeInHierarchy() || !IsIronActive()) return;
  ItemBoomController::OnMoveItem(numbMove, numbCount);
}

// The passed time is dropped; StartExplosion uses timeDeath instead.
void ItemStickBombControl::Explosion(float) { StartExplosion(); }

void ItemStickBombControl::StartExplosion() {
  if (UIManager* shell = UIManager::instance.get())
    if (FormGame* screen = shell->formGame.get()) screen->PauseGame();
  // The base version must be named here: a plain virtual call would land in the override above and
  // recurse without end.
  ItemBoomController::Explosion(timeDeath);
}

void ItemStickBombControl::OnBlast() {
  // Every screw rope on the board snaps, near or far; the revive's undo ties them all again.
  const Level* level = Level::Instance.get();
  if (!level) return;
  for (const auto& ref : level->holes) {
    // Holes that are gone, empty or hold a screw without a rope are passed over.
    const Hole* hole = ref.get();
    Zidud* screw = hole && hole->hasZidud ? hole->zidud.get() : nullptr;
    if (ZidudRopeItemControl* rope = screw ? ZidudRopeItemControl::Of(*screw) : nullptr)
      rope->BreakRope(ZidudRopeItemControl::kBreakDestroyDelay);
  }
}

void ItemStickBombControl::OpenLossPopup() {
  UIManager* shell = UIManager::instance.get();
  if (FormGame* screen = shell ? shell->formGame.get() : nullptr) screen->OpenPopupLoseBoom(gameObject(), bombType, true);
}

void ItemStickBombControl::Revive() {
  // It stays where it rides on its plate: no return to where it first stood.
  std::optional<ItemBoomUndo> firstPlace = std::move(itemBoomRevive);
  // Moving from an optional leaves it engaged, so it is emptied explicitly for the base revive to
  // find no place to return to. The saved place is put back afterwards.
  itemBoomRevive.reset();
  ItemBoomController::Revive();
  itemBoomRevive = std::move(firstPlace);
  isWaring = false;
}

// World rotation is set anew each frame, since the label inherits the plate's turning.
void ItemStickBombControl::Update() {
  // The count stays upright while the plate turns.
  if (engine::TextRenderer* label = txtTimeCowDow.get()) label->transform().SetRotation(0);
  ItemBoomController::Update();
}

}  // namespace game
