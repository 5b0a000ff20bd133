/*
 * Builds the special screws in code and registers the builders under prefab names, which the
 * static pool then uses as templates. Key screws and key locks share MakeKeyKind, driven by the
 * rows of kKeyKinds; ice screws and plate-count locks have a builder each. A builder adds its
 * screw component, calls AddScrewParts, and only then hangs pictures on the head and stores
 * references to them in the component. Registration and ScrewKindPrefab must agree on the names.
 */
#include "game/board/screw_kind_prefabs.h"

#include <array>
#include <optional>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/prefabs.h"
#include "game/board/board_palette.h"
#include "engine/render/procedural_sprites.h"
#include "game/board/board_prefabs.h"
#include "game/board/board_sprites.h"
#include "game/board/element_sprites.h"
#include "game/board/ice_zidud.h"
#include "game/board/simple_pool.h"
#include "game/board/zidud_key.h"
#include "game/board/zidud_lock_iron_drop.h"
#include "game/board/zidud_lock_key.h"

namespace game {
namespace {

using engine::Context;
using engine::GameObject;
using Color = ZidudLockKeyColor;
namespace es = element_sprites;

// What one key or lock kind is: a key screw, or a lock of `lock` colour with `holes`
// key holes that may carry a key of its own.
struct KeyKind {
  // Also gives the prefab its name, through KeyKindPrefab.
  PoolType kind;
  bool keyScrew;
  // For a key screw this is the colour of the key it carries; MakeKeyKind passes it to
  // AddCarriedKey.
  Color lock;
  // 0 for key screws, 1 or 2 for locks. MakeKeyKind treats a lock with any number but 1 as
  // Lock2Hole.
  int holes;
  // Read only for locks, where empty means no key. The key screw rows repeat their colour here
  // without effect.
  std::optional<Color> carried;
};

// Six plain locks, three key screws and twelve locks carrying a key; no lock carries a key of its
// own colour. The array size must match the rows: with a larger size the spare rows would be
// zero-filled and register as PoolType::None.
constexpr std::array<KeyKind, 21> kKeyKinds{{
    {PoolType::ZidudLockYellow, false, Color::Yellow, 1, {}},
    {PoolType::ZidudLockBlue, false, Color::Blue, 1, {}},
    {PoolType::ZidudLockRed, false, Color::Red, 1, {}},
    {PoolType::ZidudLock2HoleYellow, false, Color::Yellow, 2, {}},
    {PoolType::ZidudLock2HoleBlue, false, Color::Blue, 2, {}},
    {PoolType::ZidudLock2HoleRed, false, Color::Red, 2, {}},
    {PoolType::ZidudKeyYellow, true, Color::Yellow, 0, Color::Yellow},
    {PoolType::ZidudKeyBlue, true, Color::Blue, 0, Color::Blue},
    {PoolType::ZidudKeyRed, true, Color::Red, 0, Color::Red},
    {PoolType::ZidudLockYellowKeyBlue, false, Color::Yellow, 1, Color::Blue},
    {PoolType::ZidudLockYellowKeyRed, false, Color::Yellow, 1, Color::Red},
    {PoolType::ZidudLockBlueKeyYellow, false, Color::Blue, 1, Color::Yellow},
    {PoolType::ZidudLockBlueKeyRed, false, Color::Blue, 1, Color::Red},
    {PoolType::ZidudLockRedKeyYellow, false, Color::Red, 1, Color::Yellow},
    {PoolType::ZidudLockRedKeyBlue, false, Color::Red, 1, Color::Blue},
    {PoolType::ZidudLock2HoleYellowKeyBlue, false, Color::Yellow, 2, Color::Blue},
    {PoolType::ZidudLock2HoleYellowKeyRed, false, Color::Yellow, 2, Color::Red},
    {PoolType::ZidudLock2HoleBlueKeyYellow, false, Color::Blue, 2, Color::Yellow},
    {PoolType::ZidudLock2HoleBlueKeyRed, false, Color::Blue, 2, Color::Red},
    {PoolType::ZidudLock2HoleRedKeyYellow, false, Color::Red, 2, Color::Yellow},
    {PoolType::ZidudLock2HoleRedKeyBlue, false, Color::Red, 2, Color::Blue},
}};

// Local height of the key picture, below the centre of the head it hangs from.
constexpr float kKeyHang = -0.3f;

engine::SpriteRenderer& AddSprite(GameObject& parent, const char* name, const char* sprite, int order,
                                  engine::Color color = engine::Color::White()) {
  GameObject& go = parent.context().CreateGameObject(name, &parent.transform());
  auto& r = go.AddComponent<engine::SpriteRenderer>(sprite);
  r.sortingOrder = order;
  r.color = color;
  return r;
}

// Dereferences the button, so the builders call it only after AddScrewParts.
GameObject& Head(const Zidud& screw) { return screw.button->gameObject(); }

// The rope and the key hanging from the screw's head.
void AddCarriedKey(Zidud& screw, CarriedKey& key, Color color) {
  // The rope's picture is a child: a rope left behind hides its pieces at once.
  GameObject& rope = screw.context().CreateGameObject("Rope", &Head(screw).transform());
  AddSprite(rope, "Piece", es::kKeyRope, screw.sortingOrder);
  key.ropeObjs = &rope;
  auto& view = AddSprite(Head(screw), "Key", es::kKey, screw.sortingOrder, KeyTint(color));
  view.transform().SetLocalPosition({0.15f, kKeyHang, 0});
  // The highlight is a child of the key picture, so it moves and hides together with keyObj.
  AddSprite(view.gameObject(), "Shine", engine::sprites::kCircle, screw.sortingOrder, engine::Color::White().WithAlpha(0.5f))
      .transform()
      .SetLocalScale({0.06f, 0.06f, 1});
  key.keyObj = &view.gameObject();
  key.color = color;
}

GameObject& MakeKeyKind(Context& ctx, const KeyKind& kind) {
  GameObject& go = ctx.CreateGameObject("Zidud");
  // A key screw is finished in this branch; everything after it sets up a lock.
  if (kind.keyScrew) {
    auto& screw = go.AddComponent<ZidudKey>();
    AddScrewParts(screw, kind.kind);
    AddCarriedKey(screw, screw.key, kind.lock);
    return go;
  }
  auto& lock = go.AddComponent<ZidudLockKey>();
  lock.collider2 = &AddScrewParts(lock, kind.kind);
  // The hole count sets three things that must agree. ZidudLock2HoleRed gets UnlockNumber 2,
  // Lock2Hole and the colours {Red, Red}.
  lock.UnlockNumber = kind.holes;
  lock.zidudLockKeyType = kind.holes == 1 ? ZidudLockKeyType::Lock1Hole : ZidudLockKeyType::Lock2Hole;
  lock.zidudLockKeyColors.assign(static_cast<std::size_t>(kind.holes), kind.lock);
  lock.sprLocks = {es::kKeyHole1, es::kKeyHole2};
  // The layers build up from the screw's own order: lock body at +1, key holes at +2. A carried
  // key stays at the base order, beneath the lock body.
  auto& body = AddSprite(Head(lock), "Lock", es::kLockBody, lock.sortingOrder + 1, KeyTint(kind.lock));
  lock.imgLock = &body;
  lock.imgLock2 = &AddSprite(body.gameObject(), "KeyHoles", es::kKeyHole1, lock.sortingOrder + 2);
  lock.imgLock2->transform().SetLocalPosition({0, -0.04f, 0});
  // Without a carried key, no rope or key object is made, so both hasLockKey and key.hasKey have
  // to be false.
  lock.hasLockKey = kind.carried.has_value();
  if (kind.carried) AddCarriedKey(lock, lock.key, *kind.carried);
  else lock.key.hasKey = false;
  return go;
}

GameObject& MakeIceZidud(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Zidud");
  auto& ice = go.AddComponent<IceZidud>();
  ice.collider2 = &AddScrewParts(ice, PoolType::IceZidud);
  // The frozen head lies one layer over the screw, the ice over that and the burst on top, at +3.
  ice.imgIconIce = &AddSprite(Head(ice), "Frozen", sprites::kScrewHead, ice.sortingOrder + 1);
  // Starts on the last picture of sprIceBreak, so the two lines must stay in step if the pictures
  // change.
  ice.imgIconIce2 = &AddSprite(Head(ice), "Ice", es::kIce2, ice.sortingOrder + 2);
  ice.sprIceBreak = {es::kIce0, es::kIce1, es::kIce2};
  GameObject& burst = ctx.CreateGameObject("IceBurst", &Head(ice).transform());
  engine::ParticleSystemDef shards;
  shards.burstCount = 14;
  shards.lifetime = 0.5f;
  shards.playOnAwake = true;
  shards.startColor = engine::Color::FromRgb(0xBFEAFF);
  // The same colour with no alpha, so the shards fade out without changing hue.
  shards.endColor = shards.startColor.WithAlpha(0);
  burst.AddComponent<engine::ParticleSystem>(shards).sortingOrder = ice.sortingOrder + 3;
  // Left switched off so that a new ice screw shows no shards; fxBreakICe keeps the object
  // reachable.
  burst.SetActive(false);
  ice.fxBreakICe = &burst;
  return go;
}

GameObject& MakeLockIronDrop(Context& ctx) {
  GameObject& go = ctx.CreateGameObject("Zidud");
  auto& lock = go.AddComponent<ZidudLockIronDrop>();
  lock.collider2 = &AddScrewParts(lock, PoolType::LockZidudDrop);
  lock.sprBgLock = &AddSprite(Head(lock), "Backing", es::kCountLock, lock.sortingOrder + 1);
  lock.sprLock = &AddSprite(Head(lock), "Lock", es::kLockBody, lock.sortingOrder + 2, board_palette::kWoodRim);
  // The lock is raised and halved in size to leave room for the number, which sits slightly below
  // the centre.
  lock.sprLock->transform().SetLocalPosition({0, 0.32f, 0});
  lock.sprLock->transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject& number = ctx.CreateGameObject("Number", &Head(lock).transform());
  auto& label = number.AddComponent<engine::TextRenderer>("0");
  label.fontSize = 0.34f;
  label.bold = true;
  label.sortingOrder = lock.sortingOrder + 3;
  number.transform().SetLocalPosition({0, -0.1f, 0});
  lock.lblNumb = &label;
  // Hangs from the screw's root and not from its head like the other parts, so hiding or moving
  // the head leaves this text alone.
  GameObject& pop = ctx.CreateGameObject("AnimText", &go.transform());
  auto& popLabel = pop.AddComponent<engine::TextRenderer>("-1");
  popLabel.fontSize = 0.34f;
  popLabel.bold = true;
  pop.SetActive(false);
  lock.lblAnimText = &popLabel;
  return go;
}

// Built from the enum's number: ZidudLockYellow is 23 and gives "ZidudKind23".
std::string KeyKindPrefab(PoolType kind) { return "ZidudKind" + std::to_string(static_cast<int>(kind)); }

}  // namespace

// Kinds with no special builder, such as Hole or None, fall through to the plain screw's name.
std::string ScrewKindPrefab(PoolType kind) {
  if (kind == PoolType::IceZidud) return "IceZidud";
  if (kind == PoolType::LockZidudDrop) return "ZidudLockIronDrop";
  for (const KeyKind& k : kKeyKinds)
    if (k.kind == kind) return KeyKindPrefab(kind);
  return "Zidud";
}

void RegisterScrewKindPrefabs(Context& ctx) {
  auto& prefabs = ctx.prefabs();
  prefabs.Register("IceZidud", MakeIceZidud);
  prefabs.Register("ZidudLockIronDrop", MakeLockIronDrop);
  SimplePool::RegisterResource(ctx, PoolType::IceZidud, "IceZidud");
  SimplePool::RegisterResource(ctx, PoolType::LockZidudDrop, "ZidudLockIronDrop");
  for (const KeyKind& kind : kKeyKinds) {
    // The lambda copies its row, so one builder serves all the key kinds and each prefab keeps its
    // own colours and holes.
    prefabs.Register(KeyKindPrefab(kind.kind), [kind](Context& c) -> GameObject& { return MakeKeyKind(c, kind); });
    SimplePool::RegisterResource(ctx, kind.kind, KeyKindPrefab(kind.kind));
  }
}

}  // namespace game
