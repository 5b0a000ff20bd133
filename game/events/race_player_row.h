#pragma once
// The player's own row in a race, made from the profile when a season starts.

#include "engine/time/date_time.h"
#include "game/events/space_mission_player_data.h"

namespace game {

/// The player's row at `now`: profile id, avatar, frame, name, equipped skin
/// and VIP tier, 0 points, `status`.
SpaceMissionPlayerData NewPlayerRow(engine::DateTime now, EventStatus status);

/// The player's `row` takes the profile's avatar, skin, frame, VIP tier and name ("You" when empty).
void RefreshPlayerRowFromProfile(SpaceMissionPlayerData& row);

/// Whether the device reports a network connection.
bool RaceDeviceOnline();
/// Whether the clock can be trusted for a race (marketing or cheat-time builds, or internet time known).
bool RaceTimeTrusted();

}  // namespace game
