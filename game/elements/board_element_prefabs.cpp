/*
 * Builds the objects for ropes, sticky bombs and locks in code and wires their components together
 * by reference. RegisterBoardElementPrefabs files makers under string names, each building a new
 * object per call, while AddLockDoor and AddHoleSwitch extend a screw or hole that already exists.
 * BuildElementControllers creates the managers that work on these elements and returns two of
 * them.
 */
#include "game/elements/board_element_prefabs.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefabs.h"
#include "game/board/board_palette.h"
#include "game/board/board_physics.h"
#include "game/board/board_sprites.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/elements/create_rope_asset_controller.h"
#include "game/elements/element_looks.h"
#include "game/elements/item_boom_prefabs.h"
#include "game/elements/item_rope_controller.h"
#include "game/elements/item_stick_bomb_control.h"
#include "game/elements/step_element_builder.h"
#include "game/elements/sticky_bomb_manager.h"
#include "game/elements/hole_lock_on_off.h"
#include "game/elements/iron_overlay_manager.h"
#include "game/elements/tack_rope.h"
#include "game/elements/zidud_lock_on_off.h"
#include "game/elements/zidud_rope_control.h"
#include "game/elements/zidud_rope_item_control.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kRope = Color::FromRgb(0xD9B77A);
constexpr Color kRopeEnd = Color::FromRgb(0xB08850);
constexpr float kRopeWidth = 0.08f;
constexpr float kNodeScale = 0.35f;
constexpr int kAlertOrder = 40;
constexpr float kAlertScale = 0.7f;
constexpr float kFigureUnit = 0.012f;
// The lock's body behind its shackle, so the lock reads at a glance over a screw or a hole.
constexpr engine::Vec2 kLockBody{0.42f, 0.3f};
constexpr int kLockBodyOrder = 29;

// Adds a child object with a skeleton, and a coloured plate as a child of that, so the plate
// follows the figure when it is moved or hidden. The caller gets the skeleton to store in its lock
// component.
engine::SkeletonAnimation& AddFigure(GameObject& parent, const char* name, std::shared_ptr<const engine::SkeletonData> data,
                                     Color body) {
  engine::Context& ctx = parent.context();
  GameObject& figure = ctx.CreateGameObject(name, &parent.transform());
  auto& skeleton = figure.AddComponent<engine::SkeletonAnimation>(std::move(data));
  skeleton.unitScale = kFigureUnit;
  GameObject& plate = ctx.CreateGameObject("Body", &figure.transform());
  plate.transform().SetLocalPosition({0, -0.05f, 0});
  plate.transform().SetLocalScale({kLockBody.x, kLockBody.y, 1});
  auto& sprite = plate.AddComponent<engine::SpriteRenderer>(sprites::kPanel);
  sprite.color = body;
  sprite.sortingOrder = kLockBodyOrder;
  // The figure starts hidden, so adding a lock component does not by itself show a lock.
  figure.SetActive(false);
  return skeleton;
}

// Returns the node and also fills `sprite`, so the caller gets both the object and its renderer
// from one call.
GameObject& MakeRopeNode(GameObject& rope, const char* name, engine::Ref<engine::SpriteRenderer>& sprite) {
  GameObject& node = rope.context().CreateGameObject(name, &rope.transform());
  node.transform().SetLocalScale({kNodeScale, kNodeScale, 1});
  auto& r = node.AddComponent<engine::SpriteRenderer>(sprites::kHoleRing);
  r.color = kRopeEnd;
  sprite = &r;
  return node;
}

GameObject& MakeZidudRope(engine::Context& ctx) {
  GameObject& go = ctx.CreateGameObject("ZidudRope");
  auto& rope = go.AddComponent<ZidudRopeItemControl>();
  auto& drawn = go.AddComponent<TackRope>();
  GameObject& lineObject = ctx.CreateGameObject("RopeLine", &go.transform());
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.startWidth = line.endWidth = kRopeWidth;
  drawn.line = &line;
  rope.tackRope = &drawn;
  // TackRope and ZidudRopeItemControl are given the same LineRenderer, so a change made through
  // one shows in the other.
  rope.ropeLine = &line;
  rope.lineStartColor = {kRope, kRope};
  rope.lineWarningColor = {board_palette::kHeart, board_palette::kHeart};
  rope.startNode = &MakeRopeNode(go, "StartNode", rope.sprNodeStart).transform();
  rope.endNode = &MakeRopeNode(go, "EndNode", rope.sprNodeEnd).transform();
  return go;
}

// A chain link seen from the front, and one seen edge-on: the rope alternates them.
constexpr engine::Vec2 kLinkFront{0.3f, 0.45f}, kLinkSide{0.12f, 0.45f};
constexpr int kRopeOrder = 24;

// The two kinds of link differ only in name and `scale`; layer, tag, body, collider and hinge
// set-up are shared, so a change here reaches both.
GameObject& MakeRopeSegment(engine::Context& ctx, const char* name, engine::Vec2 scale) {
  GameObject& go = ctx.CreateGameObject(name);
  go.SetLayer(board_physics::kRopeLayer);
  go.SetTag("Rope");
  go.transform().SetLocalScale({scale.x, scale.y, 1});
  auto& segment = go.AddComponent<ItemRopeController>();
  auto& body = go.AddComponent<engine::Rigidbody2D>();
  // A Static body is not moved by gravity or forces, so a new link stays where it is put until its
  // body type is changed.
  body.SetBodyType(engine::RigidbodyType2D::Static);
  body.SetMass(ItemRopeController::kMass);
  segment.segRigidbody = &body;
  auto& shape = go.AddComponent<engine::BoxCollider2D>();
  shape.SetSize({0.5f, 0.5f});
  segment.coll2D = &shape;
  auto& hinge = go.AddComponent<engine::HingeJoint2D>();
  // The hinge has no connected body yet, so it starts disabled; segment.hingeJoint2D is the way to
  // reach it later.
  hinge.SetEnabled(false);
  segment.hingeJoint2D = &hinge;
  auto& link = go.AddComponent<engine::SpriteRenderer>(sprites::kHoleRing);
  link.color = board_palette::kScrewHead;
  link.sortingOrder = kRopeOrder;
  return go;
}

