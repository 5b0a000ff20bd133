/*
 * Returns the context's BoardExtras, adding one when the lookup finds none.
 */
#include "game/board/board_extras.h"

#include "engine/core/context.h"

namespace game {

BoardExtras& BoardExtras::Of(engine::Context& context) {
  if (auto* extras = context.GetSubsystem<BoardExtras>()) return *extras;
  return context.AddSubsystem<BoardExtras>();
}

}  // namespace game
