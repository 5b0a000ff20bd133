#pragma once
// A line of buttons along a stack's top or foot edge whose buttons must stay
// the stack's own children (scripted runs click them by their paths), so they
// cannot sit in a row of their own: the stack's padding on that edge keeps
// the band clear, and each button is placed in it, free of the stack
// (kit::Free).

#include "engine/core/math.h"
#include "game/ui/kit/kit_layout.h"

namespace game {

enum class Edge { Top, Foot };

struct EdgeLine {
  Edge edge = Edge::Foot;
  /// From the edge to the line's near side.
  float inset = 0;
  /// Every cell's size, and the space between neighbours.
  engine::Vec2 cell{};
  float gap = 0;
  int count = 1;

  /// The band the stack's padding keeps clear on that edge: the inset and the cells.
  constexpr float Band() const { return inset + cell.y; }
  /// The place of cell `index` (0 at the left), centred across as a row would set it.
  kit::Placement Cell(int index) const;
};

}  // namespace game
