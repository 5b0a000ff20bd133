/*
 * Builds the bomb figure in code and registers the two board bombs under their prefab names. Each
 * registered builder calls MakeBombFigure with an attach function, which adds the bomb component
 * first; the children and remaining components are then made around it and stored in its public
 * references. The same builder serves bombs that ride on a plate, which come without body and
 * collider. Effects, the damage label and the warning animator all start switched off.
 */
#include "game/elements/item_boom_prefabs.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/prefabs.h"
#include "game/board/board_palette.h"
#include "game/board/board_physics.h"
#include "game/core/game_sounds.h"
#include "game/elements/item_boom_controller.h"

namespace game {
namespace {

using engine::GameObject;
namespace bp = board_physics;

// Above the plates (the deepest sits at 21) and below the board locks.
constexpr int kBombOrder = 26;
// Measured in the root's units: the collider sits on the root and the picture on a child, so
// changing kPictureScale resizes what is seen but not what plates touch.
constexpr float kBodyRadius = 0.38f;
constexpr float kPictureScale = 0.8f;
constexpr int kLights = 3;
constexpr engine::Color kTimeShell = engine::Color::FromRgb(0x2A2326);
constexpr engine::Color kMoveShell = engine::Color::FromRgb(0x1F2C4A);
constexpr engine::Color kBlast = engine::Color::FromRgb(0xFF8A1F);

engine::SpriteRenderer& AddCircle(GameObject& go, int order, engine::Color color) {
  auto& r = go.AddComponent<engine::SpriteRenderer>(engine::sprites::kCircle);
  r.sortingOrder = order;
  r.color = color;
  return r;
}

// Labels draw at order 29, over the shell at 26 and the lights at 27, and under the bursts at 30.
engine::TextRenderer& AddLabel(GameObject& go, float size) {
  auto& label = go.AddComponent<engine::TextRenderer>();
  label.fontSize = size;
  label.bold = true;
  label.sortingOrder = kBombOrder + 3;
  return label;
}

// Makes a one-shot burst whose particles fade to the transparent form of their own colour within
// 0.6 s. The object is left inactive, so a play-on-awake effect does not go off while the figure
// is being built.
GameObject& AddBurst(engine::Context& ctx, GameObject& parent, const char* name, int count, engine::Color color) {
  GameObject& go = ctx.CreateGameObject(name, &parent.transform());
  engine::ParticleSystemDef def;
  def.burstCount = count;
  def.lifetime = 0.6f;
  def.playOnAwake = true;
  def.startColor = color;
  def.endColor = color.WithAlpha(0);
  go.AddComponent<engine::ParticleSystem>(def).sortingOrder = kBombOrder + 4;
  go.SetActive(false);
  return go;
}

// The warning: the bomb picture throbs.
std::shared_ptr<const engine::AnimatorController> WarningController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState warn;
  warn.name = "Warning";
  warn.clip.name = "Warning";
  warn.clip.loop = true;
  // The track finds its target by name, so it must match the child "Boom" that MakeBombFigure
  // creates. The scale goes from 0.8 to 0.92 at 0.25 s and back to 0.8 at 0.5 s; equal first and
  // last keys let the loop repeat without a jump.
  warn.clip.tracks = {{"Boom",
                       engine::AnimatedProperty::kScale,
                       {{0, kPictureScale}, {0.25f, kPictureScale * 1.15f}, {0.5f, kPictureScale}},
                       engine::Ease::InOutQuad}};
  controller->states = {warn};
  controller->defaultState = "Warning";
  return controller;
}

}  // namespace

