/*
 * Draws the jetpack event's sprites in code and builds the skeletons that animate them: a rocket,
 * two background layers, a reward box and a rider. RegisterJetpackSprites stores the drawing
 * functions under names, and the skeletons' attachments refer to those names. Bones, attachments
 * and timelines are likewise joined by strings, so a renamed bone has to change in all three
 * places. The rocket and both layers share the clips Start, Idle and End, with equal lengths for
 * Start and End, so that one clip name can be played on all of them together.
 */
#include "game/ui/views/jetpack_figures.h"

#include <initializer_list>
#include <string>

#include "engine/animation/skeleton_data.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "game/progression/zidud_skin_characters.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_shapes.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/views/race_ship_figure.h"

namespace game {
namespace {

using engine::BoneKey;
using engine::Color;
using engine::SpriteCanvas;
using engine::Vec2;

constexpr const char* kRocketSprite = "jetpack_rocket";
constexpr const char* kPackSprite = "jetpack_pack";
constexpr const char* kCloudSprite = "jetpack_cloud";
constexpr const char* kTwinkleSprite = "jetpack_twinkle";
constexpr float kOutline = 1.6f;
// How high the rider hovers over where it stands.
constexpr float kHover = 16;

// A key holds an offset from the bone's own place, not an absolute position; the defaults
// therefore mean the rest pose, and Key(0) or a closing Key(t) returns a bone to it.
BoneKey Key(float time, Vec2 position = {0, 0}, float rotation = 0, Vec2 scale = {1, 1}) {
  return {time, position, rotation, scale};
}
// Scales a flame evenly without moving it; size 0 makes it vanish.
BoneKey Thrust(float time, float size) { return {time, {0, 0}, 0, {size, size}}; }

// Upright, about 26 x 34 units, its nozzle at (0, -15): red fins and nose on a white body with a window.
void DrawRocket(SpriteCanvas& c) {
  for (float side : {-1.f, 1.f}) {
    const Vec2 fin[] = {{side * 6, -3}, {side * 6, -12}, {side * 13, -15}, {side * 12, -8}};
    kit::OutlinedShape(c, fin, kit::palette::kClose, kOutline);
  }
  // The nozzle reaches up to -11 while the body starts at -12, so the body drawn next covers the
  // joint. The fins' inner edges at 6 lie under the body in the same way.
  c.FillRect({-4, -15.5f}, {4, -11}, kit::palette::kSteelDark);
  const Vec2 body[] = {{-7, -12}, {7, -12}, {8, 4}, {0, 18}, {-8, 4}};
  kit::OutlinedShape(c, body, kit::palette::kTextLight, kOutline);
  // At y = 7 the body is about 6.3 wide to each side (8 * 11 / 14), so a nose of 6.6 covers its
  // edge.
  const Vec2 nose[] = {{-6.6f, 7}, {6.6f, 7}, {0, 18}};
  kit::OutlinedShape(c, nose, kit::palette::kClose, kOutline);
  kit::OutlinedDisc(c, {0, -1}, 3.6f, kit::palette::kGlass, kOutline);
}

// Two tanks either side of the body (upright, body units), their nozzles at y = 12.
void DrawPack(SpriteCanvas& c) {
  for (float side : {-1.f, 1.f}) {
    // The dark shape is 1.5 larger on every side than the red one painted over it, which leaves an
    // even rim. The right tank spans x 11 to 23, the left one mirrors it.
    c.FillRoundedRect({side * 17 - 6, 15}, {side * 17 + 6, 50}, 5, kit::palette::kInk);
    c.FillRoundedRect({side * 17 - 4.5f, 16.5f}, {side * 17 + 4.5f, 48.5f}, 4, kit::palette::kClose);
    c.FillRect({side * 17 - 4.5f, 40}, {side * 17 + 4.5f, 43}, kit::palette::kCloseEdge);
    c.FillRect({side * 17 - 3, 11}, {side * 17 + 3, 16}, kit::palette::kSteelDark);
  }
}

// Clear sky at the foot darkening to space at the top, clouds low, stars high.
void DrawSky(SpriteCanvas& c) {
  constexpr Color kBands[] = {Color::FromRgb(0xB2E0F4), Color::FromRgb(0x82C8EF), Color::FromRgb(0x5DB4E8),
                              Color::FromRgb(0x3E7FC4), Color::FromRgb(0x2B4F8E), Color::FromRgb(0x1F2F5C)};
  constexpr int kCount = static_cast<int>(std::size(kBands));
  for (int k = 0; k < kCount; ++k) {
    // The sprite is 1 wide and 2 high, split into six equal bands: k = 0 covers -1 to about -0.67,
    // and k = 5 covers about 0.67 to 1.
    const float bottom = -1 + 2.f * k / kCount;
    c.FillRect({-0.5f, bottom}, {0.5f, bottom + 2.f / kCount}, kBands[k]);
  }
  const Color cloud = kit::palette::kTextLight.WithAlpha(0.85f);
  // The offsets keep each cloud within the half width of 0.5: the middle one reaches 0.28 + 0.1 +
  // 0.07 = 0.45.
  for (const Vec2 at : {Vec2{-0.25f, -0.8f}, Vec2{0.28f, -0.45f}, Vec2{-0.3f, -0.1f}}) {
    c.FillCircle(at, 0.09f, cloud);
    c.FillCircle(at + Vec2{0.1f, 0.02f}, 0.07f, cloud);
    c.FillCircle(at + Vec2{-0.1f, 0.01f}, 0.06f, cloud);
  }
  const Color star = Color::FromRgb(0xFFF1C2);
  for (const Vec2 at : {Vec2{-0.35f, 0.45f}, Vec2{0.2f, 0.55f}, Vec2{0.4f, 0.75f}, Vec2{-0.15f, 0.8f},
                        Vec2{0.05f, 0.95f}, Vec2{-0.42f, 0.92f}, Vec2{0.33f, 0.3f}, Vec2{-0.05f, 0.62f}})
    c.FillPolygon(kit::StarPoints(at, 0.022f, 0.009f), star);
}

// A puff of three circles, about 40 x 18 units.
void DrawCloud(SpriteCanvas& c) {
  const Color cloud = kit::palette::kTextLight.WithAlpha(0.8f);
  c.FillCircle({-10, -2}, 7, cloud);
  c.FillCircle({2, 2}, 9, cloud);
  c.FillCircle({13, -3}, 6, cloud);
  // Fills the gaps between the circles and gives the puff a flat foot at -9, where the two outer
  // circles also end.
  c.FillRoundedRect({-16, -9}, {18, -2}, 3.5f, cloud);
}

// A small pale star, about 10 units across.
void DrawTwinkle(SpriteCanvas& c) { c.FillPolygon(kit::StarPoints({0, 0}, 5, 2), Color::FromRgb(0xFFF1C2)); }

// A layer of the button's background: its pieces fade in from below on "Start", sway on "Idle" and shake on
// "End"; each piece sways `sway` units out of step with the one before.
std::shared_ptr<const engine::SkeletonData> ButtonLayer(const char* name, const char* sprite,
                                                        std::initializer_list<Vec2> pieces, float sway) {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = name;
  data->bones = {{"root", "", {0, 0}, 0, {1, 1}, 10}};
  engine::SkeletonAnimationDef start{"Start", 0.8f, {}, {}};
  engine::SkeletonAnimationDef idle{"Idle", 2.4f, {}, {}};
  engine::SkeletonAnimationDef end{"End", 1.0f, {}, {}};
  int i = 0;
  for (const Vec2 at : pieces) {
    const std::string bone = "piece" + std::to_string(i);
    data->bones.push_back({bone, "root", at, 0, {1, 1}, 8});
    data->attachments.push_back({bone, "", sprite});
    // Neighbours move in opposite directions: with a sway of 4, piece 0 goes to +4 while piece 1
    // goes to -4.
    const float side = i % 2 ? -sway : sway;
    // Pieces grow from scale zero, each peaking 0.1 s after the one before: 0.4, 0.5, 0.6 and 0.7
    // s for four. A fifth would peak at 0.8 s, the time of the closing key, and a sixth after it,
    // so four is the limit for this spacing.
    start.timelines.push_back({bone, {Key(0, {0, -10}, 0, {0, 0}), Key(0.1f * i + 0.4f, {0, 1}, 0, {1.1f, 1.1f}),
                                      Key(0.8f, {0, 0})}});
    // First and last keys are both the rest pose, so the clip repeats without a jump and can
    // follow Start or End, which finish there too.
    idle.timelines.push_back({bone, {Key(0), Key(1.2f, {side, 0}, 0, {0.9f, 0.9f}), Key(2.4f)}});
    end.timelines.push_back({bone, {Key(0), Key(0.25f, {-side, -2}), Key(0.5f, {side, 0}), Key(0.75f, {0, -1}),
                                    Key(1.0f)}});
    ++i;
  }
  data->animations = {start, idle, end};
  return data;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> JetpackCloudsSkeleton() {
  return ButtonLayer("JetpackClouds", kCloudSprite, {{-30, -22}, {32, -12}, {-6, -36}}, 4);
}

std::shared_ptr<const engine::SkeletonData> JetpackStarsSkeleton() {
  return ButtonLayer("JetpackStars", kTwinkleSprite, {{-44, 22}, {40, 30}, {-16, 40}, {22, 8}}, 1.5f);
}

std::shared_ptr<const engine::SkeletonData> JetpackBoxSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "JetpackBox";
  data->bones = {{"root", "", {0, 0}, 0, {1, 1}, 10}};
  // The kit's chest is one unit across: the box is 44.
  data->attachments = {{"root", "", std::string(kit::IconSprite(kit::IconKind::Chest)), {0, 0}, 0, {44, 44}}};
  // A single key holds the box still. In the clip after it the box grows to 44 * 1.25 = 55 units
  // at 0.3 s and ends at scale zero, so it stays invisible until another clip plays.
  engine::SkeletonAnimationDef idle{"Idle", 1.0f, {{"root", {Key(0)}}}, {}};
  // It swells, shakes and bursts to nothing.
  engine::SkeletonAnimationDef burst{"Break", 0.6f,
                                     {{"root", {Key(0), Key(0.15f, {0, 2}, -10, {1.15f, 1.15f}),
                                                Key(0.3f, {0, 3}, 10, {1.25f, 1.25f}), Key(0.6f, {0, 6}, 0, {0, 0})}}},
                                     {}};
  data->animations = {idle, burst};
  return data;
}

std::shared_ptr<const engine::SkeletonData> JetpackRocketSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "JetpackRocket";
  data->bones = {{"root", "", {0, 0}, 0, {1, 1}, 10},
                 {"body", "root", {0, 0}, 0, {1, 1}, 18},
                 {"flame", "body", {0, -15}, 0, {1, 1}, 12}};
  // The flame's bone sits at the nozzle, (0, -15), and hangs from the body, so it follows the
  // body's bobbing as well as the root's moves.
  data->attachments = {{"flame", "", kFlameSprite, {0, 0}, 90}, {"body", "", kRocketSprite}};
  engine::SkeletonAnimationDef start{"Start", 0.8f, {}, {}};
  // The rocket climbs from 24 below, overshoots by 4 and settles, while its flame shrinks from 1.6
  // to the size at which Idle begins.
  start.timelines = {{"root", {Key(0, {0, -24}), Key(0.5f, {0, 4}), Key(0.8f)}},
                     {"flame", {Thrust(0, 1.6f), Thrust(0.8f, 1)}}};
  engine::SkeletonAnimationDef idle{"Idle", 0.8f, {}, {}};
  idle.timelines = {{"body", {Key(0), Key(0.4f, {0, 1.5f}), Key(0.8f)}},
                    {"flame", {Thrust(0, 1), Thrust(0.4f, 0.75f), Thrust(0.8f, 1)}}};
  engine::SkeletonAnimationDef end{"End", 1.0f, {}, {}};
  // The tilt swings from side to side while the flame drops and flares; both return to their
  // resting values, ready for Idle.
  end.timelines = {{"root", {Key(0), Key(0.2f, {0, -2}, -12), Key(0.45f, {0, 0}, 10), Key(0.7f, {0, -1}, -6),
                             Key(1.0f)}},
                   {"flame", {Thrust(0, 1), Thrust(0.2f, 0.3f), Thrust(0.45f, 0.6f), Thrust(0.7f, 0.2f),
                              Thrust(1.0f, 1)}}};
  data->animations = {start, idle, end};
  return data;
}

std::shared_ptr<const engine::SkeletonData> JetpackRiderSkeleton(const std::string& headSprite) {
  namespace a = rider_animations;
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "JetpackRider";
  // The screw character, its root flying; the tanks on its back and the flames under them.
  data->bones = ZidudCharacterBones();
  // The clips and these new bones rely on the character's skeleton having bones named root, shaft,
  // armL and armR.
  data->bones.push_back({"flameL", "shaft", {12, 17}, 0, {1, 1}, 12});
  data->bones.push_back({"flameR", "shaft", {12, -17}, 0, {1, 1}, 12});
  // The pack is drawn upright but the shaft's length runs along x, hence the turn by -90 degrees:
  // the nozzle at (17, 12) lands at (12, -17), exactly where flameR sits, and the left one at (12,
  // 17).
  data->attachments = {{"flameL", "", kFlameSprite}, {"flameR", "", kFlameSprite}, {"shaft", "", kPackSprite, {0, 0}, -90}};
  for (engine::AttachmentDef& part : ZidudCharacterParts(headSprite)) data->attachments.push_back(std::move(part));
  // Both flames get copies of the same keys, so they burn in step.
  const auto flames = [](std::vector<BoneKey> keys) {
    return std::vector<engine::BoneTimeline>{{"flameL", keys}, {"flameR", keys}};
  };
  // Joins two timeline lists into one. Inside it `a` is the parameter, not the namespace alias of
  // the same name.
  const auto with = [](std::vector<engine::BoneTimeline> a, std::vector<engine::BoneTimeline> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Vec2 up{0, kHover};
  // Clips meant to follow each other share their boundary pose. FlyUp ends at height 16 with full
  // flames, where FlyIdle, FlyDown and Fail begin; Fail ends at 16 - 4 = 12, tilted by -8 with
  // flames at 0.4, where FailIdle and FailDown begin. Changing one end means changing its
  // partners, or the rider jumps. Every clip also keys the flames: Idle needs its zero key, since
  // the flame bones' own scale is 1.
  data->animations = {
      {a::kIdle, 1.2f, with({{"root", {Key(0), Key(0.6f, {0, 2}), Key(1.2f)}}}, flames({Thrust(0, 0)})), {}},
      {a::kFlyUp, 0.6f, with({{"root", {Key(0), Key(0.6f, up)}}}, flames({Thrust(0, 0), Thrust(0.2f, 1.3f), Thrust(0.6f, 1)})),
       {}},
      {a::kFlyIdle, 0.6f,
       with({{"root", {Key(0, up), Key(0.3f, up + Vec2{0, 3}), Key(0.6f, up)}}},
            flames({Thrust(0, 1), Thrust(0.3f, 1.25f), Thrust(0.6f, 1)})),
       {}},
      {a::kFlyDown, 0.7f, with({{"root", {Key(0, up), Key(0.7f)}}}, flames({Thrust(0, 1), Thrust(0.7f, 0)})), {}},
      {a::kFail, 0.6f,
       with({{"root", {Key(0, up), Key(0.2f, up, -14), Key(0.4f, up - Vec2{0, 2}, 10), Key(0.6f, up - Vec2{0, 4}, -8)}}},
            flames({Thrust(0, 1), Thrust(0.2f, 0.3f), Thrust(0.4f, 0.6f), Thrust(0.6f, 0.4f)})),
       {}},
      {a::kFailIdle, 0.8f,
       with({{"root", {Key(0, up - Vec2{0, 4}, -8), Key(0.4f, up - Vec2{0, 6}, 8), Key(0.8f, up - Vec2{0, 4}, -8)}}},
            flames({Thrust(0, 0.4f), Thrust(0.4f, 0.2f), Thrust(0.8f, 0.4f)})),
       {}},
      {a::kFailDown, 0.7f,
       with({{"root", {Key(0, up - Vec2{0, 4}, -8), Key(0.7f)}}}, flames({Thrust(0, 0.4f), Thrust(0.7f, 0)})), {}},
      {a::kClaim, 0.8f,
       with({{"root", {Key(0), Key(0.4f, {0, 10}), Key(0.8f)}},
             {"armL", {Key(0), Key(0.4f, {0, 0}, -90), Key(0.8f)}},
             {"armR", {Key(0), Key(0.4f, {0, 0}, 90), Key(0.8f)}}},
            flames({Thrust(0, 0), Thrust(0.4f, 0.8f), Thrust(0.8f, 0)})),
       {}},
  };
  return data;
}

// The skeletons can be built before this runs, as they hold names alone, but drawing them needs
// the sprites. The flame and the chest icon, which attachments here also name, are not among those
// registered.
void RegisterJetpackSprites(engine::SpriteRegistry& registry) {
  registry.Register(kRocketSprite, DrawRocket);
  registry.Register(kPackSprite, DrawPack);
  registry.Register(kJetpackSkySprite, DrawSky);
  registry.Register(kCloudSprite, DrawCloud);
  registry.Register(kTwinkleSprite, DrawTwinkle);
}

}  // namespace game
