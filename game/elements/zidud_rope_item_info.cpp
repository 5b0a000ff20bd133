/*
 * Runs a rope between two screws as a short show: CreateRope places the end anchors and builds the
 * rope, WarningRope recolours the line for a while, and BreakRope snaps it and schedules the
 * destruction. Line() picks which drawn line gets the colours.
 */
#include "game/elements/zidud_rope_item_info.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "game/elements/tack_rope.h"
#include "game/ui/kit/kit_line.h"

namespace game {
namespace {

void Paint(kit::UiPolyline* line, RopeColors colors) {
  if (line) line->SetColors(colors.start, colors.end);
}

}  // namespace

kit::UiPolyline* ZidudRopeItemInfo::Line() const {
  if (kit::UiPolyline* set = ropeLine.get()) return set;
  const TackRope* rope = tackRope.get();
  return rope ? rope->uiLine.get() : nullptr;
}

void ZidudRopeItemInfo::CreateRope() {
  engine::Transform* start = startNode.get();
  engine::Transform* end = endNode.get();
  TackRope* rope = tackRope.get();
  // Both anchors and the rope are required; a missing screw only leaves its anchor where it
  // stands.
  if (!start || !end || !rope) return;
  if (const engine::Transform* screw = zidudStart.get()) start->SetPosition(screw->position());
  if (const engine::Transform* screw = zidudEnd.get()) end->SetPosition(screw->position());
  rope->CreateRope(*start, *end, true);
  Paint(Line(), lineStartColor);
}

void ZidudRopeItemInfo::OnDestroyRope() {
  for (engine::Transform* node : {startNode.get(), endNode.get()})
    if (node) {
      node->SetParent(nullptr, true);
      context().Destroy(node->gameObject());
    }
}

void ZidudRopeItemInfo::BreakRope(float timeDestroy) {
  // Once detached, the anchors no longer go down with this object, so each gets its own delayed
  // Destroy below.
  for (engine::Transform* node : {startNode.get(), endNode.get()})
    if (node) node->SetParent(nullptr, true);
  for (engine::UiImage* sprite : {sprNodeStart.get(), sprNodeEnd.get()})
    if (sprite) sprite->gameObject().SetActive(false);
  // Range leaves out its upper bound, so the + 1 lets node 4 be drawn.
  if (TackRope* rope = tackRope.get()) rope->BreakRope(context().random().Range(1, kBreakNodes + 1));
  for (engine::Transform* node : {startNode.get(), endNode.get()})
    if (node) context().Destroy(node->gameObject(), timeDestroy);
  context().Destroy(gameObject(), timeDestroy);
}

void ZidudRopeItemInfo::WarningRope() {
  kit::UiPolyline* line = Line();
  if (!line) return;
  Paint(line, lineWarningColor);
  // The callback asks Line() again instead of keeping the pointer, and Paint skips a null line.
  context()
      .tweens()
      .DelayedCall(*this, ZidudRopeItemControl::kWarningTime, [this] { Paint(Line(), lineStartColor); });
}

}  // namespace game
