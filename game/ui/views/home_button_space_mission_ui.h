#pragma once
// Dozur Evezori's button on Home: whether the ladder runs, the player's place
// in the stage and a countdown to the window's end, the wins banked since the
// last visit, an "almost there" nudge, and the way to the invitation or the
// board.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/events/space_mission_player_data.h"
#include "game/ui/views/race_home_button_look.h"

namespace game {

class HomeButtonSpaceMissionUI final : public SingletonComponent<HomeButtonSpaceMissionUI>, public RaceHomeButtonFields {
 public:
  /// The nudge for the player's `rankPoint` of `requestLevel`, or nothing.
  static std::optional<std::string> AlmostThereText(const SpaceMissionPlayerData& player, std::int32_t requestLevel,
                                                    bool raceEnded);

  void Start() override;
  /// Runs the refresh again (a refresh still waiting is cancelled, not stacked); with `showStartNewSeason`
  /// the invitation opens 0.5 s later.
  void ReloadData(bool showStartNewSeason);
  /// The button's tap: the invitation, or the board after banking what waits.
  void EventAction();
  /// Banks the waiting wins (stored at once), then flies them in; with `reloadUI` the board follows.
  void AddPoint(bool reloadUI);
  /// Banks what still waits and shows the player's place.
  void UpdateRank();
  /// Countdown, or the "Open" look once the stage is over; closes a running season whose time is up.
  void CheckEventStatus();

 private:
  engine::Routine Refresh();
  engine::Routine IECounterTime();
  engine::Routine OfferNewSeason();
  engine::RoutineHandle _IECounterTime;
  engine::RoutineHandle refresh_;
  engine::RoutineHandle offer_;
};

/// The button under Ziv Arev's on Home's left.
HomeButtonSpaceMissionUI& BuildHomeButtonSpaceMission(engine::Context& context, engine::Transform& parent);

}  // namespace game
