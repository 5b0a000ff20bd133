/*
 * Runs a door on a screw that opens and closes in turn as neighbouring screws move, and breaks
 * once no other screw helps to hold its plates. OnInit waits a moment, then either drops a door
 * with no plate over its hole or starts listening to the board's moves. A move on a shared plate
 * leads to Decide, which breaks or toggles the door. The hole keeps the lasting state and isOpen
 * mirrors it. The hole is reached through the screw each time, so the delayed steps check for it
 * again.
 */
#include "game/elements/zidud_lock_on_off.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/core/sound_service.h"
#include "game/elements/element_looks.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// A link counts only while hasZidud is set; one that merely still names the screw does not pin the
// plate.
bool Pins(const Iron& plate, const Zidud& screw) {
  return std::any_of(plate.screws_holes.begin(), plate.screws_holes.end(),
                     [&](const Zidud_Hole& link) { return link.hasZidud && link.zidud.get() == &screw; });
}

int Held(const Iron& plate) {
  return static_cast<int>(std::count_if(plate.screws_holes.begin(), plate.screws_holes.end(),
                                        [](const Zidud_Hole& link) { return link.hasZidud; }));
}

// Without a physics subsystem the answer is false, and OnInit then treats the door as uncovered.
// The plate mask comes from the running board, or from the default when there is none.
bool PlateOver(engine::Context& ctx, const Hole& hole) {
  auto* physics = ctx.GetSubsystem<engine::Physics2D>();
  if (!physics) return false;
  const std::uint32_t mask = GamePlay::instance ? GamePlay::instance->ironLayerMask : board_physics::kPlateLayerMask;
  return !physics->OverlapPointAll(hole.transform().position().xy(), {mask, true}).empty();
}

}  // namespace

Hole* ZidudLockOnOff::DoorHole() const {
  const Zidud* screw = zidud.get();
  return screw ? screw->hole.get() : nullptr;
}

void ZidudLockOnOff::Show(bool shown) {
  if (auto* figure = skeltonLock.get()) figure->gameObject().SetActive(shown);
}

void ZidudLockOnOff::OnInit(Hole& hole, Zidud& screw) {
  zidud = &screw;
  Show(hole.hasLockDoor);
  // Runs before the test for a door, so a restart on a hole without one also drops the earlier
  // subscription.
  DisableLock();
  if (!hole.hasLockDoor) return;
  ClearStates(skeltonLock.get());
  context()
      .tweens()
      .DelayedCall(kStartDelay,
                   [this] {
                     Hole* h = DoorHole();
                     if (!h) return;
                     if (!PlateOver(context(), *h)) {
                       // The flag is lowered at once and the picture follows later. Counted from
                       // OnInit, the break animation starts at 0.2 + 0.25 = 0.45 s and the figure
                       // is hidden at 1.25 s.
                       h->hasLockDoor = false;
                       context()
                           .tweens()
                           .DelayedCall(kUncoveredBreakDelay,
                                        [this] {
                                          QueueState(skeltonLock.get(), animBreak, false);
                                          Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
                                          context().tweens().DelayedCall(kUncoveredHideDelay, [this] { Show(false); }).SetTarget(*this);
                                        })
                           .SetTarget(*this);
                       return;
                     }
                     // The hole's value wins over whatever isOpen held before, so a restarted door
                     // shows the state stored there.
                     isOpen = h->lockDoorOn;
                     CheckPlayAnim();
                     if (const Zidud* screw = zidud.get()) CheckSortingUI(*screw);
                     StartRoutine(IERegisterData([this] {
                       // Removing first leaves a single subscription. With two, one move would
                       // toggle the door twice and leave it as it was.
                       DisableLock();
                       if (GamePlay* board = GamePlay::instance.get())
                         board->OnChanceZidudDelegate.Add(this, [this](Zidud& moving) { OnChangeZidudOnHole(moving); });
                     }));
                   })
      .SetTarget(*this);
}

void ZidudLockOnOff::DisableLock() {
  if (GamePlay* board = GamePlay::instance.get()) board->OnChanceZidudDelegate.RemoveAll(this);
}

// With no current level the list is empty, which SharedPlateLeft reads as no shared plate.
std::vector<Iron*> ZidudLockOnOff::PinnedBy(const Zidud& screw) const {
  std::vector<Iron*> plates;
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  if (!level) return plates;
  for (const auto& ref : level->irons)
    if (Iron* plate = ref.get(); plate && Pins(*plate, screw)) plates.push_back(plate);
  return plates;
}

bool ZidudLockOnOff::SharedPlateLeft() const {
  const Zidud* own = zidud.get();
  if (!own) return false;
  const std::vector<Iron*> plates = PinnedBy(*own);
  // This screw pins each plate in the list, so a count is at least 1 and anything else means a
  // second screw helps. Plates held by 1 and 3 screws give true; 1 and 1, or no plates at all,
  // give false.
  return std::any_of(plates.begin(), plates.end(), [](const Iron* p) { return Held(*p) != 1; });
}

void ZidudLockOnOff::OnChangeZidudOnHole(Zidud& moving) {
  const Hole* h = DoorHole();
  const Zidud* own = zidud.get();
  if (!h || !h->hasLockDoor || !own) return;
  const std::vector<Iron*> moved = PinnedBy(moving);
  // Sharing is judged now, from the plates the moving screw pins at this call. Decide counts the
  // links again 0.3 s later, so it works with the board as it stands then.
  const bool shared = std::any_of(moved.begin(), moved.end(), [own](const Iron* p) { return Pins(*p, *own); });
  if (shared) context().tweens().DelayedCall(kDecisionDelay, [this] { Decide(); }).SetTarget(*this);
}

void ZidudLockOnOff::Decide() {
  Hole* h = DoorHole();
  if (!h) return;
  // The break is tested before the toggle, so a door whose screw is the last one on its plates
  // does not change state first.
  if (!SharedPlateLeft()) return Break(kHideDelay);
  isOpen = !isOpen;
  // Written back to the hole because OnInit reads the state from there.
  h->lockDoorOn = isOpen;
  CheckPlayAnim();
  Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
}

void ZidudLockOnOff::CheckZidudLock() {
  context()
      .tweens()
      .DelayedCall(kBreakTestDelay,
                   [this] {
                     // Unlike Decide, this can only break the door; when a plate is still shared,
                     // the open or closed state stays as it is.
                     if (!SharedPlateLeft()) Break(kHideDelay);
                   })
      .SetTarget(*this);
}

void ZidudLockOnOff::Break(float hideAfter) {
  // Lowered before the animation, so moves made while the door is still visible are ignored by
  // OnChangeZidudOnHole.
  if (Hole* h = DoorHole()) h->hasLockDoor = false;
  QueueState(skeltonLock.get(), animBreak, false);
  Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
  context().tweens().DelayedCall(hideAfter, [this] { Show(false); }).SetTarget(*this);
}

void ZidudLockOnOff::CheckSortingUI(const Zidud& screw) {
  engine::SkeletonAnimation* figure = skeltonLock.get();
  const engine::SpriteRenderer* head = screw.spriteZidud.get();
  // One above the head: a head at order 7 puts the door at 8.
  if (figure && head) figure->sortingOrder = head->sortingOrder + 1;
}

void ZidudLockOnOff::CheckPlayAnim() { QueueState(skeltonLock.get(), isOpen ? animOpen : animClose, true); }

}  // namespace game
