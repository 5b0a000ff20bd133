/*
 * Sets up a board hole from its flags, answers what blocks it, and saves and restores its state
 * move by move. OnInit gives the hole a screw object, plus a lock and a badge if flagged, and
 * enters each in the level's lists. hasZidud is the leading state: the collider's trigger setting
 * and the screw's visibility are derived from it in both OnInit and UnDo. AddDataUndo pushes onto
 * holeUndoModels, SetUndoState rewrites its top and UnDo pops it.
 */
#include "game/board/hole.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "game/board/hole_in_iron.h"
#include "game/board/hole_switch.h"
#include "game/board/level.h"
#include "game/board/simple_pool.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/level/create_level_manager.h"

namespace game {
namespace {

// Which screw kind a data-built hole spawns: key and lock screws by their own kind.
PoolType ScrewKind(Hole& hole) {
  // Key flags outrank the others, and a missing kind is written back to the hole. A hole with
  // hasKey, hasIce and kind None thus becomes a plain Zidud, not an IceZidud.
  if (hole.hasKey || hole.hasLockKey) {
    if (hole.zidudPoolType == PoolType::None) hole.zidudPoolType = PoolType::Zidud;
    return hole.zidudPoolType;
  }
  if (hole.hasLockNumbZidud) return PoolType::LockZidudDrop;
  if (hole.hasIce) return PoolType::IceZidud;
  return PoolType::Zidud;
}

}  // namespace

void Hole::OnInit(Level& level) {
  holeUndoModels.clear();
  if (auto* c = collider.get()) c->SetIsTrigger(!hasZidud);
  engine::Context& ctx = context();
  const PoolType kind = ScrewKind(*this);
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  Zidud* screw = nullptr;
  // Key and lock-key screws come from the pool even while the builder is active. The builder hands
  // back a reference, so only the pool path can leave the pointer null.
  if (builder && builder->CanActive() && !(hasKey || hasLockKey)) screw = &builder->GetZidud(kind);
  else screw = SimplePool::Spawn<Zidud>(ctx, kind);
  if (!screw && kind != PoolType::Zidud) {
    // A kind with no template would leave the hole without a screw and its plates unpinned.
    engine::log::Warning("Hole {}: screw kind {} has no template; a plain screw stands in", ID, static_cast<int>(kind));
    screw = builder && builder->CanActive() ? &builder->GetZidud(PoolType::Zidud) : SimplePool::Spawn<Zidud>(ctx, PoolType::Zidud);
  }
  zidud = screw;
  if (screw) {
    const engine::Vec3 at = transform().position();
    screw->transform().SetPosition(at);
    screw->positionButton = at;
    screw->OnInit(*this);
    // Only the head's rest pose: a key screw's own drop would send its key away.
    screw->Zidud::PullDown();
    // An empty hole gets a screw object too, merely hidden, so UnDo can fill the hole by switching
    // it on.
    screw->gameObject().SetActive(hasZidud);
    level.screws.emplace_back(screw);
  }
  // Must come after the SetActive(hasZidud) above, which would show the screw again. hasZidud
  // itself stays as it was.
  if (hasLock) {
    if (auto* lock = SimplePool::Spawn<Lock>(ctx, PoolType::Lock)) {
      lock->transform().SetPosition(transform().position());
      loc = lock;
      level.locks.emplace_back(lock);
    }
    if (screw) screw->gameObject().SetActive(false);
  }
  if (HoleSwitch* holeSwitch = holeLockOnOff.get()) holeSwitch->OnInit(*this);
  if (hasAdsHole) {
    if (auto* badge = SimplePool::Spawn<AdsHole>(ctx, PoolType::AdsHole)) {
      badge->transform().SetPosition(transform().position());
      // Hole and badge refer to each other, so either can be reached from the other.
      badge->hole = this;
      adsHole = badge;
      level.allAdsHoles.emplace_back(badge);
      level.adsHoles.emplace_back(badge);
    }
  }
}

void Hole::InitSkin() {
  if (Level* level = Level::Instance.get()) UpdateHoleSkin(level->currentBackMaterial);
}

void Hole::UpdateHoleSkin(const std::shared_ptr<engine::Material>& material) {
  if (auto* sprite = holeRend.get()) sprite->material = material;
}

void Hole::CheckHoleSwitch() {
  if (HoleSwitch* holeSwitch = holeLockOnOff.get()) holeSwitch->CheckSortingUI();
}

bool Hole::CheckZidudLockNumb() const {
  const Zidud* screw = zidud.get();
  // Without the flag or the screw object the answer is false, so an empty reference never counts
  // as locked.
  return hasLockNumbZidud && screw && !screw->CanPullUp();
}

bool Hole::CheckZidudIceActive() const {
  const Zidud* screw = zidud.get();
  return hasIce && screw && !screw->CanPullUp();
}

bool Hole::OverlayBlocked() const {
  const engine::Collider2D* c = collider.get();
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  // An exclude mask of 0 names no overlay layer, so nothing can block and the physics query is
  // skipped.
  if (!c || !physics || c->excludeLayers() == 0) return false;
  return !physics->OverlapCollider(*c, {c->excludeLayers(), false}).empty();
}

void Hole::DespamObj() {
  // Only lets go of the screw, lock and badge; their objects are not hidden or released here.
  zidud.reset();
  loc.reset();
  adsHole.reset();
  iceUnlockNumber = 0;
  hasZidud = canPutZidud = hasLock = hasAdsHole = hasIce = false;
  holeUndoModels.clear();
  hasLockDoor = lockDoorOn = hasLockHoleOnOff = lockHoleOn = false;
  if (HoleSwitch* holeSwitch = holeLockOnOff.get()) holeSwitch->Despam();
  // With the mask back at 0, OverlayBlocked reports false until a new mask is set.
  if (auto* c = collider.get()) c->SetExcludeLayers(0);
}

void Hole::AddDataUndo() {
  HoleUndoModel model;
  model.index = UndoManager::Ins ? UndoManager::Ins->CurrentCoutMove() : 0;
  model.hasZidud = hasZidud;
  model.hasLock = hasLock;
  model.hasLockDoorOnOff = hasLockDoor;
  model.lockDoorOn = lockDoorOn;
  holeUndoModels.push_back(model);
}

void Hole::SetUndoState() {
  if (holeUndoModels.empty()) return;
  HoleUndoModel& top = holeUndoModels.back();
  // Changes only the screw and door fields; the move index and hasLock keep their recorded values.
  // Without a door, lockDoorOn is stored as false.
  top.hasZidud = hasZidud;
  top.hasLockDoorOnOff = hasLockDoor;
  top.lockDoorOn = hasLockDoor && lockDoorOn;
}

void Hole::UnDo() {
  engine::log::Debug("Holeeeeee");
  if (holeUndoModels.empty()) return;
  engine::log::Debug("Holeeeeee 2");
  // Copied, not referenced, because pop_back destroys the entry while its values are still needed
  // below.
  const HoleUndoModel model = holeUndoModels.back();
  holeUndoModels.pop_back();
  // The fields are restored first, so the collider and screw calls below work from the earlier
  // state.
  hasZidud = model.hasZidud;
  hasLockDoor = model.hasLockDoorOnOff;
  lockDoorOn = model.lockDoorOn;
  Zidud* screw = zidud.get();
  if (screw) screw->gameObject().SetActive(hasZidud);
  if (auto* c = collider.get()) c->SetIsTrigger(!hasZidud);
  if (screw && hasZidud) {
    if (hasLockDoor) engine::log::Error("CheckLockDoor: {}", lockDoorOn ? "True" : "False");
    screw->PullDownSlowly();
    screw->CheckLockDoor(0);
  }
  // A board lock is never undone: its hole keeps the screw hidden.
  if (screw && hasLock) screw->gameObject().SetActive(false);
}

}  // namespace game
