#pragma once
// The screw-rope panel's demonstration: two screws tied by a rope, which
// warns in red, then snaps and is gone.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/elements/zidud_rope_item_control.h"

namespace game {

class TackRope;

namespace kit {
class UiPolyline;
}

class ZidudRopeItemInfo final : public engine::Component {
 public:
  /// The rope snaps at one of its first nodes.
  static constexpr int kBreakNodes = 4;

  engine::Ref<engine::Transform> zidudStart, zidudEnd;
  /// The rope's end anchors.
  engine::Ref<engine::Transform> startNode, endNode;
  engine::Ref<TackRope> tackRope;
  /// The rope's drawn line; when unset, the rope's own.
  engine::Ref<kit::UiPolyline> ropeLine;
  engine::Ref<engine::UiImage> sprNodeStart, sprNodeEnd;
  RopeColors lineStartColor{}, lineWarningColor{};

  /// The anchors go onto the screws and the rope is made between them.
  void CreateRope();
  /// Detaches both anchors and destroys them.
  void OnDestroyRope();
  /// Snaps the rope at a node drawn from 1 to 4; the whole view is gone `timeDestroy` seconds later.
  void BreakRope(float timeDestroy);
  /// The warning colours for half a second of real time.
  void WarningRope();

 private:
  kit::UiPolyline* Line() const;
};

}  // namespace game
