#pragma once
// The board's templates as prefabs: plate, screw, hole, key, lock, badge, fall zone,
// plate-hole sprite, backboard mark, level root and touch effect; the pooled
// kinds of the static pool; and the board's looks on the configuration.

#include "engine/fwd.h"
#include "game/board/iron_destroy_asset_data.h"
#include "game/board/pool_type.h"

namespace game {

class GameConfig;
class GameManager;
class Zidud;

/// Registers the board prefabs (again is harmless).
void RegisterBoardPrefabs(engine::Context& ctx);
/// The hammer's break effects, one for each plate depth's physics layer.
IronDestroyAssetData PlateBreakEffects();
/// Gives a screw component of any kind its object's parts: layer, collider, head, shaft and highlight.
engine::CircleCollider2D& AddScrewParts(Zidud& screw, PoolType kind);
/// The win streak's marker shapes and icon prefabs on the central state.
void SetLightningMarkers(GameManager& central);
/// The board's looks on the configuration: baseplate picture and material, screw look, bracket-event material.
void SetBoardLooks(GameConfig& config);

}  // namespace game