// Handed to MakeBombFigure as the step that adds the controller, so the figure gets an
// ItemStickBombControl while the caller sees only an ItemBoomController.
ItemBoomController& StickyBomb(GameObject& go) { return go.AddComponent<ItemStickBombControl>(); }

GameObject& MakeStickyBomb(engine::Context& ctx, const char* name, BoomType type) {
  return MakeBombFigure(ctx, name, StickyBomb, type, BombShell(type), false);
}

GameObject& MakeRopeEnd(engine::Context& ctx) {
  GameObject& go = ctx.CreateGameObject("RopeEnd");
  auto& cap = go.AddComponent<engine::SpriteRenderer>(engine::sprites::kCircle);
  cap.color = board_palette::kScrewRim;
  // One above the links, 25 against 24, so the cap is drawn over them.
  cap.sortingOrder = kRopeOrder + 1;
  go.transform().SetLocalScale({0.5f, 0.35f, 1});
  return go;
}

}  // namespace

// The component is added first because LockFigure takes the door's own animOpen, animClose and
// animBreak. Screw and door then point at each other, so either can reach its partner; a second
// call would replace the screw's pointer.
void AddLockDoor(GameObject& screwObject, Zidud& screw) {
  auto& door = screwObject.AddComponent<ZidudLockOnOff>();
  door.zidud = &screw;
  door.skeltonLock =
      &AddFigure(screwObject, "LockDoor", LockFigure("lock_door", door.animOpen, door.animClose, door.animBreak), board_palette::kCoin);
  screw.zidudLockOnOff = &door;
}

// Follows the order of AddLockDoor: the component, then the figure that takes its animation
// fields, then the link back from the hole.
void AddHoleSwitch(GameObject& holeObject, Hole& hole) {
  auto& holeSwitch = holeObject.AddComponent<HoleLockOnOff>();
  holeSwitch.hole = &hole;
  holeSwitch.skeltonLock =
      &AddFigure(holeObject, "HoleSwitch", LockFigure("hole_switch", holeSwitch.animOpen, holeSwitch.animClose, holeSwitch.animBreak),
                 board_palette::kHeart);
  hole.holeLockOnOff = &holeSwitch;
}

void RegisterBoardElementPrefabs(engine::Context& ctx) {
  auto& prefabs = ctx.prefabs();
  prefabs.Register("ZidudRope", MakeZidudRope);
  // MakeRopeSegment also needs a name and a scale, so a lambda fixes both and leaves a maker that
  // takes only the context.
  prefabs.Register("RopeSegment", [](engine::Context& c) -> GameObject& { return MakeRopeSegment(c, "RopeSegment", kLinkFront); });
  prefabs.Register("RopeSegmentSide", [](engine::Context& c) -> GameObject& { return MakeRopeSegment(c, "RopeSegmentSide", kLinkSide); });
  prefabs.Register("RopeEnd", MakeRopeEnd);
  prefabs.Register("StickyBombTime", [](engine::Context& c) -> GameObject& { return MakeStickyBomb(c, "StickyBombTime", BoomType::Timer); });
  prefabs.Register("StickyBombMove", [](engine::Context& c) -> GameObject& { return MakeStickyBomb(c, "StickyBombMove", BoomType::Move); });
}

// `board` and `history` are neither created nor owned here; the new components only refer to them.
// The returned references are to components on scene objects, so they hold only while those
// objects live.
ElementControllers BuildElementControllers(engine::Context& ctx, GamePlay& board, UndoManager& history) {
  auto& ropes = ctx.CreateGameObject("ZidudRopeControl").AddComponent<ZidudRopeControl>();
  ropes.board = &board;
  ropes.history = &history;
  ctx.CreateGameObject("CreateRopeAssetController").AddComponent<CreateRopeAssetController>();
  ctx.CreateGameObject("StickyBombManager").AddComponent<StickyBombManager>();
  GameObject& overlays = ctx.CreateGameObject("IronOverlayManager");
  auto& manager = overlays.AddComponent<IronOverlayManager>();
  GameObject& marker = ctx.CreateGameObject("AlertHole", &overlays.transform());
  marker.transform().SetLocalScale({kAlertScale, kAlertScale, 1});
  auto& ring = marker.AddComponent<engine::SpriteRenderer>(sprites::kHoleRing);
  ring.color = board_palette::kHeart;
  ring.sortingOrder = kAlertOrder;
  // The ring stays hidden until it is activated, and the manager reaches it through ObjAlertHole.
  // Its order of 40 puts it above the rope parts (24 and 25) and the lock plate (29).
  marker.SetActive(false);
  manager.ObjAlertHole = &marker;
  manager.board = &board;
  auto& elements = ctx.CreateGameObject("StepElementBuilder").AddComponent<StepElementBuilder>();
  return {elements, manager};
}

}  // namespace game
