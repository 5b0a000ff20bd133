#include "game/ui/level/level_race_footers.h"

#include "game/ui/views/race_footer_ui.h"
#include "game/ui/views/space_mission_footer_ui.h"

namespace game {

void AddLevelRaceFooters(engine::Context& context, engine::Transform& pause) {
  // Clear of the pause panel below it.
  BuildSpaceMissionFooter(context, pause, {{0.5f, 1}, {0, -4 - kRaceFooterSize.y / 2}, kRaceFooterSize});
}

}  // namespace game
