#pragma once
// Where the races' footers show in a level: on the pause page, above its
// panel. While it shows, the board and the HUD lie under the page, so a
// footer covers neither, and it takes no taps from play.

namespace engine {
class Context;
class Transform;
}  // namespace engine

namespace game {

/// Dozur Evezori's footer at the top of the pause page `pause`.
void AddLevelRaceFooters(engine::Context& context, engine::Transform& pause);

}  // namespace game
