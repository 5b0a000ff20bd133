#pragma once
// How a simulated opponent moves through a race: its cap and pace by
// strength, the catch-up for the time the game was closed, its waits and
// its steps. The two races differ in the numbers, kept side by side here.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "game/events/race_draw.h"
#include "game/events/space_mission_player_data.h"

namespace game {

enum class RaceKind { SkyRace, SpaceMission };

/// A bot's point cap and base seconds between its steps.
struct BotPace {
  std::int32_t maxPoint = 0;
  std::int32_t interval = 0;
};

/// What a bot's routine reads from and does to its race.
class RaceBotHost {
 public:
  virtual ~RaceBotHost() = default;
  virtual RaceKind Kind() const = 0;
  /// The season's rows: the player first, then the bots.
  virtual std::vector<SpaceMissionPlayerData>& Rows() = 0;
  virtual bool SeasonInProgress() const = 0;
  /// The points that finish the race (or the stage).
  virtual std::int32_t FinishLine() = 0;
  virtual bool EventActive() = 0;
  virtual bool IsEndRace() = 0;
  /// Developer switch: waits between steps are cut short.
  virtual bool FastBots() const = 0;
  virtual engine::DateTime Now() = 0;
  virtual std::int32_t Draw(std::int32_t low, std::int32_t high) = 0;
  /// After a catch-up: re-rank and save.
  virtual void RankAndSave() = 0;
  /// After a step changed a bot: re-rank, save and refresh the open views.
  virtual void AfterBotStep() = 0;
  /// A bot's run broke in a step (Dozur Evezori): the banner.
  virtual void BotLostMatch(const SpaceMissionPlayerData& bot) = 0;
};

/// The cap and pace of a bot of `level` racing to `finishLine`; a cap of 2 or less becomes 3.
BotPace BotPaceFor(RaceKind kind, PlayerLevel level, std::int32_t finishLine, const RaceDraw& draw);

/// Moves `bot` on for the seconds since its last point change, as far as its
/// race lets it; a bot already well ahead of the player gets a doubled
/// interval instead. Re-ranks and saves. Returns the moves made.
std::int32_t CatchUpBot(RaceBotHost& host, SpaceMissionPlayerData& bot, BotPace& pace);

/// True when the bot's routine ends instead of waiting.
bool BotWaitEnds(RaceBotHost& host, const SpaceMissionPlayerData& bot, const BotPace& pace);
/// Seconds to the bot's next step.
std::int32_t BotWaitSeconds(RaceBotHost& host, const SpaceMissionPlayerData& bot, const BotPace& pace);
/// The bot's step; false when the routine ends instead.
bool BotStep(RaceBotHost& host, SpaceMissionPlayerData& bot, const BotPace& pace);

/// The routine of one bot row: catch-up, then wait and step until its race
/// lets it go no further. Ends when the row leaves the season.
engine::Routine IEBotAIAction(RaceBotHost& host, std::string botId);

}  // namespace game
