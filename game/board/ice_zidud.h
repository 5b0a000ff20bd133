#pragma once
// An ice screw: frozen in its hole until the ice has cracked often enough. It
// needs one crack per plate it pins (at most two), not counting plates that hang
// on a single hole from the start; a plate cracks it once when loosened down to
// one screw or burnt away, and the unscrew booster cracks it once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/zidud.h"

namespace game {

class Iron;

class IceZidud : public Zidud {
 public:
  /// The frozen screw picture.
  engine::Ref<engine::SpriteRenderer> imgIconIce;
  /// The ice over it, one picture per number of cracks still missing.
  engine::Ref<engine::SpriteRenderer> imgIconIce2;
  /// Burst replayed on each crack.
  engine::Ref<engine::GameObject> fxBreakICe;
  /// Cracks needed (set when the plates are wired).
  std::int32_t UnlockNumber = 2;
  /// Ice picture by cracks still missing (entry k for k), clamped to the last.
  std::vector<std::string> sprIceBreak;
  /// Cracks so far.
  std::int32_t m_CountIronThrow = 0;
  /// Plates reported over the hole.
  std::int32_t m_HasIron = 0;
  /// The screw's own collider.
  engine::Ref<engine::Collider2D> collider2;
  /// The ice pictures are gone.
  bool breakAllIce = false;
  /// The pinned plates, each once.
  std::vector<engine::Ref<Iron>> irons;

  void DespamObj() override;
  PoolType GetPoolType() const override { return PoolType::IceZidud; }
  void OnInit(Hole& owner) override;
  void PullUp() override;
  bool CanPullUp() const override { return m_CountIronThrow >= UnlockNumber; }
  bool HasIceZidud() const override { return true; }

  /// A plate pinned by this screw; it cracks the ice when it is down to one screw.
  void AddIron(Iron& plate);
  /// The cracks needed, once every plate is added.
  void InitIron();
  /// Shows the ice for the present state.
  void InitUI();
  /// One crack: from `plate` (at most once per plate) or, with none, from the unscrew booster.
  void BreakIce(Iron* plate);

 private:
  void ShowIce();
};

}  // namespace game
