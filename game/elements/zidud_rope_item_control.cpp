/*
 * Ties a rope between two screws, tells whether a plate lies over it, shows a refused lift, and
 * snaps or removes the rope. A tie is recorded on both sides: the screw holds the rope and its end
 * node, and the rope holds both screws. ShowRope, PassTo and Untie must keep the two sides in
 * step. The end nodes are parented to the screws, so whoever removes a rope has to detach and
 * destroy them apart from the rope's own object.
 */
#include "game/elements/zidud_rope_item_control.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/board/board_physics.h"
#include "game/board/cache.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/zidud.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/elements/element_looks.h"
#include "game/elements/tack_rope.h"
#include "game/elements/zidud_rope_control.h"

namespace game {
namespace {

constexpr float kNodeZ = -0.0000001f;
constexpr float kLineSortDelay = 0.1f;
constexpr float kTintIn = 0.05f;
constexpr float kTintHold = 0.4f;
// The refused lift: the head rises a little and the shaft slides half as far.
constexpr float kNudgeHead = 0.25f;
constexpr float kNudgePins = -0.125f;
constexpr float kNudgeUp = 0.1f;
constexpr float kNudgePinsTime = 0.2f;
// Upper bound of the random pick in BreakRope, itself included.
constexpr int kBreakNodes = 4;

void SetColors(engine::LineRenderer& line, RopeColors colors) {
  line.startColor = colors.start;
  line.endColor = colors.end;
}

void Tint(engine::Context& ctx, engine::SpriteRenderer& sprite, engine::Color to, float duration) {
  const engine::Color from = sprite.color;
  // Held as a reference and tested at each step, so a sprite that goes away in mid-tint is
  // skipped.
  engine::Ref<engine::SpriteRenderer> target = &sprite;
  ctx.tweens()
      .Float(0, 1, duration,
             [target, from, to](float t) {
               if (auto* s = target.get()) s->color = engine::Color::Lerp(from, to, t);
             })
      .SetUpdate(true)
      .SetTarget(sprite);
}

void Anchor(engine::Transform& node, Zidud& screw) {
  engine::Transform* image = screw.imageZidud.get();
  engine::Transform& at = image ? *image : screw.transform();
  const engine::Vec3 p = at.position();
  // The node is detached, placed in world coordinates and only then put under the screw, so an
  // earlier parent has no effect on where it lands.
  node.SetParent(nullptr, true);
  node.SetPosition({p.x, p.y, p.z + kNodeZ});
  node.SetParent(&at, true);
}

}  // namespace

// A rope lies between the plates of its layer and those of the next: one above the plates' own order.
int ZidudRopeItemControl::SortingOrder(int layer) { return (layer >= 1 && layer <= 9 ? 2 * layer + 3 : 5) + 1; }

void ZidudRopeItemControl::ShowRope(Hole& hole1, Hole& hole2, int layer) {
  // Layer 3 gives 2 * 3 + 3 + 1 = 10. A layer outside 1 to 9 gives 5 + 1 = 6 and leaves
  // _layerPhysic as it was.
  const int order = SortingOrder(layer);
  if (layer >= 1 && layer <= 9) _layerPhysic = board_physics::ZidudRopeLayer(layer);
  Zidud* first = hole1.zidud.get();
  Zidud* second = hole2.zidud.get();
  engine::Transform* start = startNode.get();
  engine::Transform* end = endNode.get();
  // A missing screw or end node stops here, before anything is tied. The rope object still exists,
  // but neither screw knows of it.
  if (!first || !second || !start || !end) return;
  Anchor(*start, *first);
  Anchor(*end, *second);
  for (engine::SpriteRenderer* node : {sprNodeStart.get(), sprNodeEnd.get()})
    if (node) {
      node->sortingOrder = order;
      node->SetEnabled(true);
    }
  // Each screw gets its own end node along with the rope; PassTo later reads the node from the
  // screw to learn which end to move.
  first->SetZidudRope(start, this);
  second->SetZidudRope(end, this);
  if (TackRope* rope = tackRope.get()) rope->CreateRope(*start, *end, true);
  startNodeZidud = first;
  endNodeZidud = second;
  if (engine::LineRenderer* line = ropeLine.get()) SetColors(*line, lineStartColor);
  context()
      .tweens()
      .DelayedCall(kLineSortDelay,
                   [this, order] {
                     engine::LineRenderer* line = ropeLine.get();
                     if (!line) return;
                     line->sortingOrder = order;
                     // The line's object is given a sorting group if it has none, and the same
                     // order goes to both the line and the group.
                     auto* group = line->gameObject().GetComponent<engine::SortingGroup>();
                     if (!group) group = &line->gameObject().AddComponent<engine::SortingGroup>();
                     group->sortingOrder = order;
                   })
      .SetTarget(*this);
}

bool ZidudRopeItemControl::CheckCanBreakRope(bool alertIron) {
  const engine::LineRenderer* line = ropeLine.get();
  // A line with fewer than two points has nothing that could be covered, so the rope counts as
  // free to break.
  if (!line || line->positionCount() < 2) return true;
  const auto& points = line->positions;
  // Keeps the end index in range. Five points are tested as 0-1, 2-3 and then point 4 alone; four
  // points as 0-1 and 2-3.
  const std::size_t last = points.size() - 1;
  // Every other segment of the line is tested, as the rope lies across the plates.
  for (std::size_t i = 0; i < points.size(); i += 2)
    if (CoveredOn(points[i].xy(), points[std::min(i + 1, last)].xy(), alertIron)) return false;
  return true;
}

bool ZidudRopeItemControl::CoveredOn(engine::Vec2 from, engine::Vec2 to, bool alertIron) {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return false;
  // Looks only at the layers above the rope's own, which ShowRope sets from the record.
  const engine::QueryFilter2D filter{board_physics::LayersAbove(_layerPhysic), true};
  std::vector<engine::Collider2D*> hits;
  const engine::Vec2 along = to - from;
  const float length = along.Length();
  // A lone last point is tested where it lies: a ray needs a length.
  if (length <= 0) hits = physics->OverlapPointAll(from, filter);
  else
    for (const engine::RaycastHit2D& hit : physics->RaycastAll(from, along * (1 / length), length, filter))
      hits.push_back(hit.collider);
  for (engine::Collider2D* hit : hits) {
    Iron* plate = Cache::GetIron(*hit);
    // Colliders that belong to no plate do not cover the rope.
    if (!plate) continue;
    // A plate pinned by either tied screw does not count as a cover, so the rope's own plates
    // cannot block it.
    const bool holdsOurs = std::any_of(plate->screws_holes.begin(), plate->screws_holes.end(), [&](const Zidud_Hole& link) {
      const Zidud* held = link.zidud.get();
      return link.hasZidud && held && (held == startNodeZidud.get() || held == endNodeZidud.get());
    });
    if (holdsOurs) {
      engine::log::Debug("hasZidudNode: {}", plate->gameObject().name());
      continue;
    }
    engine::log::Debug("Hit object: {} on layer {}", hit->gameObject().name(), hit->gameObject().layer());
    if (alertIron)
      if (engine::SpriteRenderer* sprite = plate->spriteRenderer.get()) {
        // The plate turns red in 0.05 s, stays so for 0.4 s and fades to white in another 0.05 s,
        // about half a second in all.
        Tint(context(), *sprite, {1, 0, 0, 1}, kTintIn);
        engine::Ref<engine::SpriteRenderer> later = sprite;
        context()
            .tweens()
            .DelayedCall(*this, kTintIn + kTintHold,
                         [this, later] {
                           if (auto* s = later.get()) Tint(context(), *s, engine::Color::White(), kTintIn);
                         })
            .SetTarget(*sprite);
      }
    // The first covering plate settles the answer, so one call tints at most one plate.
    return true;
  }
  engine::log::Debug("listCoverIron: 0");
  return false;
}

void ZidudRopeItemControl::WarningRope() {
  engine::LineRenderer* line = ropeLine.get();
  if (!line) return;
  SetColors(*line, lineWarningColor);
  context()
      .tweens()
      .DelayedCall(kWarningTime,
                   [this] {
                     if (engine::LineRenderer* l = ropeLine.get()) SetColors(*l, lineStartColor);
                   })
      .SetTarget(*this);
}

// Hands back the rope's own changeable pointer for a screw passed as const, or null when the screw
// is not at either end.
Zidud* ZidudRopeItemControl::Tied(const Zidud& screw) const {
  if (startNodeZidud.get() == &screw) return startNodeZidud.get();
  if (endNodeZidud.get() == &screw) return endNodeZidud.get();
  return nullptr;
}

void ZidudRopeItemControl::RefuseLift(const Zidud& screw) {
  Zidud* tied = Tied(screw);
  engine::Transform* head = tied ? tied->button.get() : nullptr;
  // With no head to move, the refusal is shown by the rope's colour alone.
  if (!head) return WarningRope();
  engine::Transform* pins = tied->imageZidudPins.get();
  // The rise is measured from the stored rest position and not from where the head is now, so
  // repeated refusals do not lift it higher each time.
  const engine::Vec3 rest = tied->positionButton;
  engine::DOLocalMove(*head, rest + engine::Vec3{0, kNudgeHead, 0}, kNudgeUp);
  if (pins) engine::DOLocalMove(*pins, {0, kNudgePins, 0}, kNudgePinsTime);
  Sound().PlaySound(SOUND_TYPE::ZIDUD_INSERT);
  Haptics().TriggerVibrate();
  engine::Ref<Zidud> later = tied;
  context()
      .tweens()
      .DelayedCall(kNudgeUp + kNudgeUp,
                   [this, later] {
                     if (Zidud* s = later.get()) s->PullDownSlowly();
                     WarningRope();
                   })
      .SetTarget(*this);
}

// A screw without a rope gives null, which callers have to test.
ZidudRopeItemControl* ZidudRopeItemControl::Of(const Zidud& screw) {
  // Ropes are the only ties a screw holds.
  return static_cast<ZidudRopeItemControl*>(screw.zidudRopeItemControl.get());
}

void ZidudRopeItemControl::PassTo(Zidud& from, Zidud& to) {
  // Read before the old screw's tie is reset, because the node is needed for the new screw.
  engine::Transform* node = from.zidudRopeNode.get();
  from.SetZidudRope(nullptr, nullptr);
  if (startNodeZidud.get() == &from) startNodeZidud = &to;
  if (endNodeZidud.get() == &from) endNodeZidud = &to;
  to.SetZidudRope(node, this);
  if (!node) return;
  engine::Transform* image = to.imageZidud.get();
  engine::Transform& at = image ? *image : to.transform();
  // The node goes under the new screw first, and the slide then brings it to that screw's centre
  // in local coordinates.
  node->SetParent(&at, true);
  engine::DOLocalMove(*node, {0, 0, kNodeZ}, kNodeSlide);
}

void ZidudRopeItemControl::Untie() {
  // A screw that by now holds another rope is left alone; only ties that still point to this rope
  // are undone.
  for (Zidud* screw : {startNodeZidud.get(), endNodeZidud.get()})
    if (screw && screw->zidudRopeItemControl.get() == this) screw->SetZidudRope(nullptr, nullptr);
}

void ZidudRopeItemControl::BreakRope(float timeDestroy) {
  // Reported first, so the control files this rope's record under the current move count and an
  // undo can tie it again.
  if (ZidudRopeControl* control = ZidudRopeControl::instance.get()) control->BreakRope(*this);
  Untie();
  // Detached from the screws, the nodes no longer follow them while the broken rope waits to be
  // destroyed.
  for (engine::Transform* node : {startNode.get(), endNode.get()})
    if (node) node->SetParent(nullptr, true);
  for (engine::SpriteRenderer* sprite : {sprNodeStart.get(), sprNodeEnd.get()})
    if (sprite) sprite->SetEnabled(false);
  std::uniform_int_distribution<int> node(1, kBreakNodes);
  if (TackRope* rope = tackRope.get()) rope->BreakRope(node(rng_));
  // The nodes and the rope's object get the same delay, so the ends last as long as the rope that
  // hangs between them.
  for (engine::Transform* n : {startNode.get(), endNode.get()})
    if (n) context().Destroy(n->gameObject(), timeDestroy);
  context().Destroy(gameObject(), timeDestroy);
}

// Removes the ends without reporting a break, so an undo does not bring the rope back. The rope's
// own object is left to the caller, as in ResetRope.
void ZidudRopeItemControl::DestroyNodes() {
  Untie();
  for (engine::Transform* node : {startNode.get(), endNode.get()})
    if (node) {
      node->SetParent(nullptr, true);
      context().Destroy(node->gameObject());
    }
}

}  // namespace game
