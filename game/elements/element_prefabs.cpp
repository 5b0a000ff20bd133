/*
 * Builds the special elements' objects in code and registers each builder under a prefab name. A
 * builder makes a root object, puts the element's component on it, and hangs pictures and guide
 * lines below as children, storing pointers to them in the component where its code needs them.
 */
#include "game/elements/element_prefabs.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefabs.h"
#include "game/board/element_sprites.h"
#include "game/elements/hole_lock_move.h"
#include "game/elements/hole_lock_move_line.h"
#include "game/elements/tutorial.h"
#include "game/elements/zidud_chocolate_item.h"
#include "game/elements/zidud_chocolate_node.h"

namespace game {
namespace {

using engine::Context;
using engine::GameObject;
namespace es = element_sprites;

// Shared by the arrow and the ring, so both tutorial marks sort at the same level.
constexpr int kTutorialOrder = 45;

// The line component draws through the renderer on the same object, so the two are made together
// and linked here. One colour at both ends gives a line without a gradient.
HoleLockMoveLine& AddGuideLine(GameObject& owner, engine::Color color) {
  GameObject& go = owner.context().CreateGameObject("Line", &owner.transform());
  auto& renderer = go.AddComponent<engine::LineRenderer>();
  renderer.startColor = renderer.endColor = color;
  auto& line = go.AddComponent<HoleLockMoveLine>();
  line.lineRenderer = &renderer;
  return line;
}

// The picture is a child, so the root's own object stays free of a renderer.
engine::SpriteRenderer& AddPicture(GameObject& owner, const char* sprite) {
  GameObject& go = owner.context().CreateGameObject("Picture", &owner.transform());
  return go.AddComponent<engine::SpriteRenderer>(sprite);
}

// One guide line is enough, because HoleLockMove keeps a single target at a time. The picture must
// be linked, since the lock recolours and re-sorts it as it moves or breaks.
GameObject& MakeHoleLockMove(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("HoleLockMove");
  auto& lock = go.AddComponent<HoleLockMove>();
  lock.skeltonLock = &AddPicture(go, es::kMovingLock);
  lock.lineMove = {&AddGuideLine(go, engine::Color::FromRgb(0xB58CFF))};
  return go;
}

// The group has no picture or line of its own; those belong to the nodes.
GameObject& MakeChocolateItem(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("ZidudChocolateItem");
  go.AddComponent<ZidudChocolateItem>();
  return go;
}

GameObject& MakeChocolateNode(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("ZidudChocolateNode");
  auto& node = go.AddComponent<ZidudChocolateNode>();
  node.skeltonLock = &AddPicture(go, es::kChocolate);
  node.lineMove = {&AddGuideLine(go, engine::Color::FromRgb(0xC08050))};
  return go;
}

GameObject& MakeArrow(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("TutorialArrow");
  go.AddComponent<Arrow>();
  AddPicture(go, es::kArrow).sortingOrder = kTutorialOrder;
  return go;
}

// Unlike the arrow, the ring carries no behaviour, only its picture.
GameObject& MakeRing(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("TutorialRing");
  AddPicture(go, es::kRing).sortingOrder = kTutorialOrder;
  return go;
}

}  // namespace

void RegisterElementPrefabs(Context& ctx) {
  auto& prefabs = ctx.prefabs();
  prefabs.Register("HoleLockMove", MakeHoleLockMove);
  prefabs.Register("ZidudChocolateItem", MakeChocolateItem);
  prefabs.Register("ZidudChocolateNode", MakeChocolateNode);
  prefabs.Register("TutorialArrow", MakeArrow);
  prefabs.Register("TutorialRing", MakeRing);
}

}  // namespace game
