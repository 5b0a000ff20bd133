#pragma once
// What the two races' in-level footers share: a join panel while the player
// has not joined (joining here starts the race at once), else one row per
// participant. Each race says where its season is and how its rows read.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/events/space_mission_player_data.h"

namespace game {

class SpaceMissionPlayerUI;

class RaceFooterUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> infoOBj;
  engine::Ref<engine::GameObject> joiningOBj;
  engine::Ref<engine::CanvasGroup> runningObj;
  std::vector<engine::Ref<SpaceMissionPlayerUI>> listPlayerUI;
  /// Makes one more row like row 1 (the list grows when a race has more participants).
  std::function<SpaceMissionPlayerUI&(std::size_t index)> cloneRow;

  void OnEnable() override;
  void JoinEventAction();
  /// The footer's host folded it away: the banner ad may show again.
  void CloseAction();

  /// The race's manager has loaded.
  virtual bool RaceLoaded() = 0;
  /// Whether a footer shows the race (once loaded): it is on, or the player has points in it.
  bool RaceShown();
  /// The "almost there" nudge for the player's standing, or nothing.
  virtual std::optional<std::string> AlmostThereText() { return std::nullopt; }

 protected:
  virtual bool RaceActive() = 0;
  /// The season's rows, the player's first; null without a manager.
  virtual std::vector<SpaceMissionPlayerData>* Rows() = 0;
  virtual EventStatus* SeasonStatus() = 0;
  /// Starts the race from the footer: new season number, rows reset, the start event; re-ranked.
  virtual void StartRace() = 0;
  /// Restarts the bots and saves the season.
  virtual void RestartAndSave() = 0;
  virtual void FillRow(SpaceMissionPlayerUI& row, SpaceMissionPlayerData& data, bool startAnim) = 0;
  /// Shown: the race's own labels.
  virtual void ShowTitles() {}

 private:
  engine::Routine IEStart();
  engine::Routine IELoadRaceData();
  SpaceMissionPlayerUI* Row(std::size_t index);
  void HideRowsFrom(std::size_t count);
};

/// The parts of a footer's look that its race fills.
struct RaceFooterLook {
  engine::Transform* info = nullptr;
  engine::UiText* title = nullptr;
};

/// Lays `footer` out on `root` (its panel, join panel and `rows` rows) with the race's `title` and `invite`.
RaceFooterLook BuildRaceFooterLook(engine::Context& context, engine::Transform& root, RaceFooterUI& footer,
                                   std::string title, std::string invite, std::size_t rows);

/// The size of a race footer.
inline constexpr engine::Vec2 kRaceFooterSize{350, 150};

}  // namespace game
