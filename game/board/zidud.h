#pragma once
// A screw. Each board hole owns one for its whole life and shows it exactly
// while the hole holds a screw; moves hide one hole's screw and show another's.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/base_pool.h"

namespace game {

class Flinker;
class Hole;
class LockDoor;
class RopeTie;

class Zidud : public GameUnit {
 public:
  Zidud() { poolType = PoolType::Zidud; }
  /// The head; lifting moves it up.
  engine::Ref<engine::Transform> button;
  /// The shaft image, moved down under a lifted head.
  engine::Ref<engine::Transform> imageZidudPins;
  /// The head image, scaled by the screw look.
  engine::Ref<engine::Transform> imageZidud;
  /// Rest local position of the head: the hole's world position.
  engine::Vec3 positionButton{};
  /// The hole that owns this screw; empty while pooled.
  engine::Ref<Hole> hole;
  /// The unscrew-booster highlight; disabled at rest.
  engine::Ref<Flinker> flinker;
  engine::Ref<engine::SpriteRenderer> spriteZidud;
  engine::Ref<engine::SpriteRenderer> spriteZidudPins;
  /// The two outlines the highlight animates; hidden at rest.
  engine::Ref<engine::SpriteRenderer> spriteStroke1, spriteStroke2;
  /// Draw order of the head at rest (setting).
  int sortingOrder = 26;
  /// Held by a moving lock.
  bool zidudLockMove = false;
  /// Held by chocolate.
  bool zidudLockChocolate = false;
  /// Sits in a hole an overlay plate may cover.
  bool hasOverLay = false;
  /// Result of the last unscrew-booster test.
  bool canUnZidud = true;
  /// The lock door drawn over the screw, shown while its hole has one (template setting).
  engine::Ref<LockDoor> zidudLockOnOff;
  /// The screw rope tied to this screw and its end node over the screw; empty when untied.
  engine::Ref<engine::Transform> zidudRopeNode;
  engine::Ref<RopeTie> zidudRopeItemControl;

  void DespamObj() override;
  /// Binds the screw to its hole.
  virtual void OnInit(Hole& owner);
  /// Instant lift.
  virtual void PullUp();
  /// Instant drop back.
  virtual void PullDown();
  /// Animated lift with its sound; counts a hit of the step.
  virtual void PullUpSlowly();
  /// Animated drive-in after a short delay.
  virtual void PullDownSlowly();
  /// May the player lift this screw.
  virtual bool CanPullUp() const;
  /// An ice screw answers true.
  virtual bool HasIceZidud() const { return false; }
  /// May the unscrew booster take this screw.
  virtual bool CanUnZidud() const;
  /// Marks the screw covered by an overlay plate.
  virtual void SetOverLay();

  /// The unscrew-booster highlight: flashes when the booster may take the screw, and records the answer in `canUnZidud`.
  void FlashingZidud();
  /// Ends the highlight.
  void StopFlashingZidud();
  /// Ties the screw to a rope through its end node, or unties it with nulls.
  void SetZidudRope(engine::Transform* node, RopeTie* rope);
  /// Restarts the lock door for the screw's hole `delay` seconds later (at once for 0).
  void CheckLockDoor(float delay);
  /// The lock door stops listening: its screw is about to move.
  void DisableLockDoor();
  /// Applies the configured screw look.
  void ChangeZidudType();

 protected:
  // Draws head and shaft at these orders (the sprites, not the screw, change).
  void SetOrder(int head, int pins) const;

 private:
  void StopMoving();
  // A covered rope holds the screw: raised a little above its rest order, with its door and rope node.
  void ShowCoveredRope() const;
};

}  // namespace game
