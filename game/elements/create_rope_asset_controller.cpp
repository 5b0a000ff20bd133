/*
 * Builds each rope as a coroutine that places segments in a straight line, hinges each to the one
 * before, and ties the two ends to plates through HangOn. Spacing comes from the measured height
 * of the first template and SegmentCount turns the span into a number of pieces. The build
 * suspends between physics steps and frames, so it holds its objects through Refs and gives up
 * when one has gone. Every rope root goes into Ropes as soon as it is made, and CleanRope empties
 * that list.
 */
#include "game/elements/create_rope_asset_controller.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "game/elements/item_rope_controller.h"
#include "game/elements/rope_hinge_joint_controller.h"

namespace game {
int CreateRopeAssetController::SegmentCount(float length, float spacing, LineOverflowMode mode) {
  // Written as a negated test so that a NaN spacing is refused along with zero and negative ones.
  if (!(spacing > 0) || !std::isfinite(length / spacing)) return 0;
  const float units = length / spacing;
  switch (mode) {
    case LineOverflowMode::Extend: return static_cast<int>(std::ceil(units)) + 1;
    case LineOverflowMode::Shrink: return static_cast<int>(units) + 1;
    case LineOverflowMode::Round: return static_cast<int>(std::nearbyint(units)) + 1;  // halves to even
  }
  return 0;
}

// Results are cached by template name, including the 0 of a template with no sprite on itself or
// its children. SetUpRope builds no segments on a height of 0.
float CreateRopeAssetController::TemplateHeight(const std::string& name) {
  if (auto known = heights_.find(name); known != heights_.end()) return known->second;
  // A template's drawing is measured once, on a copy standing at the origin.
  engine::GameObject& probe = context().Instantiate(name);
  auto* sprite = probe.GetComponent<engine::SpriteRenderer>();
  if (!sprite) sprite = probe.GetComponentInChildren<engine::SpriteRenderer>();
  const float height = sprite ? sprite->bounds().size().y : 0;
  context().Destroy(probe);
  heights_.emplace(name, height);
  return height;
}

// Needs at least one template, since both modes work with the count; SetUpRope returns earlier on
// an empty list. Round robin advances before use, so a rope starting from index 0 takes template 1
// first when there are two, then 0, then 1 again.
std::size_t CreateRopeAssetController::NextTemplate(std::size_t index) {
  const std::size_t count = SegmentsTemplates.size();
  switch (SegmentsMode) {
    case SegmentSelectionMode::RoundRobin: return (index + 1) % count;
    case SegmentSelectionMode::Random: return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
  }
  return index;
}

// Pins the lower end of a segment to the upper end of the previous one. The span is in the
// segment's local units, and the limits lie around `bend`: 0 with a bendLimit of 45 allows -45 to
// 45 degrees. A segment without a hinge stays unlinked.
void CreateRopeAssetController::AddJoint(float bend, float anchorSpan, engine::Rigidbody2D& previous,
                                         ItemRopeController& segment) {
  engine::HingeJoint2D* hinge = segment.hingeJoint2D.get();
  if (!hinge) return;
  hinge->SetAutoConfigureConnectedAnchor(false);
  hinge->SetAnchor({0, -anchorSpan / 2});
  hinge->SetConnectedAnchor({0, anchorSpan / 2});
  if (useBendLimit) {
    const float limit = static_cast<float>(bendLimit);
    hinge->SetLimits({bend - limit, bend + limit});
    hinge->SetUseLimits(true);
  }
  hinge->SetConnectedBody(&previous);
  hinge->SetEnabled(true);
}

// Ties an end segment to a plate and adds the end cap as its child. The segment's own hinge serves
// the first plate; the last segment already uses its own to hold the segment before it, so
// `newHinge` gives it a second one.
engine::Routine CreateRopeAssetController::HangOn(ItemRopeController& end, engine::Rigidbody2D& plate, bool newHinge) {
  if (engine::Collider2D* c = end.coll2D.get()) c->SetIsTrigger(true);
  context().Instantiate(FirstRope, &end.transform());
  engine::HingeJoint2D* hinge = newHinge ? &end.gameObject().AddComponent<engine::HingeJoint2D>() : end.hingeJoint2D.get();
  if (!hinge) co_return;
  hinge->SetAutoConfigureConnectedAnchor(true);
  hinge->SetAnchor({});
  hinge->SetConnectedBody(&plate);
  hinge->SetEnabled(true);
  // The references passed in may die during the wait, so only these Refs are used after it.
  engine::Ref<engine::HingeJoint2D> settling = hinge;
  engine::Ref<engine::Rigidbody2D> held = &plate;
  engine::Ref<ItemRopeController> segment = &end;
  // One physics step runs with the automatic anchor on; the result is then fixed by hand below.
  co_await engine::NextFixedStep{};
  engine::HingeJoint2D* h = settling.get();
  engine::Rigidbody2D* body = held.get();
  ItemRopeController* s = segment.get();
  if (!h || !body || !s) co_return;
  // The pin stays where the plate and the segment met.
  h->SetAutoConfigureConnectedAnchor(false);
  // The connected anchor is in the plate's local space, so the pin moves and turns with the plate.
  h->SetConnectedAnchor(body->transform().InverseTransformPoint(s->transform().position().xy()));
}

engine::Routine CreateRopeAssetController::SetUpRope(engine::Transform& parent, engine::Vec3 firstPosition,
                                                     engine::Vec3 lastPosition, engine::Rigidbody2D& firstSegment,
                                                     engine::Rigidbody2D& lastSegment) {
  engine::GameObject& ropeObject = context().CreateGameObject("Rope");
  ropeObject.transform().SetParent(&parent, true);
  // Listed before any early return, so CleanRope also removes a rope that was left unfinished.
  Ropes.emplace_back(&ropeObject.transform());
  auto& rope = ropeObject.AddComponent<RopeHingeJointController>();
  engine::Ref<engine::Rigidbody2D> first = &firstSegment, last = &lastSegment;
  if (SegmentsTemplates.empty()) {
    engine::log::Warning("Rope: the segment templates are missing");
    co_return;
  }
  const float spriteHeight = TemplateHeight(SegmentsTemplates.front());
  if (spriteHeight <= 0) co_return;
  // With the factor at -0.2, a drawing 1 unit high gives a spacing of 0.8, so neighbours overlap
  // by a fifth.
  const float h = spriteHeight * (1 + overlapFactor);
  rope.segmentHeight = h;
  const engine::Vec2 a = firstPosition.xy(), b = lastPosition.xy();
  const float theta = std::atan2(b.y - a.y, b.x - a.x);
  const engine::Vec2 step{std::cos(theta) * h, std::sin(theta) * h};
  // Half a spacing in, so the first segment's lower joint end, not its middle, falls on the first
  // position.
  const engine::Vec2 start = a + step * 0.5f;
  rope.distance = (b - a).Length();
  const int n = SegmentCount(rope.distance, h, OverflowMode);
  std::size_t templateIndex = 0;
  engine::Ref<ItemRopeController> previous;
  for (int k = 0; k < n; ++k) {
    templateIndex = NextTemplate(templateIndex);
    engine::GameObject& made = context().Instantiate(SegmentsTemplates[templateIndex], &ropeObject.transform());
    made.SetName("Segment_" + std::to_string(k));
    const engine::Vec2 at = start + step * static_cast<float>(k);
    made.transform().SetLocalPosition({at.x, at.y, 0});
    // Segments are drawn upright, so 90 degrees come off to point their local y axis along the
    // rope; AddJoint's anchors rely on that.
    made.transform().SetLocalRotation(theta * engine::mathf::kRad2Deg - 90);
    auto* segment = made.GetComponent<ItemRopeController>();
    if (!segment) continue;
    rope.itemRopeControllers.emplace_back(segment);
    engine::Ref<ItemRopeController> current = segment;
    // Held still while it is placed and hinged, so that gravity can't pull it away before its
    // joint exists; it turns dynamic further down.
    if (engine::Rigidbody2D* body = segment->segRigidbody.get()) body->SetBodyType(engine::RigidbodyType2D::Static);
    if (k == 0) {
      engine::Rigidbody2D* plate = first.get();
      if (!plate) co_return;
      co_await HangOn(*segment, *plate, false);
      if (!current) co_return;
      // The first segment names itself as its previous one, just as the last one names itself as
      // next at the end.
      current->SetPreviousSegment(current->transform());
    } else {
      if (engine::Collider2D* c = segment->coll2D.get()) c->SetIsTrigger(false);
      // Anchors are scaled with the object, so the spacing is divided by the scale: 0.8 at scale 2
      // becomes a span of 0.4. A zero scale counts as 1.
      const float scaleY = made.transform().localScale().y;
      if (ItemRopeController* p = previous.get(); p && p->segRigidbody)
        AddJoint(0, h / (scaleY != 0 ? scaleY : 1), *p->segRigidbody, *segment);
    }
    if (engine::Rigidbody2D* body = current->segRigidbody.get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (ItemRopeController* p = previous.get()) {
      current->SetPreviousSegment(p->transform());
      p->SetNextSegment(current->transform());
    }
    previous = current;
  }
  co_await engine::EndOfFrame{};
  ItemRopeController* end = previous.get();
  engine::Rigidbody2D* plate = last.get();
  if (!end || !plate) co_return;
  co_await HangOn(*end, *plate, true);
  if (ItemRopeController* e = previous.get()) e->SetNextSegment(e->transform());
}

// An entry whose object is already gone is simply dropped.
void CreateRopeAssetController::CleanRope() {
  while (!Ropes.empty()) {
    if (engine::Transform* rope = Ropes.front().get()) context().Destroy(rope->gameObject());
    Ropes.erase(Ropes.begin());
  }
}

}  // namespace game
