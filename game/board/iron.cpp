/*
 * Builds plates from level data and moves them between fixed, swinging and falling by how many
 * screws still hold them. CheckChange is the hub: it counts pins through HoleHasZidud, sets the
 * hinge and body type to match, and raises the event that ice screws listen to. The screws_holes
 * links are the shared state behind this; ChangeZidud_Hole rewires them, FreeIron drops them and
 * UnDo restores them. Frost, glow and the lightning and hourglass markers hang on the same plate,
 * and DespamObj clears them for reuse.
 */
#include "game/board/iron.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "engine/core/game_object.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/frozen_effect.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/ice_zidud.h"
#include "game/board/lock_door.h"
#include "game/board/object_shaker.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/events/win_streak_ingame.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// Plate mass per unit of area (see docs/board-physics.md).
constexpr float kDensity = 1;
constexpr float kMinMass = 0.05f;
constexpr engine::Vec2 kFallVelocity{0, -0.5f};
const engine::Color kIceTint = engine::Color::FromRgb(0x00BEFF);
// The hammer's glow: from 1 to 2 and back each second, each plate from its own moment.
constexpr float kGlowLow = 1;
constexpr float kGlowHigh = 2;
constexpr float kGlowPulse = 1;
constexpr float kGlowDelayMin = 0.1f;
constexpr float kGlowDelayMax = 0.9f;

// Raises the sorting order to the floor of its depth layer.
std::int32_t DrawOrder(const IronMode& mode) {
  // Layer 3 has its floor at 2 * 3 + 3 = 9, so an order of 5 becomes 9 while 12 stays. Layers
  // outside 1 to 9 keep their order.
  if (mode.layer >= 1 && mode.layer <= 9 && mode.orderLayer < 2 * mode.layer + 3) return 2 * mode.layer + 3;
  return mode.orderLayer;
}

// A plate that swings or falls may have become a hammer target.
// Makes the body dynamic; true when it was not. The hammer's targets change
// only then, so the button is not re-tested every frame for every plate.
bool BecomeDynamic(engine::Rigidbody2D& body) {
  if (body.bodyType() == engine::RigidbodyType2D::Dynamic) return false;
  body.SetBodyType(engine::RigidbodyType2D::Dynamic);
  return true;
}

// The lock door its hole has and its hole's screw carries, or null.
LockDoor* DoorOf(const Zidud_Hole& link) {
  // Goes through the screw now in the hole, not the one stored in the link. An absent hole, screw
  // or door gives null.
  const Hole* hole = link.hole.get();
  const Zidud* screw = hole ? hole->zidud.get() : nullptr;
  return hole && hole->hasLockDoor && screw ? screw->zidudLockOnOff.get() : nullptr;
}

void RefreshHammerButton() {
  if (GamePlay* board = GamePlay::instance.get()) board->SetStatusHammerButton();
}

