/*
 * Builds the board's objects in code: factories create a game object, attach colliders, sprites
 * and scripts, and link the parts to the scripts' fields. RegisterBoardPrefabs files the factories
 * under names and binds some names to pool kinds. AddScrewParts and AddOutlines are shared
 * assembly steps. PlateBreakEffects, SetLightningMarkers and SetBoardLooks fill asset tables that
 * refer to the same names and sprites, so a name changed in one place must change in the others.
 * BoardExtras must be filled before the screw, hole and marker factories run.
 */
#include "game/board/board_prefabs.h"

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_palette.h"
#include "game/board/board_extras.h"
#include "game/board/board_physics.h"
#include "game/board/board_sprites.h"
#include "game/board/booster_hammer_control.h"
#include "game/board/booster_hammer_move_control.h"
#include "game/board/collide_range.h"
#include "game/board/element_sprites.h"
#include "game/board/fireball_control.h"
#include "game/board/flinker.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/iron.h"
#include "game/board/key.h"
#include "game/board/range_check_iron.h"
#include "game/board/screw_kind_prefabs.h"
#include "game/board/simple_pool.h"
#include "game/board/zidud.h"
#include "game/board/zidud_type.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/game_sounds.h"
#include "game/level/leve_asset_controller.h"

namespace game {
namespace {

using engine::Context;
using engine::GameObject;
using engine::Transform;
namespace bp = board_physics;

// The three negative orders stack backboard, hole marks and hole rings from the bottom up, under
// anything sorted at 0 or higher.
constexpr int kBackboardOrder = -10;
constexpr int kMarkOrder = -9;
constexpr int kHoleOrder = -8;
// Shared by keys, locks, ad holes and the claimed plate's chips; touch effects, the fireball and
// the hammer sort above it.
constexpr int kLockOrder = 30;
constexpr int kTouchOrder = 40;
// Light falls from the upper left.
constexpr engine::Vec2 kPlateShadowOffset{0.07f, -0.1f};
// The highlight's outlines pulse from white to this.
constexpr engine::Color kHighlight = board_palette::kCoin;
constexpr engine::Color kFireball = engine::Color::FromRgb(0xFF8A1F);
// Above the plate's own drawing within its sorting group.
constexpr int kMarkerIconOrder = 60;
constexpr float kMarkerIconSize = 0.7f;
// These names serve both as prefab keys and as the entries SetLightningMarkers writes, so both
// uses must go through the constants.
constexpr const char* kLightningIcon = "LightningIcon";
constexpr const char* kHourGlassIcon = "HourGlassIcon";
// Icon indexes run to 15, the narrowest plain plate's.
constexpr std::size_t kMarkerIcons = 16;

// Returns the renderer so a caller can store it or go on to scale its object in the same
// statement.
engine::SpriteRenderer& AddSprite(GameObject& go, const char* sprite, int order, engine::Color color = engine::Color::White()) {
  auto& r = go.AddComponent<engine::SpriteRenderer>(sprite);
  r.sortingOrder = order;
  r.color = color;
  return r;
}

// The plate starts with a kinematic body and its hinge off, so neither gravity nor the joint moves
// it as built.
GameObject& MakeIron(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Iron");
  go.SetTag("Iron");
  auto& plate = go.AddComponent<Iron>();
  plate.rb = &go.AddComponent<engine::Rigidbody2D>();
  plate.rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  plate.colliderIron = &go.AddComponent<engine::PolygonCollider2D>();
  plate.hinge = &go.AddComponent<engine::HingeJoint2D>();
  plate.hinge->SetEnabled(false);
  plate.sortingGroup = &go.AddComponent<engine::SortingGroup>();
  plate.spriteRenderer = &AddSprite(go, "", 0);
  plate.spriteRenderer->shadowOffset = kPlateShadowOffset;
  plate.allRends = {plate.spriteRenderer};
  return go;
}

// Two outlines under a holder, blinking by a disabled Flinker on `owner`.
Flinker& AddOutlines(GameObject& owner, Transform& holderParent, const char* sprite, float scale1, float scale2, int order) {
  Context& ctx = owner.context();
  // The blinker sits on the owner, but the outlines hang under holderParent and so follow that
  // part's movement and scale.
  GameObject& holder = ctx.CreateGameObject("Strokes", &holderParent);
  auto& blink = owner.AddComponent<Flinker>();
  blink.strokeHolderTf = &holder.transform();
  blink.targetColor = kHighlight;
  blink.tutColor = kHighlight;
  // Counts the passes: n is 0 for Stroke1 and spr1, then 1 for Stroke2 and spr2. It is incremented
  // only in the last statement, after the name is chosen.
  int n = 0;
  for (float scale : {scale1, scale2}) {
    GameObject& line = ctx.CreateGameObject(n == 0 ? "Stroke1" : "Stroke2", &holder.transform());
    line.transform().SetLocalScale({scale, scale, 1});
    auto& r = AddSprite(line, sprite, order);
    // Both lines and the blinker start disabled, so no outline shows until the highlight is
    // switched on.
    r.SetEnabled(false);
    (n++ == 0 ? blink.spr1 : blink.spr2) = &r;
  }
  blink.SetEnabled(false);
  return blink;
}

// The Zidud component has to exist first, because AddScrewParts finds the object through it.
GameObject& MakeZidud(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Zidud");
  AddScrewParts(go.AddComponent<Zidud>(), PoolType::Zidud);
  return go;
}

}  // namespace

// Assembles a screw around an existing Zidud component and returns the collider, so a caller can
// adjust it. The unnamed namespace is closed around this function to give it external linkage,
// unlike the factories.
engine::CircleCollider2D& AddScrewParts(Zidud& screw, PoolType kind) {
  GameObject& go = screw.gameObject();
  Context& ctx = go.context();
  go.SetLayer(bp::kZidudLayer);
  screw.poolType = kind;
  auto& shape = go.AddComponent<engine::CircleCollider2D>();
  shape.SetRadius(0.25f);
  // A trigger is found by overlap tests but pushes no body, so plates are not blocked by the
  // screw's circle.
  shape.SetIsTrigger(true);
  // The chain is Origin, then Button, with Image, Pins and the outlines under Button; moving
  // Button therefore carries the whole picture while the collider stays on the root.
  GameObject& origin = ctx.CreateGameObject("Origin", &go.transform());
  GameObject& head = ctx.CreateGameObject("Button", &origin.transform());
  screw.button = &head.transform();
  GameObject& image = ctx.CreateGameObject("Image", &head.transform());
  screw.imageZidud = &image.transform();
  screw.spriteZidud = &AddSprite(image, sprites::kScrewHead, screw.sortingOrder);
  GameObject& pins = ctx.CreateGameObject("Pins", &head.transform());
  screw.imageZidudPins = &pins.transform();
  // The pin sorts one below the head and the rings three above it. These orders are taken from
  // screw.sortingOrder at this moment; a later change of that field does not reach the renderers
  // by itself.
  screw.spriteZidudPins = &AddSprite(pins, sprites::kScrewPin, screw.sortingOrder - 1);
  // Thin rings: the highlight must not hide the screw it marks.
  Flinker& blink = AddOutlines(go, head.transform(), element_sprites::kRing, 1.1f, 1.3f, screw.sortingOrder + 3);
  // The screw and its blinker point at the same two outline renderers, so a change made through
  // either is seen by both.
  screw.flinker = &blink;
  screw.spriteStroke1 = blink.spr1;
  screw.spriteStroke2 = blink.spr2;
  // Runs last so companions find the screw's parts already linked. An unset std::function tests
  // false here; calling it would throw.
  if (const auto& companions = BoardExtras::Of(ctx).screwCompanions) companions(go, screw);
  return shape;
}

namespace {

GameObject& MakeHole(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Hole");
  go.SetLayer(bp::kHoleLayer);
  auto& hole = go.AddComponent<Hole>();
  hole.rb = &go.AddComponent<engine::Rigidbody2D>();
  // A static body stays where it is placed and is not moved by forces.
  hole.rb->SetBodyType(engine::RigidbodyType2D::Static);
  auto& shape = go.AddComponent<engine::CircleCollider2D>();
  shape.SetRadius(0.25f);
  shape.SetIsTrigger(true);
  hole.collider = &shape;
  // The range component gets a link back to its hole on the same object.
  go.AddComponent<CollideRange>().thisHole = &hole;
  hole.holeRend = &AddSprite(go, sprites::kHoleRing, kHoleOrder);
  // As with screws, companions are added after the hole's own fields are set.
  if (const auto& companions = BoardExtras::Of(ctx).holeCompanions) companions(go, hole);
  return go;
}

GameObject& MakeKey(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Key");
  go.SetLayer(bp::kKeyLayer);
  auto& key = go.AddComponent<Key>();
  auto& body = go.AddComponent<engine::Rigidbody2D>();
  // Kinematic, so the key does not fall; the trigger circle reports plates without stopping them.
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto& shape = go.AddComponent<engine::CircleCollider2D>();
  shape.SetRadius(0.3f);
  shape.SetIsTrigger(true);
  key.collider2 = &shape;
  // transform() belongs to the object, so the 0.6 scale applies to the whole key, not to the
  // picture alone.
  AddSprite(go, sprites::kIconStar, kLockOrder, board_palette::kCoin).transform().SetLocalScale({0.6f, 0.6f, 1});
  return go;
}

GameObject& MakeLock(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Lock");
  go.SetLayer(bp::kLockLayer);
  go.AddComponent<Lock>().poolType = PoolType::Lock;
  // This circle is not made a trigger, yet it blocks no plate, because Touches pairs kLockLayer
  // with nothing.
  go.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
  AddSprite(go, sprites::kPanel, kLockOrder, board_palette::kCoinEdge).transform().SetLocalScale({0.5f, 0.5f, 1});
  return go;
}

// The factory adds only a script and a picture, with no collider for physics queries to find.
GameObject& MakeAdsHole(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("AdsHole");
  go.AddComponent<AdsHole>().poolType = PoolType::AdsHole;
  AddSprite(go, engine::sprites::kCircle, kLockOrder, board_palette::kPanelEdge).transform().SetLocalScale({0.5f, 0.5f, 1});
  return go;
}

GameObject& MakeHoleInIron(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("HoleInIron");
  go.SetLayer(bp::kHoleInIronLayer);
  auto& sprite = go.AddComponent<HoleInIron>();
  sprite.spriteRenderer = &AddSprite(go, sprites::kPlateHole, 0);
  auto& shape = go.AddComponent<engine::CircleCollider2D>();
  // Slightly smaller than the 0.25 radius of screws and board holes.
  shape.SetRadius(0.2f);
  shape.SetIsTrigger(true);
  sprite.collider2D = &shape;
  return go;
}

GameObject& MakeHoleInBoard(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("HoleInBoard");
  go.AddComponent<HoleInBoardController>();
  // The mark's order puts this dark disc over the backboard and under a hole's ring.
  AddSprite(go, engine::sprites::kCircle, kMarkOrder, board_palette::kHole);
  return go;
}

GameObject& MakeLevelRoot(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("LevelRoot");
  auto& root = go.AddComponent<LeveAssetController>();
  // The backboard's first two children are its frame, not hole marks.
  GameObject& board = ctx.CreateGameObject("Square", &go.transform());
  root.square = &board.transform();
  GameObject& face = ctx.CreateGameObject("Face", &board.transform());
  // The size is set on Face rather than on the board, so other children of the board are not
  // stretched by it.
  face.transform().SetLocalScale({10.4f, 13.4f, 1});
  root.squareRend = &AddSprite(face, sprites::kBackboard, kBackboardOrder);
  face.SetLayer(bp::kSquareLayer);
  // The collider lets queries find the backboard; its layer collides with nothing.
  face.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
  GameObject& frame = ctx.CreateGameObject("Frame", &board.transform());
  frame.transform().SetLocalScale({10.6f, 13.6f, 1});
  // The outlines go under Frame, so the board itself keeps just two children. Both use scale 1 and
  // coincide; with frame scales of 10.6 by 13.6 against 10.4 by 13.4, equal unit sprites would
  // show a 0.1 rim on each side.
  AddOutlines(board, frame.transform(), sprites::kPanel, 1, 1, kBackboardOrder);
  return go;
}

GameObject& MakeTouchFX(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("TouchFX");
  // A plain GameUnit is enough here: the effect needs a pool kind but no behaviour of its own.
  go.AddComponent<GameUnit>().poolType = PoolType::TouchFX;
  go.AddComponent<engine::ParticleSystem>().sortingOrder = kTouchOrder;
  return go;
}

// A burst of wood chips where a fallen plate is claimed.
GameObject& MakeWoodClaimFX(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("WoodClaimFX");
  go.AddComponent<GameUnit>().poolType = PoolType::WoodDrop;
  engine::ParticleSystemDef chips;
  chips.burstCount = 10;
  chips.lifetime = 0.5f;
  chips.gravity = -6;
  chips.startColor = engine::Color::FromRgb(0xD9A066);
  // Must follow the start colour, which it copies; only alpha changes, so the chips fade out
  // without shifting hue.
  chips.endColor = chips.startColor.WithAlpha(0);
  go.AddComponent<engine::ParticleSystem>(chips).sortingOrder = kLockOrder;
  return go;
}

// The lightning's fireball: an orange ball, and a burst of sparks shown when it explodes.
GameObject& MakeFireball(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Fireball");
  auto& fireball = go.AddComponent<FireballControl>();
  fireball.lightingSound = cues::kPlateDrop;
  GameObject& bullet = ctx.CreateGameObject("Bullet", &go.transform());
  // The 0.6 scale sits on the child, leaving the fireball's root and its explosion at full size.
  AddSprite(bullet, engine::sprites::kCircle, kTouchOrder, kFireball).transform().SetLocalScale({0.6f, 0.6f, 1});
  fireball.bulletObj = &bullet;
  GameObject& burst = ctx.CreateGameObject("Explosion", &go.transform());
  engine::ParticleSystemDef sparks;
  sparks.burstCount = 24;
  sparks.lifetime = 0.6f;
  sparks.startColor = kFireball;
  // The sparks shift from orange to red while fading to nothing.
  sparks.endColor = board_palette::kHeart.WithAlpha(0);
  burst.AddComponent<engine::ParticleSystem>(sparks).sortingOrder = kTouchOrder;
  // The script holds both children separately, so the ball and the burst can be shown or hidden
  // one at a time.
  fireball.explosionObj = &burst;
  return go;
}

// Registration and PlateBreakEffects both take the name from here, so they agree: depth 3 gives
// "IronDestroyFX3".
std::string IronDestroyFXName(int depth) { return "IronDestroyFX" + std::to_string(depth); }

// Wood chips where the hammer breaks a plate; they take the plate's colour. They sort just above the
// plates of the broken plate's depth, so plates lying over it still cover them.
GameObject& MakeIronDestroyFX(Context& ctx, int depth) {
  GameObject& go = ctx.CreateGameObject(IronDestroyFXName(depth));
  engine::ParticleSystemDef chips;
  chips.burstCount = 30;
  chips.lifetime = 0.8f;
  chips.gravity = -9;
  chips.startColor = board_palette::kWood;
  chips.endColor = board_palette::kWood.WithAlpha(0);
  // Depth 1 gives order 6 and depth 9 gives 22, two apart per depth and still under kLockOrder at
  // 30.
  go.AddComponent<engine::ParticleSystem>(chips).sortingOrder = 2 * depth + 4;
  return go;
}

// The hammer's figure: a handle and a head that swing down once in "Hammer".
std::shared_ptr<const engine::SkeletonData> HammerSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "hammer";
  // The head is parented to the handle at offset 80, so turning the handle carries the head with
  // it.
  data->bones = {{"handle", "", {0, 0}, 90, {1, 1}, 80}, {"head", "handle", {80, 0}, 90, {1, 1}, 40}};
  data->skins = {"default"};
  engine::SkeletonAnimationDef swing;
  swing.name = "Hammer";
  swing.duration = 0.4f;
  // Only the handle is keyed: it turns to 40 by 0.25 seconds, then sweeps 100 the other way to -60
  // by 0.4. The last key must match the duration for the swing to end with the clip.
  swing.timelines = {{"handle", {{0, {0, 0}, 0, {1, 1}}, {0.25f, {0, 0}, 40, {1, 1}}, {0.4f, {0, 0}, -60, {1, 1}}}}};
  data->animations = {swing};
  return data;
}

// The hammer booster: aiming and strike on one object, the figure and the shock wave under it.
GameObject& MakeHammer(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Hammer");
  auto& aim = go.AddComponent<BoosterHammerMoveControl>();
  auto& strike = go.AddComponent<BoosterHammerControl>();
  // Aiming keeps a link to the strike script on the same object, which lets it hand over once a
  // target is chosen.
  aim.boosterHammer = &strike;
  auto grey = std::make_shared<engine::Material>("HammerGrey");
  grey->SetColor(engine::kMaterialColor, board_palette::kScrewRim);
  aim.colorGray = std::move(grey);
  strike.hammerSound = cues::kPlateDrop;
  GameObject& figure = ctx.CreateGameObject("Skeleton", &go.transform());
  auto& skeleton = figure.AddComponent<engine::SkeletonAnimation>(HammerSkeleton());
  skeleton.sortingOrder = kTouchOrder;
  strike.hammerSkeleton = &skeleton;
  GameObject& wave = ctx.CreateGameObject("ShockWave", &go.transform());
  engine::ParticleSystemDef ring;
  ring.burstCount = 30;
  ring.lifetime = 0.5f;
  ring.playOnAwake = true;
  ring.startColor = board_palette::kStar;
  ring.endColor = board_palette::kStar.WithAlpha(0);
  wave.AddComponent<engine::ParticleSystem>(ring).sortingOrder = kTouchOrder;
  // The wave is left inactive so the ring stays hidden until its object is switched on; the strike
  // script reaches it through shockWaveFX.
  wave.SetActive(false);
  strike.shockWaveFX = &wave;
  return go;
}

// A win-streak marker's icon on a plate; its holder is rescaled to undo the plate's scale.
GameObject& MakeMarkerIcon(Context& ctx, const char* name, const std::string& sprite) {
  GameObject& go = ctx.CreateGameObject(name);
  // The size lives on Picture, one level below Holder, so overwriting Holder's scale to cancel the
  // plate's does not lose the 0.7.
  GameObject& holder = ctx.CreateGameObject("Holder", &go.transform());
  GameObject& picture = ctx.CreateGameObject("Picture", &holder.transform());
  picture.transform().SetLocalScale({kMarkerIconSize, kMarkerIconSize, 1});
  AddSprite(picture, sprite.c_str(), kMarkerIconOrder);
  return go;
}

// The fall zone: a wide trigger strip below the board that every plate layer touches.
GameObject& MakeRangeCheckIron(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("RangeCheckIron");
  go.SetLayer(bp::kFallZoneLayer);
  go.transform().SetPosition({0, RangeCheckIron::kStripY, 0});
  // Kinematic, so the strip neither falls nor is pushed by plates; as a trigger it lets them pass
  // through.
  go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto& strip = go.AddComponent<engine::BoxCollider2D>();
  strip.SetSize({1, RangeCheckIron::kStripHeight});
  strip.SetIsTrigger(true);
  go.AddComponent<RangeCheckIron>();
  return go;
}

}  // namespace

