#pragma once
// One screw rope: ties the screws of two board holes, lies on a plate layer,
// refuses both screws while a higher plate lies across it, and snaps when
// either screw leaves its hole.

#include <cstdint>
#include <random>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/rope_tie.h"
#include "game/level/level_data.h"

namespace game {

class Hole;
class TackRope;
class Zidud;

/// A line's colours from its start to its end.
struct RopeColors {
  engine::Color start;
  engine::Color end;
};

class ZidudRopeItemControl final : public RopeTie {
 public:
  /// A moved screw's rope is gone this long after it snaps; an unscrewed one's sooner.
  static constexpr float kBreakDestroyDelay = 1;
  static constexpr float kUnscrewDestroyDelay = 0.25f;
  static constexpr float kWarningTime = 0.5f;
  /// A moved end node slides onto its new screw in this long.
  static constexpr float kNodeSlide = 0.1f;

  engine::Ref<engine::Transform> startNode, endNode;
  engine::Ref<engine::LineRenderer> ropeLine;
  engine::Ref<TackRope> tackRope;
  engine::Ref<engine::SpriteRenderer> sprNodeStart, sprNodeEnd;
  RopeColors lineStartColor{}, lineWarningColor{};
  engine::Ref<Zidud> startNodeZidud, endNodeZidud;
  ZidudRopeModel zidudRopeModel;
  std::int32_t _layerPhysic = 0;

  /// Ties the screws of two holes, on a record layer (1 to 9).
  void ShowRope(Hole& hole1, Hole& hole2, int layer);
  /// True while no higher plate lies across the rope; `alertIron` tints the covering plate red.
  bool CheckCanBreakRope(bool alertIron) override;
  /// The warning colours for half a second.
  void WarningRope();
  /// The refused lift of a tied screw: a short nudge, then the warning.
  void RefuseLift(const Zidud& screw) override;
  /// A tied screw moved: its end passes to the screw driven in.
  void PassTo(Zidud& from, Zidud& to);
  /// Snaps the rope; gone `timeDestroy` seconds later.
  void BreakRope(float timeDestroy);
  /// Detaches and destroys both end nodes (the rope is gone for good).
  void DestroyNodes();
  /// The rope's draw order: just above the plates of its record layer (2 l + 3; 5 outside 1 to 9).
  static int SortingOrder(int layer);
  /// The rope tied to a screw, or null.
  static ZidudRopeItemControl* Of(const Zidud& screw);

 private:
  bool CoveredOn(engine::Vec2 from, engine::Vec2 to, bool alertIron);
  Zidud* Tied(const Zidud& screw) const;
  void Untie();
  // Where the rope snaps; seeded, so a replay snaps it alike.
  std::minstd_rand rng_{1};
};

}  // namespace game
