/*
 * Runs a simulated opponent as a routine over its row of the race. IEBotAIAction fixes the bot's
 * pace, makes up for the time away with CatchUpBot, then alternates BotWaitSeconds and BotStep
 * until an end check stops it. The player's current points, read from the same rows, steer how far
 * a bot may run ahead and whether it can fail a step. Progress lives in the row, while the pace
 * lasts only as long as the routine.
 */
#include "game/events/race_bot_ai.h"

#include <algorithm>

namespace game {
namespace {

struct PaceRow {
  std::int32_t capBelowLow;   // the cap is L minus a number from capBelowLow..capBelowHigh
  std::int32_t capBelowHigh;
  std::int32_t interval;
};

PaceRow PaceRowFor(RaceKind kind, PlayerLevel level) {
  const bool sky = kind == RaceKind::SkyRace;
  switch (level) {
    case PlayerLevel::Beginner: return {3, 4, 350};
    case PlayerLevel::Intermediate: return sky ? PaceRow{0, 2, 300} : PaceRow{2, 3, 300};
    case PlayerLevel::Advanced: return sky ? PaceRow{0, 1, 220} : PaceRow{0, 1, 280};
    case PlayerLevel::Expert: return {0, 0, 180};
    case PlayerLevel::Master: return sky ? PaceRow{0, 0, 150} : PaceRow{1, 1, 160};
  }
  return {1, 1, 300};
}

std::int32_t PlayerPoints(RaceBotHost& host) {
  const SpaceMissionPlayerData* player = FindPlayerRow(host.Rows());
  return player ? player->rankPoint : 0;
}

bool PlayerFinished(RaceBotHost& host) {
  const SpaceMissionPlayerData* player = FindPlayerRow(host.Rows());
  return player && player->eventStatus == EventStatus::Finished;
}

std::int32_t LevelNumber(const SpaceMissionPlayerData& bot) { return static_cast<std::int32_t>(bot.playerLevel); }

void StampNow(RaceBotHost& host, SpaceMissionPlayerData& bot) {
  bot.lastTimeUpdate = bot.timeUpdatePoint = RaceTimeText(host.Now());
}

// Catch-up keeps a bot within its level number of the player: with level number 3 it stops at 8
// points when the player has 5. In a sky race it also stops two points under the cap, leaving the
// rest to live steps.
bool CatchUpStops(RaceBotHost& host, const SpaceMissionPlayerData& bot, const BotPace& pace) {
  const std::int32_t points = bot.rankPoint;
  if (points >= pace.maxPoint || !host.SeasonInProgress() || points >= PlayerPoints(host) + LevelNumber(bot))
    return true;
  return host.Kind() == RaceKind::SkyRace && (host.IsEndRace() || points >= pace.maxPoint - 2);
}

}  // namespace

BotPace BotPaceFor(RaceKind kind, PlayerLevel level, std::int32_t finishLine, const RaceDraw& draw) {
  const PaceRow row = PaceRowFor(kind, level);
  const std::int32_t below = row.capBelowLow == row.capBelowHigh ? row.capBelowLow
                                                                 : draw(row.capBelowLow, row.capBelowHigh + 1);
  return {std::max(finishLine - below, 3), row.interval};
}

std::int32_t CatchUpBot(RaceBotHost& host, SpaceMissionPlayerData& bot, BotPace& pace) {
  const engine::DateTime now = host.Now();
  // Taken once before the loop, because StampNow rewrites timeUpdatePoint at each move. A bot that
  // makes no move keeps its old stamp.
  auto seconds = static_cast<std::int64_t>((now - RaceTimeOr(bot.timeUpdatePoint, now)).TotalSeconds());
  const std::int32_t start = bot.rankPoint;
  const std::int32_t finish = host.FinishLine();
  const bool sky = host.Kind() == RaceKind::SkyRace;
  std::int32_t moves = 0;
  if (bot.rankPoint > PlayerPoints(host) + LevelNumber(bot)) {
    pace.interval *= 2;
  } else {
    while (seconds >= 1 && !CatchUpStops(host, bot, pace)) {
      if (!sky && host.Draw(1, 10) == 5 && bot.rankPoint >= PlayerPoints(host)) bot.rankPoint = 0;
      else ++bot.rankPoint;
      ++moves;
      const std::int32_t r = host.Draw(pace.interval - 50, pace.interval + 100);
      const bool lastButOne = bot.rankPoint == finish - 1;
      // With r at 300 a sky race move costs 600 seconds, or 3000 once the bot stands one point
      // short of the finish; in the other race it costs 1500.
      if (sky) seconds -= PlayerFinished(host) ? 90 : (lastButOne ? 10 : 2) * r;
      else seconds -= (lastButOne ? 30 : 5) * r;
      StampNow(host, bot);
    }
    const std::int32_t threshold = sky ? 5 : 2;
    const std::int32_t base = sky ? 3 : 2;
    // A long absence is cut back: a sky race bot going from 2 to 9 points lands somewhere from 5
    // to 8 instead.
    if (bot.rankPoint - start > threshold) bot.rankPoint = host.Draw(start + base, bot.rankPoint);
    if (sky && bot.rankPoint > finish) bot.eventStatus = EventStatus::Finished;
  }
  host.RankAndSave();
  return moves;
}

bool BotWaitEnds(RaceBotHost& host, const SpaceMissionPlayerData& bot, const BotPace& pace) {
  if (!host.SeasonInProgress()) return true;
  return host.Kind() == RaceKind::SkyRace && (host.IsEndRace() || bot.rankPoint >= pace.maxPoint);
}

std::int32_t BotWaitSeconds(RaceBotHost& host, const SpaceMissionPlayerData& bot, const BotPace& pace) {
  const bool sky = host.Kind() == RaceKind::SkyRace;
  const std::int32_t finish = host.FinishLine();
  std::int32_t wait = 0;
  if (sky && PlayerFinished(host)) {
    wait = pace.interval >= 180 ? 90 : pace.interval / 2;
  } else {
    const std::int32_t k = sky ? 3 : 10;
    // The lower bound rises with the bot's points while the upper stays, so waits lengthen on
    // average: at interval 180 and 10 points a sky race draws from 160, not 130.
    const std::int32_t r = host.Draw(pace.interval + k * bot.rankPoint - 50, pace.interval + 100);
    if (sky) wait = bot.rankPoint == finish - 1 ? 3 * r : r;
    else wait = bot.rankPoint < finish - 2 ? r : 5 * r;
  }
  if (host.FastBots()) wait = wait > 119 ? wait / 20 : 5;
  return wait;
}

bool BotStep(RaceBotHost& host, SpaceMissionPlayerData& bot, const BotPace& pace) {
  const bool sky = host.Kind() == RaceKind::SkyRace;
  if (!sky && bot.rankPoint >= pace.maxPoint) return false;
  if (!host.EventActive() || host.IsEndRace()) return false;
  // One draw in nine is a 5, and it only counts against a bot level with or ahead of the player;
  // one that trails always gains.
  const bool gains = host.Draw(1, 10) != 5 || bot.rankPoint < PlayerPoints(host);
  if (gains) {
    ++bot.rankPoint;
  } else if (sky) {
    return true;
  } else {
    bot.rankPoint = 0;
    host.BotLostMatch(bot);
  }
  StampNow(host, bot);
  if (sky && bot.rankPoint >= host.FinishLine()) bot.eventStatus = EventStatus::Finished;
  host.AfterBotStep();
  return true;
}

namespace {

SpaceMissionPlayerData* BotRow(RaceBotHost& host, const std::string& botId) {
  auto& rows = host.Rows();
  auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return !row.IsPlayer() && row.id == botId; });
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

// botId is taken by value since the routine outlives the call; host is kept by reference and must
// live as long as the routine.
engine::Routine IEBotAIAction(RaceBotHost& host, std::string botId) {
  co_await engine::NextFrame{};
  SpaceMissionPlayerData* bot = BotRow(host, botId);
  if (!bot) co_return;
  RaceDraw draw = [&host](std::int32_t low, std::int32_t high) { return host.Draw(low, high); };
  BotPace pace = BotPaceFor(host.Kind(), bot->playerLevel, host.FinishLine(), draw);
  CatchUpBot(host, *bot, pace);
  while (true) {
    bot = BotRow(host, botId);
    if (!bot || BotWaitEnds(host, *bot, pace)) co_return;
    const auto wait = static_cast<float>(BotWaitSeconds(host, *bot, pace));
    co_await engine::WaitSeconds{wait};
    // Looked up by id again after the wait, because the rows may have changed meanwhile and the
    // old pointer could dangle.
    bot = BotRow(host, botId);
    if (!bot || !host.SeasonInProgress() || !BotStep(host, *bot, pace)) co_return;
  }
}

}  // namespace game