// Files the factories by name, then ties pool kinds to those names. The strings given to
// RegisterResource must match registered prefab names exactly, and WoodDrop maps to the
// differently named "WoodClaimFX".
void RegisterBoardPrefabs(Context& ctx) {
  auto& prefabs = ctx.prefabs();
  prefabs.Register("Iron", MakeIron);
  prefabs.Register("Zidud", MakeZidud);
  prefabs.Register("Hole", MakeHole);
  prefabs.Register("Key", MakeKey);
  prefabs.Register("Lock", MakeLock);
  prefabs.Register("AdsHole", MakeAdsHole);
  prefabs.Register("HoleInIron", MakeHoleInIron);
  prefabs.Register("HoleInBoard", MakeHoleInBoard);
  prefabs.Register("LevelRoot", MakeLevelRoot);
  prefabs.Register("WoodClaimFX", MakeWoodClaimFX);
  prefabs.Register("RangeCheckIron", MakeRangeCheckIron);
  prefabs.Register("Fireball", MakeFireball);
  // One effect per plate depth, 1 to 9. The lambda captures depth by value because the loop
  // variable is gone once registration ends.
  for (int depth = 1; depth <= bp::kIronLayerCount; ++depth)
    prefabs.Register(IronDestroyFXName(depth), [depth](Context& c) -> GameObject& { return MakeIronDestroyFX(c, depth); });
  prefabs.Register("Hammer", MakeHammer);
  // The icon's sprite is read when this factory runs, not captured here, so it reflects what
  // BoardExtras holds at that time.
  prefabs.Register(kLightningIcon, [](Context& c) -> GameObject& {
    return MakeMarkerIcon(c, kLightningIcon, BoardExtras::Of(c).lightningIcon);
  });
  prefabs.Register(kHourGlassIcon, [](Context& c) -> GameObject& {
    return MakeMarkerIcon(c, kHourGlassIcon, BoardExtras::Of(c).hourGlassIcon);
  });
  RegisterScrewKindPrefabs(ctx);
  SimplePool::RegisterResource(ctx, PoolType::Zidud, "Zidud");
  SimplePool::RegisterResource(ctx, PoolType::Lock, "Lock");
  SimplePool::RegisterResource(ctx, PoolType::AdsHole, "AdsHole");
  SimplePool::RegisterResource(ctx, PoolType::WoodDrop, "WoodClaimFX");
  prefabs.Register("TouchFX", MakeTouchFX);
  SimplePool::RegisterResource(ctx, PoolType::TouchFX, "TouchFX");
}

