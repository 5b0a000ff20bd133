#pragma once
// The drawn rope between two end nodes: a line of a few points that hangs
// in a shallow curve and follows the nodes; broken, it drops away. It draws
// on the board's line, or on a UI line for the screens.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

namespace kit {
class UiPolyline;
}

class TackRope final : public engine::Component {
 public:
  /// Points of the drawn line, ends included.
  static constexpr int kPoints = 9;
  /// How far the middle hangs below the straight line, per unit of span.
  static constexpr float kSag = 0.06f;

  /// The line whose points follow the rope (set on the template): the board's, or a UI line.
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<kit::UiPolyline> uiLine;
  /// How fast a broken rope's halves fall, in its drawing's units a second squared.
  float gravity = 9.81f;

  /// Makes the rope between two nodes; `visible` shows the line at once.
  void CreateRope(engine::Transform& start, engine::Transform& end, bool visible);
  /// Breaks the rope at a node (1 to kPoints - 2): the two halves drop.
  void BreakRope(int node);
  bool broken() const { return broken_; }
  /// The points as last drawn, ends included.
  const std::vector<engine::Vec3>& points() const { return points_; }

  void LateUpdate() override;

 private:
  void Draw();

  engine::Ref<engine::Transform> start_, end_;
  bool broken_ = false;
  int breakNode_ = 0;
  float fallSpeed_ = 0;
  std::vector<engine::Vec3> points_;
};

}  // namespace game
