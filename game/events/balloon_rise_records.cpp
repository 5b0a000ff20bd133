/*
 * Holds the data side of the ladder: the fields each record exposes to a visitor, the shipped
 * stages, the running totals that serve as thresholds, and the week arithmetic that decides when a
 * season is over. Dates are kept as text, so BalloonRiseDateText and ParseDate must agree on one
 * fixed ten-character form.
 */
#include "game/events/balloon_rise_records.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/format.h>

namespace game {
namespace {

constexpr int kDaysPerWeek = 7;

// A "yyyy-MM-dd" date as its midnight, or nothing; digits only, whatever the device's language.
std::optional<engine::DateTime> ParseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&text](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = text.data() + from;
    const auto [end, error] = std::from_chars(first, first + length, value);
    // from_chars stops quietly at the first character that is no digit, so without the end test
    // "2x" would pass as 2.
    if (error != std::errc{} || end != first + length) return std::nullopt;
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  const engine::DateTime date = engine::DateTime::FromCivil(*year, *month, *day);
  // A day past the month's end (February 30th) is no date.
  if (date.day() != *day) return std::nullopt;
  return date;
}

// Days since Monday: Monday 0 ... Sunday 6.
int DaysSinceMonday(const engine::DateTime& day) {
  // dayOfWeek numbers Sunday 0 and Monday 1. Adding a week before taking 1 off keeps Sunday from
  // going negative: (0 + 7 - 1) % 7 = 6.
  return (static_cast<int>(day.dayOfWeek()) + kDaysPerWeek - 1) % kDaysPerWeek;
}

}  // namespace

void BalloonRisePrize::VisitFields(engine::FieldVisitor& v) {
  v.Field("bonusItemTypes", bonusItemTypes);
  v.Field("itemValue1", itemValue1);
  v.Field("itemValue2", itemValue2);
}

std::vector<BonusItems> BalloonRiseModel::Prizes() const {
  std::vector<BonusItems> items;
  for (const BalloonRisePrize& prize : winPrizeItems) items.push_back(prize.Item());
  return items;
}

void BalloonRiseModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("winStreak", winStreak);
  v.Field("winPrizeItems", winPrizeItems);
}

void BalloonRiseAssetsModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("active", active);
  v.Field("day", day);
  v.Field("balloonRiseModels", balloonRiseModels);
}

const BalloonRiseModel* BalloonRiseAssetsData::GetRankWitID(std::int32_t id) const {
  const auto& stages = balloonRiseAssetsModel.balloonRiseModels;
  const auto it = std::find_if(stages.begin(), stages.end(), [id](const BalloonRiseModel& s) { return s.id == id; });
  return it == stages.end() ? nullptr : &*it;
}

// Goes by stage id, not by place in the list, so an index past the last id gives the whole
// ladder's total. On the shipped ladder, index 2 gives 3 + 4 + 5 = 12.
std::int32_t BalloonRiseAssetsData::GetPoint(std::int32_t index) const {
  if (index < 0) return 0;
  std::int32_t total = 0;
  for (const BalloonRiseModel& stage : balloonRiseAssetsModel.balloonRiseModels)
    if (stage.id <= index) total += stage.winStreak;
  return total;
}

// The stage points add up to the thresholds 3, 7, 12, 17, 23, 29, 36, 44, 53 and 63.
BalloonRiseAssetsData DefaultBalloonRiseAssets() {
  struct Stage {
    std::int32_t points;
    RewardType prize;
    std::int32_t amount;
  };
  // The stages ask a little more each; the prizes grow with them.
  const Stage stages[] = {
      {3, RewardType::COIN, 50},   {4, RewardType::HAMMER, 1},  {5, RewardType::COIN, 100},
      {5, RewardType::UNSCREW, 1}, {6, RewardType::COIN, 150},  {6, RewardType::UNDO, 2},
      {7, RewardType::COIN, 200},  {8, RewardType::KEY, 2},     {9, RewardType::COIN, 300},
      {10, RewardType::COIN, 500},
  };
  BalloonRiseAssetsData data;
  BalloonRiseAssetsModel& model = data.balloonRiseAssetsModel;
  model.level = 15;
  model.active = true;
  model.day = 1;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(stages)); ++i) {
    BalloonRiseModel stage;
    // Ids must run from 0 without gaps: the manager steps from stage to stage by adding 1 and
    // compares ids with the number of stages.
    stage.id = i;
    stage.winStreak = stages[i].points;
    stage.winPrizeItems.emplace_back(stages[i].prize, stages[i].amount);
    model.balloonRiseModels.push_back(std::move(stage));
  }
  return data;
}

bool BalloonRiseSaveModel::IsEventExpired(const engine::DateTime& now) {
  const std::optional<engine::DateTime> parsed = ParseDate(dateStart);
  if (!parsed) dateStart = BalloonRiseDateText(now);
  const engine::DateTime start = parsed.value_or(now);
  const engine::DateTime weekStart = now.Date().AddDays(-DaysSinceMonday(now));
  const engine::DateTime weekEnd = weekStart.AddDays(kDaysPerWeek);
  // The week includes its first Monday and excludes the next. If now is Wednesday the 15th, the
  // week runs from the 13th up to the 20th: a start on the 13th still counts, while the 12th and
  // the 20th both mean expired. A start in a later week can occur when the clock has been set
  // back.
  return start < weekStart || start >= weekEnd;
}

bool BalloonRiseSaveModel::Claimed(std::int32_t stage) const {
  return std::find(claimIDs.begin(), claimIDs.end(), stage) != claimIDs.end();
}

void BalloonRiseSaveModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("curPoint", curPoint);
  v.Field("lastPoint", lastPoint);
  v.Field("tempPoint", tempPoint);
  v.Field("dateStart", dateStart);
  VisitEnumField(v, "eventStatus", eventStatus);
  v.Field("claimIDs", claimIDs);
  v.Field("rankPoint", rankPoint);
  v.Field("isLose", isLose);
  v.Field("startNewSeason", startNewSeason);
}

std::string BalloonRiseDateText(const engine::DateTime& day) {
  // The zero padding is needed: ParseDate refuses a date with a one-digit month or day.
  return fmt::format("{:04}-{:02}-{:02}", day.year(), day.month(), day.day());
}

engine::TimeSpan GetTimeUntilNextMonday(const engine::DateTime& now) {
  // Sunday (0) gives 8 % 7 = 1 day, Tuesday (2) gives 6 and Monday (1) gives 0.
  int days = (8 - static_cast<int>(now.dayOfWeek())) % kDaysPerWeek;
  // Left at 0, a Monday would yield zero or a negative span, and the manager's countdown would end
  // at once instead of running for the week.
  if (days == 0) days = kDaysPerWeek;
  return now.Date().AddDays(days) - now;
}

}  // namespace game