IronDestroyAssetData PlateBreakEffects() {
  IronDestroyAssetData effects;
  // Pairs a one-bit layer mask with an effect name: depth 1 is layer 10, so 1 << 10 = 1024 goes
  // with "IronDestroyFX1". Overlay layers get no entry of their own.
  for (int depth = 1; depth <= bp::kIronLayerCount; ++depth)
    effects.listLevelStepAssetData.push_back({1u << bp::IronLayer(depth), IronDestroyFXName(depth)});
  return effects;
}

void SetLightningMarkers(GameManager& central) {
  // Shape 0, the plain plate, is the one the markers go on.
  central.sprites_lightnings = {woods::kWood, woods::kWoodLight, woods::kWoodDark};
  // The 16 slots hold the same prefab name, so an index from 0 to 15 gives the same icon; a higher
  // one would run past the end.
  central.obj_lightnings.assign(kMarkerIcons, kLightningIcon);
  central.obj_hourGlass.assign(kMarkerIcons, kHourGlassIcon);
}

void SetBoardLooks(GameConfig& config) {
  // One backboard sprite and one material are listed, so index 0 is the only valid choice in
  // either list.
  config.allBaseplateSprs = {sprites::kBackboard};
  auto board = std::make_shared<engine::Material>("Baseplate");
  board->SetColor(engine::kMaterialColor, engine::Color::White());
  config.allBaseplateMats = {board};
  auto looks = std::make_shared<ZidudTypeScriptable>();
  ZidudType plain;
  plain.zidudSpr = sprites::kScrewHead;
  // As a tint, white leaves the pin sprite's own colours unchanged.
  plain.colorPin = engine::Color::White();
  plain.stroke1Spr = plain.stroke2Spr = element_sprites::kRing;
  // The ring sprite and the scales 1.1 and 1.3 repeat what AddScrewParts builds, so this look
  // matches a fresh screw; change both places together.
  plain.scaleStroke1 = 1.1f;
  plain.scaleStroke2 = 1.3f;
  looks->allZidudTypes = {plain};
  // The config shares ownership of the looks, which keeps them alive after this function returns.
  config.zidudTypeData = looks;
  auto bracket = std::make_shared<engine::Material>("BracketEvent");
  bracket->SetColor(engine::kMaterialColor, board_palette::kStar);
  config.bracketEventMat = bracket;
}

}  // namespace game
