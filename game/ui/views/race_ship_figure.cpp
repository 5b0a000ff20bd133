/*
 * Defines the race ship in code: its colours by skin, its vector drawings, its bones and its three
 * animations. ShipPaints is the one list behind both the skeleton's skins and the registered hull
 * sprites, so a skin added there reaches both. The skeleton refers to sprites by name, and those
 * names must be registered for its parts to be drawn. AddRaceShip puts a figure on a canvas, and
 * ShowRaceShipSkin dresses it and starts it flying.
 */
#include "game/ui/views/race_ship_figure.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/ui/kit/kit_shapes.h"
#include "game/ui/kit/kit_style.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

struct ShipPaint {
  std::string skin;
  Color hull, edge;
};

constexpr std::int32_t kStageSkins = 10;
constexpr float kOutline = 1.8f;

std::vector<ShipPaint> ShipPaints() {
  std::vector<ShipPaint> paints = {{std::string(kPlayerShipSkin), kit::palette::kBlue, kit::palette::kSecondaryEdge},
                                   {std::string(kOpponentShipSkin), kit::palette::kClose, kit::palette::kCloseEdge}};
  // The mission's stages take turns through the other colours of the palette.
  constexpr std::array<std::array<Color, 2>, 5> kStagePaints{{{kit::palette::kPurple, kit::palette::kPurpleEdge},
                                                               {kit::palette::kGreen, kit::palette::kPrimaryEdge},
                                                               {kit::palette::kGold, kit::palette::kGoldEdge},
                                                               {kit::palette::kBlue, kit::palette::kSecondaryEdge},
                                                               {kit::palette::kClose, kit::palette::kCloseEdge}}};
  for (std::int32_t stage = 1; stage <= kStageSkins; ++stage) {
    // Stages count from 1 and the five paints repeat: stage 1 gets purple, stage 5 the last pair,
    // and stage 6 is purple again.
    const auto& paint = kStagePaints[static_cast<std::size_t>(stage - 1) % kStagePaints.size()];
    paints.push_back({StageShipSkin(stage), paint[0], paint[1]});
  }
  return paints;
}

// Used for both the attachment and the registration; building the name anywhere else risks a hull
// that finds no sprite.
std::string HullSprite(std::string_view skin) { return "race_ship_hull_" + std::string(skin); }

// Pointing right, about 30 x 24 units: the fins, the body with its band, the window.
void DrawHull(engine::SpriteCanvas& c, const ShipPaint& paint) {
  // Mirrors one fin to both sides. The fins are drawn first and start at 5 units from the middle,
  // so the body, 6.5 units to each side, covers their roots.
  for (float side : {-1.f, 1.f}) {
    const Vec2 fin[] = {{-12, side * 5}, {-3, side * 5}, {-14, side * 12}};
    kit::OutlinedShape(c, fin, paint.edge, kOutline);
  }
  const Vec2 body[] = {{-13, -6.5f}, {4, -6.5f}, {15, 0}, {4, 6.5f}, {-13, 6.5f}};
  kit::OutlinedShape(c, body, paint.hull, kOutline);
  c.FillRect({-9, -5.6f}, {-6, 5.6f}, kit::palette::kTextLight.WithAlpha(0.7f));
  kit::OutlinedDisc(c, {3, 0}, 3.4f, kit::palette::kGlass, kOutline);
}

// From its pivot backwards: an orange tongue round a yellow core.
void DrawFlame(engine::SpriteCanvas& c) {
  // The core is painted second, over the tongue, and is shorter: 7 units against 12.
  const Vec2 outer[] = {{0, -4.5f}, {0, 4.5f}, {-12, 0}};
  c.FillPolygon(outer, kit::palette::kAdBadge);
  const Vec2 core[] = {{0, -2.5f}, {0, 2.5f}, {-7, 0}};
  c.FillPolygon(core, kit::palette::kSand);
}

// The defaults are the neutral pose, so Key(0) means no shift, no turn and full size.
engine::BoneKey Key(float time, Vec2 position = {0, 0}, float rotation = 0, Vec2 scale = {1, 1}) {
  return {time, position, rotation, scale};
}

}  // namespace

