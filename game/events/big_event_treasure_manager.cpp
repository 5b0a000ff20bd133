/*
 * Turns points won in levels into rewards on two weekly tracks that share one set of code.
 * CheckWhatEvent picks the track from the day, CheckTreasureTime clears an older week's progress
 * and starts a countdown, and the countdown's end resets and checks again, so the cycle feeds
 * itself. Points wait in a pending counter until BankPending settles them with SettleTreasure,
 * grants the rewards and saves. Score, level and started flag live in the save data; pending
 * points and seconds left live in the component.
 */
#include "game/events/big_event_treasure_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/progression/collection_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/events/treasures/treasure_grant.h"
#include "game/server/profile_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"

namespace game {

// Pays targets one after another out of score plus pending. With targets {10, 20, 30}, level 0,
// score 5 and pending 30, the sum 35 pays 10 and then 20, so levels are {0, 1} and the score left
// is 5.
TreasureSettlement SettleTreasure(const std::vector<std::int32_t>& targets, std::int32_t level, std::int32_t score,
                                  std::int32_t pending) {
  TreasureSettlement out{score + pending, {}};
  const auto n = static_cast<std::int32_t>(targets.size());
  auto target = [&targets](std::int32_t j) { return targets[static_cast<std::size_t>(j)]; };
  // The range checks stand before the target read because the lambda indexes without a check. A
  // level out of range or a sum below the target comes back with no levels and the points kept.
  if (level < 0 || level >= n || out.score < target(level)) return out;
  std::int32_t j = level;
  out.score -= target(j);
  out.levels.push_back(j);
  while (true) {
    // Tested before target(j + 1) is read below, which would run past the end on the last level.
    // With a last target of 20 and 30 points left after paying it, the score still becomes 20.
    if (j + 1 == n) {
      // A completed track keeps its last target as its score.
      out.score = target(j);
      break;
    }
    // Starting at level 2 the cap stops the loop at j = 5, after levels 2, 3, 4 and 5. Points
    // beyond that stay in the score and count at the next banking.
    if (j == level + BigEventTreasureManager::kMostLevelsPerRun - 1 || out.score < target(j + 1)) break;
    ++j;
    out.score -= target(j);
    out.levels.push_back(j);
  }
  return out;
}

namespace {

// One pack a showing: a lone chest level's pack tile, a lone plain level's first reward, else the last pack of the
// levels reached.
std::optional<RewardChestType> PackOfRun(TreasureKind kind, const std::vector<std::int32_t>& levels,
                                         const std::vector<BigEventTreasureData>& datas) {
  std::optional<RewardChestType> pack;
  if (levels.size() == 1) {
    // A lone chest level is decided by its tiles alone: the last tile with a pack name wins, and
    // without one the result is empty, whatever the level's rewards hold.
    if (const auto chest = ChestLevel(kind, levels.front())) {
      for (const TreasureChestTile& tile : chest->tiles)
        if (!CardPackName(tile.type).empty()) pack = tile.type;
      return pack;
    }
  }
  for (const std::int32_t level : levels) {
    // The targets may be longer than the reward table, so a level without a row is passed over.
    if (static_cast<std::size_t>(level) >= datas.size()) continue;
    const std::vector<RewardPassData>& rewards = datas[static_cast<std::size_t>(level)].rewards;
    if (levels.size() == 1) return rewards.empty() ? pack : TreasurePackOf(rewards.front().RewardPass);
    for (const RewardPassData& reward : rewards)
      if (const auto found = TreasurePackOf(reward.RewardPass)) pack = found;
  }
  return pack;
}

}  // namespace

std::int32_t& BigEventTreasureManager::TimeLeftField(TreasureKind kind) {
  return kind == TreasureKind::Zidud ? timeLeftZidudTreasure : timeLeftSpecialTreasure;
}

std::int32_t BigEventTreasureManager::TimeLeft(TreasureKind kind) const {
  return kind == TreasureKind::Zidud ? timeLeftZidudTreasure : timeLeftSpecialTreasure;
}

const std::vector<std::int32_t>& BigEventTreasureManager::Targets(TreasureKind kind) const {
  return kind == TreasureKind::Zidud ? requiedScore_zidud : requiedScore_special;
}

const std::vector<BigEventTreasureData>& BigEventTreasureManager::Datas(TreasureKind kind) const {
  return kind == TreasureKind::Zidud ? zidudDatas : specialDatas;
}

std::int32_t& BigEventTreasureManager::Pending(TreasureKind kind) {
  return kind == TreasureKind::Zidud ? scoreThisLevel_zidud : scoreThisLevel_special;
}

// The struct holds references into the save data, so assigning to its fields changes the record
// itself. It must not outlive `data`.
TreasureTrack BigEventTreasureManager::Track(SaveData& data, TreasureKind kind) {
  if (kind == TreasureKind::Zidud) return {data.zidudTreasureScore, data.zidudTreasureLevel, data.zidudTreasureStarted};
  return {data.specialTreasureScore, data.specialTreasureLevel, data.specialTreasureStarted};
}

// Special is also the answer when neither window runs, so the result alone does not show that a
// window is open; TimeLeft tells that.
TreasureKind BigEventTreasureManager::Running() const {
  return timeLeftZidudTreasure > 0 ? TreasureKind::Zidud : TreasureKind::Special;
}

void BigEventTreasureManager::CheckWhatEvent() {
  const SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  // The week and its windows follow internet time only: a device clock set back or ahead decides nothing.
  if (!data || data->level < kUnlockLevel || !central || !central->InternetTimeKnown()) return;
  // Set only past the guard above, so a check that came too early leaves the flag false and can be
  // repeated.
  checkMotLan = true;
  CheckTreasureTime(IsSpecialTreasureDay(central->GetTimeLocal().dayOfWeek()) ? TreasureKind::Special
                                                                              : TreasureKind::Zidud);
}

bool BigEventTreasureManager::IsSpecialTreasureDay(engine::DayOfWeek day) {
  return day == engine::DayOfWeek::Friday || day == engine::DayOfWeek::Saturday || day == engine::DayOfWeek::Sunday;
}

void BigEventTreasureManager::CheckTreasureTime(TreasureKind kind) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const engine::DateTime now = GameManager::instance->GetTimeLocal();
  // A reference into the save data: the assignment further down moves the stored check time of
  // this track only.
  std::int32_t& lastOnline = kind == TreasureKind::Zidud ? data->lastOnlineZidudTreasure : data->lastOnlineSpecialTreasure;
  // Each track's check time moves only inside its own days, so the first check of a window finds an older week.
  if (GameManager::GetEndOfWeek(now, engine::DayOfWeek::Sunday) >
      GameManager::GetEndOfWeek(GameConst::FromSecondNumber(lastOnline), engine::DayOfWeek::Sunday))
    ResetBigEvent();
  // Never moved back: a week once seen is not started again when time returns to it.
  lastOnline = std::max(lastOnline, GameConst::SecondNumber(now));
  const engine::DayOfWeek windowEnd = kind == TreasureKind::Zidud ? engine::DayOfWeek::Thursday : engine::DayOfWeek::Sunday;
  std::int32_t& timeLeft = TimeLeftField(kind);
  // Must follow the reset above, which zeroes the seconds of both windows.
  timeLeft = static_cast<std::int32_t>((GameManager::GetEndOfWeek(now, windowEnd) - now).TotalSeconds());
  StartRoutine(CountWindow(kind, timeLeft));
}

