/*
 * Looks up the context's seams subsystem and adds it when absent, so later callers share the same
 * entries.
 */
#include "game/elements/level_element_seams.h"

#include "engine/core/context.h"

namespace game {

LevelElementSeams& LevelElementSeams::Of(engine::Context& context) {
  if (auto* seams = context.GetSubsystem<LevelElementSeams>()) return *seams;
  return context.AddSubsystem<LevelElementSeams>();
}

}  // namespace game