std::string StageShipSkin(std::int32_t stage) {
  char name[16];
  // The zero is a fixed prefix, not padding: stage 1 gives "01" but stage 10 gives "010". Sixteen
  // characters hold the prefix and any 32-bit number.
  std::snprintf(name, sizeof name, "0%d", stage);
  return name;
}

std::shared_ptr<const engine::SkeletonData> RaceShipSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "RaceShip";
  // Each bone follows its parent: the flame bobs with the hull, and a turn of the root carries
  // both. The flame's -13 is the rear edge of the body in DrawHull.
  data->bones = {{"root", "", {0, 0}, 0, {1, 1}, 10}, {"hull", "root", {0, 0}, 0, {1, 1}, 28},
                 {"flame", "hull", {-13, 0}, 0, {1, 1}, 12}};
  // One flame serves every skin, so it is attached once, outside the loop that adds a hull for
  // each.
  data->attachments.push_back({"flame", "", kFlameSprite});
  for (const ShipPaint& paint : ShipPaints()) {
    data->skins.push_back(paint.skin);
    data->attachments.push_back({"hull", paint.skin, HullSprite(paint.skin)});
  }
  engine::SkeletonAnimationDef flying{"animation", 0.4f, {}, {}};
  // The first and last keys are equal and the last falls at the animation's full length, so the
  // loop closes without a jump.
  flying.timelines = {{"hull", {Key(0), Key(0.2f, {0, 1.5f}), Key(0.4f)}},
                      {"flame", {Key(0), Key(0.2f, {0, 0}, 0, {1.45f, 0.8f}), Key(0.4f)}}};
  engine::SkeletonAnimationDef idle{"Idle", 1.2f, {}, {}};
  idle.timelines = {{"hull", {Key(0), Key(0.6f, {0, 2.5f}), Key(1.2f)}},
                    {"flame", {Key(0), Key(0.6f, {0, 0}, 0, {0.7f, 0.85f}), Key(1.2f)}}};
  engine::SkeletonAnimationDef open{"Open", 0.9f, {}, {}};
  // Halfway through, the ship is 8 units up and upside down; ending at 360 degrees leaves it
  // facing as it began.
  open.timelines = {{"root", {Key(0), Key(0.45f, {0, 8}, 180), Key(0.9f, {0, 0}, 360)}},
                    {"flame", {Key(0), Key(0.45f, {0, 0}, 0, {1.6f, 1}), Key(0.9f)}}};
  data->animations = {flying, idle, open};
  return data;
}

void RegisterRaceShipSprites(engine::SpriteRegistry& registry) {
  registry.Register(kFlameSprite, DrawFlame);
  // The painter holds its own copy of the paint, because the list it comes from is gone once this
  // loop ends.
  for (const ShipPaint& paint : ShipPaints())
    registry.Register(HullSprite(paint.skin), [paint](engine::SpriteCanvas& c) { DrawHull(c, paint); });
}

engine::SkeletonGraphic& AddRaceShip(engine::Context& context, engine::Transform& parent, const kit::Placement& at,
                                     std::string_view skin, float units) {
  engine::RectTransform& rect = kit::AddRect(context, "Ship", parent, at);
  auto& ship = rect.gameObject().AddComponent<engine::SkeletonGraphic>(RaceShipSkeleton());
  // At kRaceShipUnits, for instance, a hull about 30 units long covers 30 x 0.85 = 25.5 canvas
  // units.
  ship.unitScale = units;
  ShowRaceShipSkin(ship, skin);
  return ship;
}

void ShowRaceShipSkin(engine::SkeletonGraphic& ship, std::string_view skin) {
  engine::SkeletonPlayer& player = ship.player();
  player.skeleton.SetSkin(skin);
  // Follows the skin change, so the ship starts from the new skin's set-up pose and not from
  // wherever the last animation left it.
  player.skeleton.SetToSetupPose();
  // Takes over track 0 and loops, so a ship that was playing "Idle" or "Open" there goes back to
  // flying.
  player.state.SetAnimation(0, "animation", true);
}

}  // namespace game
