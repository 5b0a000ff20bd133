#pragma once
// Ziv Arev's button on the home screen: whether the race runs, the player's
// place and a countdown (to the join deadline before joining, to the window's
// end after), the wins banked since the last visit, and an "almost there"
// nudge when few wins are missing.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/events/space_mission_player_data.h"
#include "game/ui/views/race_home_button_look.h"

namespace game {

class HomeButtonSkyRaceUI final : public SingletonComponent<HomeButtonSkyRaceUI>, public RaceHomeButtonFields {
 public:
  /// The "almost there" nudge for `rankPoint` of `numbLevel`, or nothing.
  static std::optional<std::string> AlmostThereText(const SpaceMissionPlayerData& player, std::int32_t numbLevel,
                                                    bool raceEnded);
  /// What the countdown shows: seconds to the window's end, less the join margin before joining.
  static std::int32_t CountdownSeconds(double secondsLeft, float minTimeJoin, EventStatus season);

  void Start() override;
  /// Runs the refresh again (a refresh still waiting is cancelled, not stacked); with
  /// `showStartNewSeason` the invitation to the new season opens 0.5 s later.
  void ReloadData(bool showStartNewSeason = false);
  /// The tap: the invitation before joining, else the board (unless one is open).
  void EventAction();
  /// Banks the waiting wins onto the player's row (stored at once), then flies them in.
  void AddPoint();
  /// Countdown, or the "Open" look once the race is over for the player; closes a season whose time is up.
  void CheckEventStatus();

 private:
  engine::Routine Refresh();
  engine::Routine IECounterTime();
  engine::RoutineHandle _IECounterTime;
  engine::RoutineHandle refresh_;
};

/// The button with its labels, badge, bubble and ship, left under the top bar of `parent`.
HomeButtonSkyRaceUI& BuildHomeButtonSkyRace(engine::Context& context, engine::Transform& parent);

}  // namespace game
