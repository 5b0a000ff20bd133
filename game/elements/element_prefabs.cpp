#include "game/elements/element_prefabs.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefabs.h"
#include "game/board/board_palette.h"
#include "game/board/board_sprites.h"
#include "game/board/hole.h"
#include "game/board/zidud.h"
#include "game/elements/element_looks.h"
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
constexpr float kFigureUnit = 0.008f;

engine::SkeletonAnimation& AddFigure(GameObject& parent, const char* name, std::shared_ptr<const engine::SkeletonData> data) {
  GameObject& figure = parent.context().CreateGameObject(name, &parent.transform());
  auto& skeleton = figure.AddComponent<engine::SkeletonAnimation>(std::move(data));
  skeleton.unitScale = kFigureUnit;
  figure.SetActive(false);
  return skeleton;
}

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
  rope.ropeLine = &line;
  rope.lineStartColor = {kRope, kRope};
  rope.lineWarningColor = {board_palette::kHeart, board_palette::kHeart};
  rope.startNode = &MakeRopeNode(go, "StartNode", rope.sprNodeStart).transform();
  rope.endNode = &MakeRopeNode(go, "EndNode", rope.sprNodeEnd).transform();
  return go;
}

}  // namespace

void AddLockDoor(GameObject& screwObject, Zidud& screw) {
  auto& door = screwObject.AddComponent<ZidudLockOnOff>();
  door.zidud = &screw;
  door.skeltonLock = &AddFigure(screwObject, "LockDoor", LockFigure("lock_door", door.animOpen, door.animClose, door.animBreak));
  screw.zidudLockOnOff = &door;
}

void AddHoleSwitch(GameObject& holeObject, Hole& hole) {
  auto& holeSwitch = holeObject.AddComponent<HoleLockOnOff>();
  holeSwitch.hole = &hole;
  holeSwitch.skeltonLock =
      &AddFigure(holeObject, "HoleSwitch", LockFigure("hole_switch", holeSwitch.animOpen, holeSwitch.animClose, holeSwitch.animBreak));
  hole.holeLockOnOff = &holeSwitch;
}

void RegisterElementPrefabs(engine::Context& ctx) { ctx.prefabs().Register("ZidudRope", MakeZidudRope); }

void BuildElementControllers(engine::Context& ctx) {
  ctx.CreateGameObject("ZidudRopeControl").AddComponent<ZidudRopeControl>();
  GameObject& overlays = ctx.CreateGameObject("IronOverlayManager");
  auto& manager = overlays.AddComponent<IronOverlayManager>();
  GameObject& marker = ctx.CreateGameObject("AlertHole", &overlays.transform());
  marker.transform().SetLocalScale({kAlertScale, kAlertScale, 1});
  auto& ring = marker.AddComponent<engine::SpriteRenderer>(sprites::kHoleRing);
  ring.color = board_palette::kHeart;
  ring.sortingOrder = kAlertOrder;
  marker.SetActive(false);
  manager.ObjAlertHole = &marker;
}

}  // namespace game
