#pragma once
// The Jetpack Ride's records: a stage of the ladder, the ladder as the
// editor and the remote key "jetpack_rise_config" set it, and the season as
// the player's device stores it. The thresholds are running totals of the
// stages' own points; the season is one week from Monday 00:00, local time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/time/date_time.h"
#include "game/events/space_mission_player_data.h"
#include "game/progression/bonus_items.h"

namespace game {

/// One prize of a stage, stored as its kind's number and its two values.
struct BalloonRisePrize : engine::Record {
  std::int32_t bonusItemTypes = 0;
  std::int32_t itemValue1 = 0;
  std::int32_t itemValue2 = 0;

  BalloonRisePrize() = default;
  BalloonRisePrize(RewardType type, std::int32_t value)
      : bonusItemTypes(static_cast<std::int32_t>(type)), itemValue1(value) {}
  BonusItems Item() const { return {static_cast<RewardType>(bonusItemTypes), itemValue1, itemValue2}; }
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One stage of the ladder.
struct BalloonRiseModel : engine::Record {
  /// The stage's number, 0 to 9: its place in the list and its cell on the ladder screen.
  std::int32_t id = 0;
  /// The points this stage needs, its own share.
  std::int32_t winStreak = 0;
  std::vector<BalloonRisePrize> winPrizeItems;

  std::vector<BonusItems> Prizes() const;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The ladder: unlock level (1-based), the switch, a day nothing reads, and the stages in order.
struct BalloonRiseAssetsModel : engine::Record {
  std::int32_t level = 0;
  bool active = false;
  std::int32_t day = 0;
  std::vector<BalloonRiseModel> balloonRiseModels;

  void VisitFields(engine::FieldVisitor& v) override;
};

/// The ladder in force.
struct BalloonRiseAssetsData {
  BalloonRiseAssetsModel balloonRiseAssetsModel;

  /// The first stage numbered `id`, or null.
  const BalloonRiseModel* GetRankWitID(std::int32_t id) const;
  /// The threshold at the end of stage `index`: 0 below stage 0, the sum of the stages up to it.
  std::int32_t GetPoint(std::int32_t index) const;
};

/// The ladder the game ships with.
BalloonRiseAssetsData DefaultBalloonRiseAssets();

/// The season as stored under "balloon_rise_data_save".
struct BalloonRiseSaveModel : engine::Record {
  std::int32_t id = 0;
  std::int32_t curPoint = 0;
  std::int32_t lastPoint = 0;
  std::int32_t tempPoint = 0;
  std::string dateStart;
  EventStatus eventStatus = EventStatus::NotJoined;
  std::vector<std::int32_t> claimIDs;
  std::int32_t rankPoint = 0;
  bool isLose = false;
  bool startNewSeason = false;

  /// Whether the season's start lies outside the week of `now`; an unreadable start counts as now and is
  /// rewritten as today's date.
  bool IsEventExpired(const engine::DateTime& now);
  bool Claimed(std::int32_t stage) const;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The local date as "yyyy-MM-dd".
std::string BalloonRiseDateText(const engine::DateTime& day);
/// From `now` to the next Monday 00:00; on a Monday, the one a week ahead.
engine::TimeSpan GetTimeUntilNextMonday(const engine::DateTime& now);

}  // namespace game
