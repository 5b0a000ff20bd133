#pragma once
// Ziv Arev's button on the home screen: whether the race runs, the player's
// place and a countdown (to the join deadline before joining, to the window's
// end after), the wins banked since the last visit, and an "almost there"
// nudge when few wins are missing.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/events/space_mission_player_data.h"

namespace engine {
class GameObject;
class Transform;
class UiText;
}  // namespace engine

namespace game {

class AlertHomeEventUI;
namespace kit {
class RoundedBox;
}

class HomeButtonSkyRaceUI final : public SingletonComponent<HomeButtonSkyRaceUI> {
 public:
  engine::Ref<engine::GameObject> contentObj;
  engine::Ref<engine::UiText> lblRank;
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<kit::RoundedBox> imgBg;
  engine::Ref<engine::UiText> lblCounter;
  /// The small ship that flies into the button with banked wins.
  engine::Ref<engine::Transform> spaceShiptemp;
  engine::Ref<engine::Transform> spaceShip;
  engine::Ref<engine::GameObject> notifiObj;
  engine::Ref<AlertHomeEventUI> alertEventUI;

  /// The "almost there" nudge for `rankPoint` of `numbLevel`, or nothing.
  static std::optional<std::string> AlmostThereText(const SpaceMissionPlayerData& player, std::int32_t numbLevel,
                                                    bool raceEnded);
  /// What the countdown shows: seconds to the window's end, less the join margin before joining.
  static std::int32_t CountdownSeconds(double secondsLeft, float minTimeJoin, EventStatus season);

  /// Shows `total` seconds on `label` and counts it down by the second to 0.
  static engine::Routine CountDown(engine::Ref<engine::UiText> label, std::int32_t total);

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
  void ShowOpenLook();
  engine::RoutineHandle _IECounterTime;
  engine::RoutineHandle refresh_;
};

/// The button with its labels, badge, bubble and ship, left under the top bar of `parent`.
HomeButtonSkyRaceUI& BuildHomeButtonSkyRace(engine::Context& context, engine::Transform& parent);

}  // namespace game