float Area(const std::vector<engine::Vec2>& outline) {
  float twice = 0;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
    // Shoelace sum, with the modulo closing the last point to the first. A unit square adds up to
    // 2 or -2 depending on its winding and returns 1; an empty outline returns 0.
    const engine::Vec2 a = outline[i], b = outline[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

void BaseIron::ResetData(IronMode& ironMode) {
  ID = ironMode.id;
  hasIce = ironMode.hasIce;
  screws_holes.clear();
  m_IsShowIce = arenaIceLock = false;
  std::vector<engine::Vec2> outline;
  outline.reserve(ironMode.polygonColliderPoints.size());
  for (const auto& p : ironMode.polygonColliderPoints) outline.push_back(p.ToVec2());
  // The raised order is written back into the level data, and must be there before the renderer
  // and sorting group read it below.
  ironMode.orderLayer = DrawOrder(ironMode);
  // Stops the body before it is placed, so a reused plate does not carry over the speed of its
  // last fall.
  if (auto* body = rb.get()) {
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  if (auto* joint = hinge.get()) {
    joint->SetConnectedBody(nullptr);
    joint->SetEnabled(false);
  }
  layer = ironMode.layer;
  spriteName = ironMode.spriteName;
  gameObject().SetLayer(ironMode.layerPhysic);
  isEventBracket = isTrigger = isFree = false;
  ironUndoModels.clear();
  const auto& t = ironMode.transModel;
  transform().SetPosition(t.position.ToVec3());
  transform().SetLocalScale(t.localScale.ToVec3());
  transform().SetLocalRotation(t.rotation.z);
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  if (auto* sprite = spriteRenderer.get()) {
    sprite->material = builder ? builder->GetMaterial(layer) : nullptr;
    // Remembered so that HideIceLook can put it back.
    m_OriginMaterial = sprite->material;
    sprite->sprite = builder ? builder->GetSprite(ironMode.spriteName, outline) : std::string();
    sprite->sortingOrder = ironMode.orderLayer;
    sprite->color = engine::Color::White();
  }
  if (auto* group = sortingGroup.get()) group->sortingOrder = ironMode.orderLayer;
  if (auto* shape = colliderIron.get()) shape->SetPath(0, outline);
  // An outline of area 2 at scale 0.5 by 0.5 weighs 0.5; a sliver of 0.01 is lifted to 0.05. The
  // absolute value keeps a mirrored scale from giving a negative mass.
  if (auto* body = rb.get()) body->SetMass(std::max(kMinMass, kDensity * Area(outline) * std::abs(t.localScale.x * t.localScale.y)));
  // Comes last because the white colour set above would wipe out the ice tint.
  ShowEffectIce();
}

void BaseIron::ShowEffectIce() {
  // The m_IsShowIce test makes repeated calls harmless; HoleHasZidud calls this on every count of
  // a held ice plate.
  if (!hasIce || m_IsShowIce) return;
  ShowIceLook();
}

void BaseIron::EndShowEffect() {
  if (!hasIce || !m_IsShowIce) return;
  HideIceLook();
}

// Skips the checks of ShowEffectIce, so even a plate without hasIce gets the frost.
void BaseIron::LockArenaIce() {
  arenaIceLock = true;
  ShowIceLook();
}

// Takes the frost off an ice plate as well; the next HoleHasZidud shows it again if a screw still
// holds the plate.
void BaseIron::UnLockArenaIce() {
  arenaIceLock = false;
  HideIceLook();
}

void BaseIron::ShowIceLook() {
  // The effect is added once and afterwards only switched on and off, so its frost and outline
  // values are set a single time.
  auto* effect = gameObject().GetComponent<engine::FrozenEffect>();
  if (!effect) {
    effect = &gameObject().AddComponent<engine::FrozenEffect>();
    effect->frost = 0.3f;
    effect->outlineWidth = 0.04f;
  }
  effect->SetEnabled(true);
  if (auto* sprite = spriteRenderer.get()) sprite->color = kIceTint;
  m_IsShowIce = true;
}

void BaseIron::HideIceLook() {
  m_IsShowIce = false;
  if (auto* effect = gameObject().GetComponent<engine::FrozenEffect>()) effect->SetEnabled(false);
  if (auto* sprite = spriteRenderer.get()) {
    sprite->material = m_OriginMaterial;
    sprite->color = engine::Color::White();
  }
}

// Counts the screws holding the plate, but an ice plate answers only 2 or 0. With one screw left
// it still reports 2, so CheckChange keeps it fixed instead of letting it swing. The call also
// switches the frost on or off to match.
int BaseIron::HoleHasZidud() {
  int count = 0;
  for (const auto& link : screws_holes) count += link.hasZidud ? 1 : 0;
  if (!hasIce) return count;
  if (count > 0) {
    ShowEffectIce();
    return 2;
  }
  EndShowEffect();
  return 0;
}

// Searches from the last link back and gives -1 when no screw holds the plate. CheckChange asks
// only when the count is 1, so its index is valid.
int BaseIron::FindHoleHasZidud() const {
  for (int i = static_cast<int>(screws_holes.size()) - 1; i >= 0; --i)
    if (screws_holes[static_cast<std::size_t>(i)].hasZidud) return i;
  return -1;
}

Zidud_Hole* BaseIron::GetZidud_Hole(const engine::Collider2D& collider) {
  for (auto& link : screws_holes)
    if (link.collider2D.get() == &collider) return &link;
  return nullptr;
}

Zidud_Hole* BaseIron::GetZidud_Hole(const Hole& hole) {
  for (auto& link : screws_holes)
    if (link.hole.get() == &hole) return &link;
  return nullptr;
}

Zidud_Hole* BaseIron::GetZidud_Hole(const Zidud& zidud) {
  for (auto& link : screws_holes)
    if (link.zidud.get() == &zidud) return &link;
  return nullptr;
}

// Points a plate hole at another board hole, swapping if that one is taken. With A on hole 1 and B
// on hole 2, moving A to 2 sends B to 1, so two links do not end up on one hole. Anchors,
// colliders and hasZidud stay with their plate holes. An unknown collider or an unchanged hole
// does nothing.
void BaseIron::ChangeZidud_Hole(Hole& hole, const engine::Collider2D& collider) {
  Zidud_Hole* found = GetZidud_Hole(collider);
  if (!found || found->hole.get() == &hole) return;
  if (Zidud_Hole* other = GetZidud_Hole(hole); other && other != found) {
    // The other link must take the old pair before the found link is overwritten below.
    other->zidud = found->zidud;
    other->hole = found->hole;
  }
  found->hole = &hole;
  found->zidud = hole.zidud;
}

// Lets the plate drop for good: isFree makes CheckChange return at once, so neither the hinge nor
// the markers are handled until UnDo or a reset clears it.
void BaseIron::FreeIron() {
  isFree = true;
  screws_holes.clear();
  if (auto* joint = hinge.get()) joint->SetEnabled(false);
  if (auto* body = rb.get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

bool BaseIron::IsIronActive() const {
  const bool active = gameObject().activeInHierarchy();
  // A plate not yet marked fallen counts whenever its object is active; once marked, it counts
  // only while a screw still holds it.
  if (!isTrigger && active) return true;
  for (const auto& link : screws_holes)
    if (link.hasZidud && active) return true;
  return false;
}

void BaseIron::DespamObj() {
  isEventBracket = isTrigger = isFall = isFree = false;
  ironUndoModels.clear();
  screws_holes.clear();
  m_IsShowIce = arenaIceLock = false;
  if (auto* sprite = spriteRenderer.get()) {
    sprite->color = engine::Color::White();
    if (sprite->material && sprite->material->HasFloat(engine::kMaterialGlow))
      sprite->material->SetFloat(engine::kMaterialGlow, 0);
  }
  if (auto* body = rb.get()) {
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
}

void Iron::ResetData(IronMode& ironMode) {
  BaseIron::ResetData(ironMode);
  // Read after the base reset, which is what puts the level's physics layer on the object.
  originLayer = gameObject().layer();
}

void Iron::OnEnable() {
  if (auto* sprite = spriteRenderer.get()) m_OriginMaterial = sprite->material;
  ShowEffectIce();
}

void Iron::DespamObj() {
  // The glow pulse has to end before the base clears the glow, or its next step would write the
  // value again.
  tween.Kill();
  BaseIron::DespamObj();
  // Drops the listeners too, so an ice screw of this step is not cracked by the plate's next use.
  ActionPullZidudCompletete.Clear();
  hasLightning = hasHourGlass = isBurnt = false;
  // A plate the pool hands to another step carries no icon of this one.
  for (engine::Ref<engine::GameObject>* icon : {&icon_lightning, &icon_hourGlass}) {
    if (engine::GameObject* go = icon->get()) context().Destroy(*go);
    icon->reset();
  }
  // A plate reused from the pool handles its markers afresh when it next comes free.
  useBooster = false;
}

void Iron::AddDataUndo() {
  IronUndoModel model;
  model.index = UndoManager::Ins ? UndoManager::Ins->CurrentCoutMove() : 0;
  model.position = transform().localPosition();
  model.rotation = transform().localRotation();
  // The whole link list is copied, so later changes by ChangeZidud_Hole or FreeIron do not reach
  // the snapshot.
  model.screws_holes = screws_holes;
  model.isTrigger = isTrigger;
  if (const auto* body = rb.get()) model.velocity = engine::Vec3(body->velocity());
  ironUndoModels.push_back(std::move(model));
}

void Iron::UnDo() {
  engine::log::Debug("Ironnnn");
  if (ironUndoModels.empty()) return;
  // Without this a plate let go by FreeIron would stay ignored by CheckChange after its links
  // return.
  isFree = false;
  engine::log::Debug("Ironnnn 2");
  engine::Rigidbody2D* body = rb.get();
  if (body) {
    // Holds the plate still while it is put back; the next CheckChange that runs picks the body
    // type from the restored links.
    body->SetBodyType(engine::RigidbodyType2D::Static);
    body->SetGravityScale(1);
  }
  // Moved out before pop_back, which destroys the stack's own entry.
  IronUndoModel model = std::move(ironUndoModels.back());
  ironUndoModels.pop_back();
  if (ObjectShaker* shaker = ObjectShaker::Instance.get()) shaker->SetupIron();
  transform().SetLocalRotation(model.rotation);
  transform().SetLocalPosition(model.position);
  screws_holes = std::move(model.screws_holes);
  if (body) body->SetVelocity(model.velocity.xy());
  isTrigger = model.isTrigger;
}

void Iron::CheckZidudLockOnOffRemove() {
  for (const Zidud_Hole& link : screws_holes)
    if (LockDoor* door = DoorOf(link)) door->CheckZidudLock();
}

void Iron::CheckChange(const std::function<void()>& onComplete) {
  // Nothing changes, and onComplete is not called, while the step is not ready, the plate is free
  // or play is blocked.
  if (!CreateLevelManager::StepReady() || isFree) return;
  if (GamePlay::instance && GamePlay::instance->blockPlay) return;
  engine::Rigidbody2D* body = rb.get();
  engine::HingeJoint2D* joint = hinge.get();
  if (!body || !joint) return;
  const int pins = HoleHasZidud();
  if (pins == 1) {
    const Zidud_Hole& link = screws_holes[static_cast<std::size_t>(FindHoleHasZidud())];
    Hole* hole = link.hole.get();
    const engine::Vec2 anchor{link.anchorX, link.anchorY};
    // Rewires only when the body, the anchor or the enabled state differs, so a plate already
    // swinging keeps its hinge untouched from check to check.
    if (joint->connectedBody() != (hole ? hole->rb.get() : nullptr) || joint->anchor() != anchor || !joint->enabled()) {
      joint->SetEnabled(false);
      joint->SetConnectedBody(hole ? hole->rb.get() : nullptr);
      joint->SetAnchor(anchor);
    }
    if (BecomeDynamic(*body)) RefreshHammerButton();
    joint->SetEnabled(true);
    // Raised on every check with one pin, not just on the first, so a listener that should react
    // once has to remove itself, as IceZidud::BreakIce does.
    ActionPullZidudCompletete.Invoke(*this);
  } else if (pins == 0) {
    // The hinge has to let go first, or the plate would go on hanging from its last hole.
    joint->SetEnabled(false);
    if (BecomeDynamic(*body)) RefreshHammerButton();
    engine::Vec3 at = transform().position();
    // Brings a plate that left the box sideways back to the nearer edge and sends it down, so that
    // it can still reach the fall zone.
    if (at.x < -kBoxX || at.x > kBoxX) {
      at.x = at.x < 0 ? -kBoxX : kBoxX;
      transform().SetPosition(at);
      body->SetVelocity(kFallVelocity);
    }
    if (at.y > kBoxTop) {
      at.y = kBoxTop;
      transform().SetPosition(at);
      body->SetVelocity({});
    } else if (at.y < kFloor && !isTrigger) {
      Fallen();
      body->SetVelocity(kFallVelocity);
    }
    // This branch runs on every check during the fall; the flag limits the markers to one go.
    if (!useBooster) HandleMarkers();
  } else {
    // Two or more pins leave no freedom to turn, so the plate is fixed. Ice plates with a single
    // screw land here as well.
    body->SetBodyType(engine::RigidbodyType2D::Static);
  }
  if (onComplete) onComplete();
}

// Fires the plate's lightning or hourglass after a short delay. The flags are cleared before the
// delayed call is queued, so the marker cannot be queued twice, and the call has the plate as its
// target.
void Iron::HandleMarkers() {
  useBooster = true;
  if (hasLightning) {
    // The lightning wins over the hourglass.
    hasLightning = false;
    context()
        .tweens()
        .DelayedCall(kMarkerDelay,
                     [this] {
                       if (GamePlay* board = GamePlay::instance.get()) board->BurnLightning(*this);
                     })
        .SetTarget(*this);
    return;
  }
  if (!hasHourGlass) return;
  hasHourGlass = false;
  context()
      .tweens()
      .DelayedCall(kMarkerDelay,
                   [this] {
                     // Looked up when the delay ends, not when it starts, because the board or its
                     // streak may be gone by then.
                     GamePlay* board = GamePlay::instance.get();
                     if (WinStreakIngame* streak = board ? board->winStreakIngame.get() : nullptr)
                       streak->ClickHourGlass(*this);
                   })
      .SetTarget(*this);
}

void Iron::HighlightIron() {
  // Ends an earlier pulse first, so that repeated calls do not stack endless tweens on one plate.
  tween.Kill();
  engine::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite || !sprite->material) {
    engine::log::Error("Material not assigned!");
    return;
  }
  if (!sprite->material->HasFloat(engine::kMaterialGlow)) {
    engine::log::Error("Material does not have a property named '{}'", engine::kMaterialGlow);
    return;
  }
  // The glow is this plate's alone, though its layer's plates share one material.
  auto own = std::make_shared<engine::Material>(*sprite->material);
  sprite->material = own;
  own->SetFloat(engine::kMaterialGlow, kGlowLow);
  // The endless tween holds only a weak pointer, so it neither keeps the material alive nor writes
  // to it after it is gone.
  std::weak_ptr<engine::Material> glow = own;
  tween = context()
              .tweens()
              .Float(kGlowLow, kGlowHigh, kGlowPulse,
                     [glow](float v) {
                       if (auto m = glow.lock()) m->SetFloat(engine::kMaterialGlow, v);
                     })
              .SetDelay(context().random().Range(kGlowDelayMin, kGlowDelayMax))
              .SetLoops(-1, engine::LoopType::Yoyo)
              .SetTarget(*this);
}

// Stops the pulse and sets the glow to 0. After HighlightIron the plate keeps its private copy of
// the material.
void Iron::OffHighlighIron() {
  tween.Kill();
  engine::SpriteRenderer* sprite = spriteRenderer.get();
  if (sprite && sprite->material && sprite->material->HasFloat(engine::kMaterialGlow))
    sprite->material->SetFloat(engine::kMaterialGlow, 0);
}

void Iron::Fallen() {
  // The safety net under the fall zone: a plate that got past the strip uncounted is marked fallen.
  isTrigger = true;
  // The count drops before CheckWin is called, so a check that reads it sees this plate as already
  // gone.
  if (LevelManager* manager = LevelManager::instance.get()) --manager->objectLeft;
  if (RangeCheckIron* zone = RangeCheckIron::Instance()) zone->CheckWin(true);
}

// Tells everything tied to a burnt plate that it is going: ice screws get a crack, lock doors
// check themselves again, and the board's listeners come last. The links are not cleared here, so
// those listeners can still read them.
void Iron::RemoveIron() {
  for (const Zidud_Hole& link : screws_holes) {
    // Only links still holding a screw can crack ice; the cast gives null for other kinds of
    // screw, which are skipped.
    if (link.hasZidud)
      if (auto* ice = dynamic_cast<IceZidud*>(link.zidud.get())) ice->BreakIce(this);
    // The burnt plate no longer shares the door's screw: the door may be left alone and break.
    if (LockDoor* door = DoorOf(link)) door->CheckZidudLock();
  }
  if (GamePlay* board = GamePlay::instance.get()) board->OnIronRemoved.Invoke(*this);
}

// Puts one material on the listed renderers, passing over those whose object is gone.
void Iron::UpdateSkin(const std::shared_ptr<engine::Material>& material) {
  for (const auto& rend : allRends)
    if (engine::SpriteRenderer* sprite = rend.get()) sprite->material = material;
}

}  // namespace game
