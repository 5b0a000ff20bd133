#pragma once
// A screw carrying a coloured key: driving it into another hole, or aiming the
// unscrew booster at it, sends the key to a key lock. Without its key it is an
// ordinary screw. Set up once per step; never reused from a pool.

#include "game/board/carried_key.h"
#include "game/board/zidud.h"

namespace game {

class ZidudLockKey;

class ZidudKey : public Zidud {
 public:
  CarriedKey key;
  /// Template value; not read.
  ZidudLockKeyType zidudLockKeyType = ZidudLockKeyType::Lock1Hole;

  bool HasKey() const { return key.hasKey; }
  /// Breaks the key off and sends it.
  void BreakKey() { key.Break(*this); }
  /// The lock that would take this screw's key now, or null.
  ZidudLockKey* GetNearestLock() const;

  void OnInit(Hole& owner) override;
  void PullDown() override;
  void PullUpSlowly() override;
  void PullDownSlowly() override;
};

}  // namespace game
