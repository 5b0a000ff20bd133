#pragma once
// The level screen's slot for the races' footers: directly above the booster
// bar (a footer stands centred 165 above the screen's bottom, 150 tall).

namespace engine {
class Context;
class Transform;
}  // namespace engine

namespace game {

/// Dozur Evezori's footer in the slot, under the HUD's root `hud`.
void AddLevelRaceFooters(engine::Context& context, engine::Transform& hud);

}  // namespace game
