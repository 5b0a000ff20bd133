#pragma once
// The two weekly treasures: the screw treasure runs Monday to Thursday, the
// rainbow (special) treasure Friday to Sunday, both from saved level index 30.
// The first check of a window in a new week clears both tracks. Wins feed the
// pending scores; Home's treasure button banks them into the saved track.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/date_time.h"
#include "game/events/treasures/big_event_treasure_data.h"

namespace game {

struct SaveData;

/// What one banking of pending points did, for the home button to show.
struct TreasureRun {
  /// The saved score and level before the banking, and the points banked.
  std::int32_t oldScore = 0;
  std::int32_t oldLevel = 0;
  std::int32_t pending = 0;
  /// The 0-based levels reached and paid, in order (at most four).
  std::vector<std::int32_t> levels;
  /// The track was completed by this run.
  bool full = false;
  /// The one card pack the reward popup opens at its close; none when no level reached grants one.
  std::optional<RewardChestType> pack;
};

/// A treasure's saved track.
struct TreasureTrack {
  std::int32_t& score;
  std::int32_t& level;
  bool& started;
};

class BigEventTreasureManager final : public engine::Component {
 public:
  /// The instance; set when the component is created.
  static inline engine::Ref<BigEventTreasureManager> ins;
  /// Saved level index from which the treasures run.
  static constexpr std::int32_t kUnlockLevel = 30;
  /// Most treasure levels one banking pays.
  static constexpr std::int32_t kMostLevelsPerRun = 4;

  /// A reward run or its reward popup is on screen: Home holds its menu buttons and queued popups.
  bool runningAnim = false;
  /// The weekly check ran in this run (the home screen checks only while it is false).
  bool checkMotLan = false;
  /// Points of each screw treasure level, and what each grants.
  std::vector<std::int32_t> requiedScore_zidud = DefaultTreasureTargets(TreasureKind::Zidud);
  std::vector<BigEventTreasureData> zidudDatas = DefaultTreasureDatas(TreasureKind::Zidud);
  /// Pending screw points of the level being played or just won.
  std::int32_t scoreThisLevel_zidud = 0;
  /// Seconds left in the screw window; 0 while it does not run.
  std::int32_t timeLeftZidudTreasure = 0;
  std::vector<std::int32_t> requiedScore_special = DefaultTreasureTargets(TreasureKind::Special);
  std::vector<BigEventTreasureData> specialDatas = DefaultTreasureDatas(TreasureKind::Special);
  /// Pending special points.
  std::int32_t scoreThisLevel_special = 0;
  /// Seconds left in the special window; 0 while it does not run (at least 1 shows the rainbow plates).
  std::int32_t timeLeftSpecialTreasure = 0;

  /// Friday to Sunday belong to the special treasure, Monday to Thursday to the screw treasure.
  static bool IsSpecialTreasureDay(engine::DayOfWeek day);
  /// Starts the window of today's treasure, from the unlock level on, once internet time is known.
  void CheckWhatEvent();
  /// Clears both treasures (their saved progress and windows).
  void ResetBigEvent();
  /// Adds screw points while the screw window runs and the treasure is started.
  void AddZidud(std::int32_t num);

  /// The treasure's targets, rewards, pending points and seconds left.
  const std::vector<std::int32_t>& Targets(TreasureKind kind) const;
  const std::vector<BigEventTreasureData>& Datas(TreasureKind kind) const;
  std::int32_t& Pending(TreasureKind kind);
  std::int32_t TimeLeft(TreasureKind kind) const;
  /// The treasure's saved track.
  static TreasureTrack Track(SaveData& data, TreasureKind kind);
  /// The screw treasure while its window runs, else the special one.
  TreasureKind Running() const;
  /// Marks the treasure started (its points count from now); true, with `bigevent_start` sent, the first time.
  bool MarkStarted(TreasureKind kind);

  /// Banks the pending points into the saved track: every level reached (up to four) is granted, the level moves
  /// on and the record is saved in one go, so a run cut short never pays a level twice nor loses one. Sets
  /// `runningAnim` when a level was reached.
  TreasureRun BankPending(TreasureKind kind);

  void Awake() override { ins = this; }

 private:
  /// The window check of one treasure.
  void CheckTreasureTime(TreasureKind kind);
  /// Counts a window down; at its end clears both treasures and checks again.
  engine::Routine CountWindow(TreasureKind kind, std::int32_t time);
  std::int32_t& TimeLeftField(TreasureKind kind);
};

/// The saved score left and the 0-based levels reached when `pending` points go onto a track at `level` with
/// `score` (at most `BigEventTreasureManager::kMostLevelsPerRun` levels; a completed track keeps its last target).
struct TreasureSettlement {
  std::int32_t score = 0;
  std::vector<std::int32_t> levels;
};
TreasureSettlement SettleTreasure(const std::vector<std::int32_t>& targets, std::int32_t level, std::int32_t score,
                                  std::int32_t pending);

}  // namespace game