// Waits one second more than the window lasts: with time = 3 the field drops at seconds 1, 2 and
// 3, and the switch comes at second 4, when the window's end has passed. The loop count is fixed
// at the start, so later changes to the field do not move the end.
engine::Routine BigEventTreasureManager::CountWindow(TreasureKind kind, std::int32_t time) {
  co_await engine::WaitSeconds{1};
  for (std::int32_t i = 0; i < time; ++i) {
    --TimeLeftField(kind);
    co_await engine::WaitSeconds{1};
  }
  FormHome* home = nullptr;
  if (UIManager* shell = UIManager::instance.get()) home = shell->formHome.get();
  if (home) home->SwapTreasureButtons(kind == TreasureKind::Zidud);
  // The reset has to come before the check, since the check writes the new window's seconds and a
  // later reset would wipe them. The check also starts the next countdown, unless its guard stops
  // it.
  ResetBigEvent();
  CheckWhatEvent();
  // The other treasure opens on its start frame.
  if (home) home->OpenTreasureTrack(kind == TreasureKind::Zidud ? TreasureKind::Special : TreasureKind::Zidud);
}

// Changes the live record without asking for a save. Pending points and the stored check times
// stay as they are.
void BigEventTreasureManager::ResetBigEvent() {
  timeLeftZidudTreasure = 0;
  timeLeftSpecialTreasure = 0;
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->zidudTreasureStarted = false;
  data->zidudTreasureScore = 0;
  data->zidudTreasureLevel = 0;
  data->specialTreasureScore = 0;
  data->specialTreasureLevel = 0;
  data->specialTreasureStarted = false;
}

