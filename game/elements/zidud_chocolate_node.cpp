/*
 * Covers one screw with a node that locks it, points a guide line at a possible target, and later
 * breaks and hides itself. OnInit and ShowLine set the node up, the two CheckRemove methods only
 * answer whether it should break, and BreakLock does the breaking. isBreak decides whether those
 * tests and Undo do anything. The delayed hide has the node as its tween target, which is how Undo
 * can cancel it.
 */
#include "game/elements/zidud_chocolate_node.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/elements/element_targets.h"
#include "game/elements/hole_lock_move_line.h"

namespace game {
namespace {

// The break animation lasts 0.3 s, so the faded picture stands still for about 0.7 s before the
// node is hidden.
constexpr float kHideDelay = 1;
constexpr float kAnimTime = 0.3f;

// Compares screws only and does not look at hasZidud. The null test matters: without it a null
// screw would match a link that holds none.
bool Links(const Iron& plate, const Zidud* screw) {
  return screw && std::any_of(plate.screws_holes.begin(), plate.screws_holes.end(),
                              [screw](const Zidud_Hole& l) { return l.zidud.get() == screw; });
}

}  // namespace

void ZidudChocolateNode::PlayClose() {
  if (auto* picture = skeltonLock.get()) {
    picture->color = engine::Color::White();
    picture->transform().SetLocalScale({0.2f, 0.2f, 1});
    engine::DOScale(picture->transform(), 1, kAnimTime);
  }
}

void ZidudChocolateNode::OnInit(Zidud& screw) {
  listPrevHole = {screw.hole};
  attackZidud = &screw;
  screw.zidudLockChocolate = true;
  transform().SetPosition(screw.transform().position());
  // One above the screw's head, so a head at order 12 puts the chocolate at 13.
  if (auto* picture = skeltonLock.get())
    picture->sortingOrder = (screw.spriteZidud ? screw.spriteZidud->sortingOrder : screw.sortingOrder) + 1;
  ShowLine(false);
  PlayClose();
}

void ZidudChocolateNode::ShowLine(bool undo) {
  HoleLockMoveLine::HideAll(lineMove);
  if (undo) return HoleLockMoveLine::ShowToTargets(lineMove, transform(), listTargetHole);
  // Cleared before the early returns, so a node with no screw, level or candidate ends up without
  // a target and not with a stale one.
  listTargetHole.clear();
  const Zidud* held = attackZidud.get();
  const Level* level = Level::Instance.get();
  if (!held || !level) return;
  const std::vector<Hole*> candidates =
      TargetCandidates(PlatesPinnedBy(*level, *held), *held, TargetSeeker::Chocolate);
  if (candidates.empty()) return;
  listTargetHole.emplace_back(candidates.front());
  HoleLockMoveLine::ShowToTargets(lineMove, transform(), listTargetHole);
}

void ZidudChocolateNode::RemoveTarget() {
  listTargetHole.clear();
  HoleLockMoveLine::HideAll(lineMove);
}

void ZidudChocolateNode::BreakLock() {
  isBreak = true;
  if (auto* picture = skeltonLock.get()) {
    // Stops a closing animation that may still be running, as it would pull the scale towards 1
    // against the break's 1.3.
    context().tweens().KillTarget(picture->transform());
    engine::DOScale(picture->transform(), 1.3f, kAnimTime);
    picture->color = engine::Color::White().WithAlpha(0.5f);
  }
  if (Zidud* held = attackZidud.get()) held->zidudLockChocolate = false;
  // Only the line goes. listTargetHole is kept, so Undo can draw the same target again.
  HoleLockMoveLine::HideAll(lineMove);
  engine::Ref<ZidudChocolateNode> self = this;
  context()
      .tweens()
      .DelayedCall(kHideDelay,
                   [self] {
                     if (ZidudChocolateNode* node = self.get()) node->gameObject().SetActive(false);
                   })
      .SetTarget(*this);
}

bool ZidudChocolateNode::CheckRemoveZidud(const Zidud& screw) const {
  if (isBreak) return false;
  const Zidud* held = attackZidud.get();
  if (!held) return false;
  // The node's own screw is settled before the level is needed; other screws count only through a
  // shared plate.
  if (held == &screw) return true;
  const Level* level = Level::Instance.get();
  return level && SharePlate(*level, screw, *held);
}

bool ZidudChocolateNode::CheckRemoveIron(const Iron& plate) const {
  if (isBreak || listTargetHole.empty()) return false;
  const Hole* target = listTargetHole.front().get();
  return target && Links(plate, attackZidud.get()) && Links(plate, target->zidud.get());
}

// A node whose isBreak is still set is left alone, so the flag must be lowered before this call
// for the node to return.
void ZidudChocolateNode::Undo() {
  if (isBreak) return;
  // An undo that comes before the hide cancels it: the node is back as it was.
  context().tweens().KillTarget(*this);
  gameObject().SetActive(true);
  PlayClose();
  if (Zidud* held = attackZidud.get()) held->zidudLockChocolate = true;
  if (listTargetHole.empty()) HoleLockMoveLine::HideAll(lineMove);
  else ShowLine(true);
}

}  // namespace game
