/*
 * Returns the context's existing seams, or adds an empty set when there is none yet.
 */
#include "game/elements/element_tutorial_seams.h"

#include "engine/core/context.h"

namespace game {

ElementTutorialSeams& ElementTutorialSeams::Of(engine::Context& context) {
  if (auto* seams = context.GetSubsystem<ElementTutorialSeams>()) return *seams;
  return context.AddSubsystem<ElementTutorialSeams>();
}

}  // namespace game