void BigEventTreasureManager::AddZidud(std::int32_t num) {
  const SaveData* data = DataManager::LiveData();
  // Points that arrive outside the window or before the start are dropped, not kept for later.
  if (timeLeftZidudTreasure > 0 && data && data->zidudTreasureStarted) scoreThisLevel_zidud += num;
}

bool BigEventTreasureManager::MarkStarted(TreasureKind kind) {
  SaveData* data = DataManager::LiveData();
  if (!data) return false;
  bool& started = Track(*data, kind).started;
  // A repeated call leaves here, so the event is sent once per start. ResetBigEvent clears the
  // flag, which lets the next window report again.
  if (started) return false;
  Analytics().bigevent_start(std::string(RulesOf(kind).analyticsName), "1");
  started = true;
  if (DataManager::Exists()) DataManager::instance->SaveData();
  return true;
}

TreasureRun BigEventTreasureManager::BankPending(TreasureKind kind) {
  TreasureRun run;
  SaveData* data = DataManager::LiveData();
  std::int32_t& pending = Pending(kind);
  if (!data || pending <= 0) return run;
  const TreasureTrack track = Track(*data, kind);
  const std::vector<std::int32_t>& targets = Targets(kind);
  const auto n = static_cast<std::int32_t>(targets.size());
  run.oldScore = track.score;
  run.oldLevel = track.level;
  run.pending = pending;
  // `pending` refers to the live counter, so it is cleared only after run.pending has its copy,
  // and the code below must use that copy. Clearing before paying keeps the same points from being
  // banked twice.
  pending = 0;
  // A complete track has nothing left to pay: late points are dropped.
  if (track.level >= n) return run;
  const TreasureSettlement settled = SettleTreasure(targets, track.level, track.score, run.pending);
  track.score = settled.score;
  run.levels = settled.levels;
  const TreasureRules& rules = RulesOf(kind);
  const std::string place(rules.place);
  const std::vector<BigEventTreasureData>& datas = Datas(kind);
  for (const std::int32_t level : run.levels) {
    // A level without a reward row pays nothing but still moves the track on.
    if (static_cast<std::size_t>(level) < datas.size())
      GrantTreasureRewards(datas[static_cast<std::size_t>(level)].rewards, place, true);
    // The saved level is the next one to reach: paying index 4 stores 5, which is also the number
    // reported to analytics.
    track.level = level + 1;
    Analytics().bigevent_complete(std::string(rules.analyticsName), std::to_string(track.level));
  }
  run.pack = PackOfRun(kind, run.levels, datas);
  // The pack is kept with the grants; the reward popup's close only opens it.
  if (run.pack)
    if (CollectionManager* cards = CollectionManager::ins.get()) cards->KeepPack(*run.pack);
  // The level test alone would not do: a run must have reached a level itself to count as the one
  // that completed the track.
  run.full = !run.levels.empty() && track.level == n;
  runningAnim = !run.levels.empty();
  // The grants, the new score and level reach the store together.
  if (DataManager::Exists()) DataManager::instance->SaveData();
  // Sent after the local save, and only when a level was reached; a run that just adds score stays
  // local here.
  if (!run.levels.empty()) ProfileManager::Ins(context()).PushDataToServer();
  return run;
}

}  // namespace game
