#pragma once
// A key lock: a screw that cannot be lifted or unscrewed until keys of the
// colours it lists have landed in its key holes. Some carry a key of their own,
// sent like a key screw's once the lock is open. Set up once per step; never
// reused from a pool.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/board/carried_key.h"
#include "game/board/zidud.h"

namespace game {

class ZidudLockKey : public Zidud {
 public:
  /// Key holes still to be filled; open at 0 or below.
  std::int32_t UnlockNumber = 2;
  /// The lock body; hidden a moment after the lock opens.
  engine::Ref<engine::SpriteRenderer> imgLock;
  /// The key-hole picture keys land on; hidden once open.
  engine::Ref<engine::SpriteRenderer> imgLock2;
  /// Key-hole picture by keys still needed: entry c - 1 for c keys, clamped to the last.
  std::vector<std::string> sprLocks;
  /// Template value; not read.
  ZidudLockKeyType zidudLockKeyType = ZidudLockKeyType::Lock1Hole;
  /// Colours still accepted, one entry per key hole not yet reserved.
  std::vector<ZidudLockKeyColor> zidudLockKeyColors;
  /// The lock carries a key of its own (template value).
  bool hasLockKey = false;
  /// The carried key (its colour is `lockKeyColor`).
  CarriedKey key;
  /// Template value; not read.
  ZidudLockKeyType lockKeyType = ZidudLockKeyType::Lock1Hole;
  /// Shown where a key lands (prefab name; none when empty).
  std::string unlockKeyFX;
  /// The screw's own collider.
  engine::Ref<engine::Collider2D> collider2;

  /// Keys still expected: lowered as soon as a key is on its way here.
  std::int32_t checkNumUnlock() const { return temdNumbUnlock; }
  bool HasKey() const { return key.hasKey; }
  /// Sends the carried key; only a lock that carries one and still has it.
  void BreakKey();
  /// The lock that would take this lock's own key now, or null.
  ZidudLockKey* GetNearestLock() const;
  /// The nearest lock of the step still waiting for `color`, measured from `from`; null when none.
  static ZidudLockKey* NearestWaiting(engine::Vec3 from, ZidudLockKeyColor color);
  /// Reserves a key hole for `color` and flies `keyView` into it.
  void BreakUnlock(ZidudLockKeyColor color, engine::GameObject& keyView);
  /// A key has landed.
  void OnKeyBreakLock();
  /// Enables the screw's own collider (plate wiring; nothing calls it).
  void InitIron();
  void InitUI() {}

  void OnInit(Hole& owner) override;
  void PullUp() override;
  void PullDown() override;
  void PullUpSlowly() override;
  void PullDownSlowly() override;
  bool CanPullUp() const override { return UnlockNumber <= 0; }
  bool CanUnZidud() const override { return UnlockNumber <= 0; }
  void SetOverLay() override;

 private:
  void ShowLockViews();
  const std::string& LockPicture(std::int32_t keys) const;
  bool CarriesKey() const { return hasLockKey && key.hasKey; }

  std::int32_t temdNumbUnlock = 0;
};

}  // namespace game
