#pragma once
// The Jetpack Ride: a solo weekly ladder of ten stages. Won levels earn
// waiting points; Home banks them into the progress, which climbs through
// the stages; each stage passed leaves a prize box. A lost life drops the
// progress back to the start of its stage. The season runs Monday to Monday.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/core/singleton_component.h"
#include "game/events/balloon_rise_records.h"

namespace game {

/// One animated span of the ladder screen's climb or fall.
struct BalloonRiseRankPoint {
  std::int32_t id = 0;
  std::int32_t startPoint = 0;
  std::int32_t endPoint = 0;
  /// The stage's size.
  std::int32_t rankPoint = 0;
  /// The span ends at the stage's end.
  bool finised = false;
};

/// What the ladder screen shows of the progress since it last showed: a climb over stages, or a fall to the
/// stage's start with the rise back to the progress after it.
struct BalloonRiseMove {
  std::vector<BalloonRiseRankPoint> climb;
  std::optional<BalloonRiseRankPoint> fall, rise;
};

class BalloonRiseManager final : public SingletonComponent<BalloonRiseManager> {
 public:
  static constexpr const char* BALLOON_RISE_CONFIG = "jetpack_rise_config";
  static constexpr const char* BALLOON_RISE_DATA = "balloon_rise_data_save";

  /// The season record; absent until start-up has loaded it.
  std::optional<BalloonRiseSaveModel> balloonRiseSaveModel;
  /// The ladder the game ships with, and the one in force (the remote configuration may replace it).
  BalloonRiseAssetsData originRiseAssets = DefaultBalloonRiseAssets();
  BalloonRiseAssetsData balloonRiseAssetsData;
  /// Seconds to the next Monday 00:00, counted down once a second.
  std::int32_t remainTime = 0;
  /// Boxes that can be claimed now (GetNumbNotifi recounts).
  std::int32_t numbItemCanClaim = 0;
  /// The total of all stages.
  std::int32_t maxEventPoint = 0;
  /// A new season began (the home button redraws), and 2.5 s later (the ladder screen restarts its view).
  engine::Event<> OnNewSeason, OnNewSeasonView;

  /// The manager once its start-up has loaded the season; null before.
  static BalloonRiseManager* Loaded() { return instance && instance->balloonRiseSaveModel ? instance.get() : nullptr; }

  void Start() override;

  std::int32_t GetPoint(std::int32_t index) const { return balloonRiseAssetsData.GetPoint(index); }
  /// Reachable network and the ladder switched on.
  bool EventActive() const;
  /// The saved level has reached the ladder's unlock level.
  bool IsEventUnlock() const;
  /// In a running season.
  bool IsJoindEvent() const;
  /// Starts a season when one is due.
  void CheckEventStart();
  /// Begins a new season.
  void StartEvent();
  /// A won level's points wait for Home to bank them.
  void SetWinPoint(std::int32_t point);
  /// Banks the waiting points.
  void SetPoint();
  /// A lost life drops the progress to the start of its stage; once per level attempt.
  void SetLose();
  /// A new level attempt: its loss may be booked again.
  void StartAttempt() { lossBooked_ = false; }
  /// Recounts the claimable boxes and the points at stake.
  std::int32_t GetNumbNotifi();
  /// The stage's box can be claimed now.
  bool CanClaim(std::int32_t stage) const;
  /// Records the stage's box as claimed and saves; false when it was not claimable (a second press).
  bool MarkClaimed(std::int32_t stage);
  /// A loss now would cost points: the loss warnings show them.
  bool LossWouldCostPoints() const;
  /// Moves the current stage past every stage the progress reached and the shown progress to the progress, with
  /// the stage analytics; saves. The spans are what the ladder screen animates.
  BalloonRiseMove CheckMovePoint();
  /// The fall has been shown.
  void FallShown();
  /// Trusted local time.
  engine::DateTime Now();
  void SaveData();
  void GetData();
  void CheckRemainTime();
  /// The record, created NotJoined (and saved) when absent.
  BalloonRiseSaveModel& Record();

 private:
  engine::Routine StartUp();
  engine::Routine IECounterTime();
  void Bank(BalloonRiseSaveModel& record);
  void EndSeasonIfExpired();

  engine::RoutineHandle counter_;
  bool lossBooked_ = false;
};

}  // namespace game