// `attach` decides the concrete bomb class, and the rest is wired through the base reference it
// returns. With `onBoard` false, rb2d and collider2 stay unset, so code shared by both kinds must
// allow for that.
GameObject& MakeBombFigure(engine::Context& ctx, const char* name, ItemBoomController& (*attach)(GameObject&),
                           BoomType type, engine::Color shell, bool onBoard) {
  GameObject& go = ctx.CreateGameObject(name);
  go.SetLayer(bp::kBoomLayer);
  ItemBoomController& bomb = attach(go);
  bomb.bombType = type;
  // kIronLayerMask is already a bit mask, while kZidudLayer is a layer number and has to be
  // shifted into one.
  bomb.targetLayer = bp::kIronLayerMask | (1u << bp::kZidudLayer);
  bomb.clockSound = cues::kTap;
  bomb.warningSound = cues::kButtonClick;
  bomb.explosionSound = cues::kPlateDrop;
  // A bomb lying on the board has a body that plates knock; one stuck to a plate has none.
  if (onBoard) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    bomb.rb2d = &body;
    auto& shape = go.AddComponent<engine::CircleCollider2D>();
    shape.SetRadius(kBodyRadius);
    bomb.collider2 = &shape;
  }

  GameObject& picture = ctx.CreateGameObject("Boom", &go.transform());
  picture.transform().SetLocalScale({kPictureScale, kPictureScale, 1});
  AddCircle(picture, kBombOrder, shell);
  GameObject& rim = ctx.CreateGameObject("Rim", &picture.transform());
  // The rim inherits the picture's scale, giving 1.12 * 0.8 = 0.896 on the root. Drawn one order
  // below the shell, it shows only as a ring around it.
  rim.transform().SetLocalScale({1.12f, 1.12f, 1});
  AddCircle(rim, kBombOrder - 1, board_palette::kHeart);
  GameObject& count = ctx.CreateGameObject("Count", &picture.transform());
  count.transform().SetLocalPosition({0, -0.12f, 0});
  bomb.txtTimeCowDow = &AddLabel(count, 0.42f);
  GameObject& lights = ctx.CreateGameObject("Lights", &picture.transform());
  for (int i = 0; i < kLights; ++i) {
    GameObject& light = ctx.CreateGameObject("Light", &lights.transform());
    // Spaces the lights evenly about the centre: x is -0.22, 0 and 0.22 for i = 0, 1 and 2. The
    // start offset fits three lights, so changing kLights alone would put the row off centre.
    light.transform().SetLocalPosition({-0.22f + 0.22f * static_cast<float>(i), 0.3f, 0});
    light.transform().SetLocalScale({0.12f, 0.12f, 1});
    AddCircle(light, kBombOrder + 1, engine::Color::White());
  }
  bomb.VfxBoom = &picture.transform();
  bomb.alertLightTrans = &lights.transform();
  bomb.VfxExplosion = &AddBurst(ctx, go, "Explosion", 40, kBlast).transform();
  bomb.impactFX = &AddBurst(ctx, go, "Impact", 12, board_palette::kStar);
  GameObject& dmg = ctx.CreateGameObject("Dmg", &go.transform());
  bomb.lblDmg = &AddLabel(dmg, 0.3f);
  dmg.SetActive(false);
  auto& warn = go.AddComponent<engine::Animator>();
  warn.controller = WarningController();
  warn.SetEnabled(false);
  bomb.animator = &warn;
  return go;
}

namespace {

ItemBoomController& FreeBomb(GameObject& go) { return go.AddComponent<ItemBoomController>(); }

}  // namespace

engine::Color BombShell(BoomType type) { return type == BoomType::Move ? kMoveShell : kTimeShell; }

// The builders capture nothing and work on the context handed to them, so they do not depend on
// `ctx` outliving this call.
void RegisterBombPrefabs(engine::Context& ctx) {
  ctx.prefabs().Register(kBoomTimePrefab, [](engine::Context& c) -> GameObject& {
    return MakeBombFigure(c, kBoomTimePrefab, FreeBomb, BoomType::Timer, kTimeShell, true);
  });
  ctx.prefabs().Register(kBoomMovePrefab, [](engine::Context& c) -> GameObject& {
    return MakeBombFigure(c, kBoomMovePrefab, FreeBomb, BoomType::Move, kMoveShell, true);
  });
}

}  // namespace game
