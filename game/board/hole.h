#pragma once
// A fixed spot on the backboard that holds a screw or not.

#include <cstdint>
#include <vector>
#include <memory>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/base_pool.h"
#include "game/board/hole_undo_model.h"
#include "game/board/i_base_unit_undo.h"

namespace game {

class AdsHole;
class HoleSwitch;
class Level;
class Lock;
class Zidud;

class Hole : public BaseHole, public IBaseUnitUndo {
 public:
  /// The body a plate's hinge connects to while it hangs here.
  engine::Ref<engine::Rigidbody2D> rb;
  /// A trigger while empty, solid while holding a screw.
  engine::Ref<engine::Collider2D> collider;
  /// The hole's own screw object.
  engine::Ref<Zidud> zidud;
  /// The lock sprite while locked.
  engine::Ref<Lock> loc;
  /// The badge while the hole must be unlocked.
  engine::Ref<AdsHole> adsHole;
  /// The hole sprite.
  engine::Ref<engine::SpriteRenderer> holeRend;
  /// The hole switch's looks, shown while the hole has one (template setting).
  engine::Ref<HoleSwitch> holeLockOnOff;

  bool hasZidud = false;
  bool canPutZidud = false;
  bool hasLock = false;
  bool hasAdsHole = false;
  bool hasIce = false;
  std::int32_t iceUnlockNumber = 0;
  bool hasLockNumbZidud = false;
  std::int32_t numbLockIron = 0;
  bool hasKey = false;
  PoolType zidudPoolType = PoolType::None;
  bool hasLockKey = false;
  bool hasLockDoor = false;
  bool lockDoorOn = false;
  bool hasLockHoleOnOff = false;
  bool lockHoleOn = false;
  /// Undo snapshots, newest last.
  std::vector<HoleUndoModel> holeUndoModels;

  /// Set-up once per step: spawns and places the screw, the lock and the badge.
  void OnInit(Level& level);
  void DespamObj() override;
  PoolType GetPoolType() const override { return PoolType::Hole; }
  /// Records whether the hole holds a screw and its screw's lock door.
  void AddDataUndo() override;
  /// Puts the screw back or takes it out, with the collider and the screw object to match.
  void UnDo() override;
  /// Rewrites the newest snapshot with the hole as it is now.
  void SetUndoState();
  /// Gives the hole sprite the current level's backboard material.
  void InitSkin();
  /// Gives the hole sprite a material.
  void UpdateHoleSkin(const std::shared_ptr<engine::Material>& material);
  /// The hole's screw was taken off the board: the switch re-sorts.
  void CheckHoleSwitch();
  /// Holds a closed plate-count lock.
  bool CheckZidudLockNumb() const;
  /// Holds an ice screw still frozen.
  bool CheckZidudIceActive() const;
  /// A plate of an overlay layer (the collider's exclude mask) lies over the hole.
  bool OverlayBlocked() const;
};

}  // namespace game
