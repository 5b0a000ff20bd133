/*
 * Places a cell of a centred line: with three cells, x is minus one pitch, 0 and plus one pitch.
 */
#include "game/server/popup_edge_line.h"

namespace game {

kit::Placement EdgeLine::Cell(int index) const {
  const float pitch = cell.x + gap;
  const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * pitch;
  const float fromEdge = inset + cell.y / 2;
  if (edge == Edge::Top) return {{0.5f, 1}, {x, -fromEdge}, cell};
  return {{0.5f, 0}, {x, fromEdge}, cell};
}

}  // namespace game
