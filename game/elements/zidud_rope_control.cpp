/*
 * Makes ropes from records, hands a rope's end on when its screw moves, and ties broken ropes
 * again on undo. A break starts in the rope item, which calls BreakRope here so that its record is
 * filed in dictBreakRope under the current move count. CheckUndo takes that count's records out
 * again and builds new rope objects from them. SetZidudRopeData has to come first, since MakeRope
 * finds its holes through curLevel.
 */
#include "game/elements/zidud_rope_control.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/board/undo_manager.h"
#include "game/elements/zidud_rope_item_control.h"

namespace game {
namespace {

// A moved screw's rope snaps once the screw has reached its new hole (later under plates).
constexpr float kRopeBreakDelay = 0.25f;
constexpr float kRopeBreakUnderPlatesDelay = 0.35f;

// The order of the ends matters: a rope 2 - 5 and a rope 5 - 2 on one layer are different records.
bool SameRope(const ZidudRopeModel& a, const ZidudRopeModel& b) { return a.s1 == b.s1 && a.s2 == b.s2 && a.l == b.l; }

// Without an undo manager the count is 0, so breaks are all filed under one key.
std::int32_t CurrentCount() { return UndoManager::Ins ? UndoManager::Ins->CurrentCoutMove() : 0; }

Hole* HoleAtIndex(const Level& level, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= level.holes.size()) return nullptr;
  return level.holes[static_cast<std::size_t>(i)].get();
}

}  // namespace

void ZidudRopeControl::Start() {
  if (GamePlay* play = board.get()) {
    play->OnZidudMoved.Add(this, [this](Zidud& from, Zidud& to, bool unpinNow) { PassRope(from, to, unpinNow); });
    play->OnZidudRemoved.Add(this, [](Zidud& screw) {
      if (ZidudRopeItemControl* rope = ZidudRopeItemControl::Of(screw)) rope->BreakRope(ZidudRopeItemControl::kUnscrewDestroyDelay);
    });
  }
  // CheckUndo must run while the count is still that of the move being undone, because BreakRope
  // used that count as its key.
  if (UndoManager* undo = history.get()) undo->OnUndoStarting.Add(this, [this] { CheckUndo(); });
}

void ZidudRopeControl::PassRope(Zidud& from, Zidud& to, bool unpinNow) {
  ZidudRopeItemControl* rope = ZidudRopeItemControl::Of(from);
  GamePlay* play = board.get();
  if (!rope || !play) return;
  // The end changes hands at once and only the snap waits, so the rope stays tied to the new screw
  // for 0.25 s, or 0.35 s under plates.
  rope->PassTo(from, to);
  // A move's effect: an undo snapshot completes it first.
  play->AfterMove(unpinNow ? kRopeBreakDelay : kRopeBreakUnderPlatesDelay,
                  engine::BoundTo(*rope, [rope] { rope->BreakRope(ZidudRopeItemControl::kBreakDestroyDelay); }));
}

void ZidudRopeControl::ResetRope() {
  for (const auto& ref : listRope)
    if (ZidudRopeItemControl* rope = ref.get()) {
      // The end nodes sit under the screws, not under the rope's object, so destroying that object
      // alone would leave them on the board.
      rope->DestroyNodes();
      rope->gameObject().SetActive(false);
      context().Destroy(rope->gameObject());
    }
  listRope.clear();
  dictBreakRope.clear();
}

void ZidudRopeControl::SetZidudRopeData(const std::vector<ZidudRopeModel>& models, Level& level) {
  curLevel = &level;
  for (const ZidudRopeModel& model : models) MakeRope(model);
}

void ZidudRopeControl::MakeRope(const ZidudRopeModel& model) {
  const Level* level = curLevel.get();
  Hole* hole1 = level ? HoleAtIndex(*level, model.s1) : nullptr;
  Hole* hole2 = level ? HoleAtIndex(*level, model.s2) : nullptr;
  if (!hole1 || !hole2) {
    engine::log::Warning("Zidud rope {} - {}: no such hole; skipped", model.s1, model.s2);
    return;
  }
  engine::GameObject& made = context().Instantiate(zidudRopeItemTemp, &transform());
  made.SetActive(true);
  auto* rope = made.GetComponent<ZidudRopeItemControl>();
  if (!rope) return;
  rope->ShowRope(*hole1, *hole2, model.l);
  rope->zidudRopeModel = model;
  listRope.emplace_back(rope);
}

void ZidudRopeControl::BreakRope(const ZidudRopeItemControl& rope) {
  const std::int32_t count = CurrentCount();
  std::vector<ZidudRopeModel>& broken = dictBreakRope[count];
  const auto same = [&](const ZidudRopeModel& m) { return SameRope(m, rope.zidudRopeModel); };
  // A record is kept once per count. Two ropes broken at count 3 give two entries under key 3, and
  // a repeated report of either adds nothing.
  if (std::none_of(broken.begin(), broken.end(), same)) broken.push_back(rope.zidudRopeModel);
  engine::log::Debug("BreakRope: {}", count);
}

void ZidudRopeControl::CheckUndo() {
  const std::int32_t count = CurrentCount();
  engine::log::Debug("CheckUndo: {}", count);
  auto found = dictBreakRope.find(count);
  if (found == dictBreakRope.end()) return;
  std::vector<ZidudRopeModel> restored = std::move(found->second);
  // Taken out before the delay, so a second undo at this count cannot tie the same ropes twice.
  dictBreakRope.erase(found);
  context()
      .tweens()
      .DelayedCall(kRestoreDelay,
                   [this, restored] {
                     // Drops the references to ropes already destroyed before the remade ones are
                     // appended.
                     std::erase_if(listRope, [](const auto& ref) { return !ref.get(); });
                     // Both holes need their screws back by now, since ShowRope ties nothing when
                     // either is missing.
                     for (const ZidudRopeModel& model : restored) MakeRope(model);
                   })
      .SetTarget(*this);
}

void ZidudRopeControl::OnDestroy() {
  for (const auto& ref : listRope)
    if (ZidudRopeItemControl* rope = ref.get()) rope->DestroyNodes();
}

}  // namespace game
