#include "game/board/level.h"

#include "game/board/hole.h"
#include "game/board/iron.h"

namespace game {

Hole* Level::HoleAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(holes.size())) return nullptr;
  return holes[static_cast<std::size_t>(index)].get();
}

Iron* Level::IronAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(irons.size())) return nullptr;
  return irons[static_cast<std::size_t>(index)].get();
}

}  // namespace game
