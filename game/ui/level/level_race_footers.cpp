#include "game/ui/level/level_race_footers.h"

#include "game/ui/views/space_mission_footer_ui.h"

namespace game {

void AddLevelRaceFooters(engine::Context& context, engine::Transform& hud) { BuildSpaceMissionFooter(context, hud); }

}  // namespace game
