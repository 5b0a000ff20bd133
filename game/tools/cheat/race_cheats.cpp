// The race and mission tools' moves of the standings: marketing builds only.

#include <algorithm>
#include <vector>

#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"

namespace game {
namespace {

// Draws with both ends included.
std::int32_t Between(RaceBotHost& host, std::int32_t low, std::int32_t high) { return host.Draw(low, high + 1); }

// Stamps the move with the host's current time. Ranking and saving are left to the caller, and a
// missing player is ignored.
void MovePlayer(RaceBotHost& host, SpaceMissionPlayerData* player, std::int32_t points, EventStatus status) {
  if (!player) return;
  player->rankPoint = points;
  player->timeUpdatePoint = RaceTimeText(host.Now());
  player->eventStatus = status;
}

// The bots strongest first, equal strengths in list order.
std::vector<SpaceMissionPlayerData*> BotsByStrength(std::vector<SpaceMissionPlayerData>& rows) {
  // These point into `rows`, so they hold only while that list is neither resized nor reordered.
  std::vector<SpaceMissionPlayerData*> bots;
  for (SpaceMissionPlayerData& row : rows)
    if (!row.IsPlayer()) bots.push_back(&row);
  std::stable_sort(bots.begin(), bots.end(), [](auto* a, auto* b) { return a->playerLevel > b->playerLevel; });
  return bots;
}

// Takes its own time, unlike MovePlayer, so that bots can finish at different moments.
void Finish(SpaceMissionPlayerData& bot, std::int32_t points, engine::DateTime at) {
  bot.rankPoint = points;
  bot.timeUpdatePoint = RaceTimeText(at);
  bot.eventStatus = EventStatus::Finished;
}

}  // namespace

// Stays at least two points short of the line: with a line at 10 the draw is 0 to 8.
void SkyRaceManager::RandomPlayerPoint() {
  MovePlayer(*this, GetCurrentPlayer(), Between(*this, 0, FinishLine() - 2), EventStatus::InProgress);
}

// Redraws every row, the player's included, below the finish line and with one shared time. The
// bots then take a step from these new points.
void SkyRaceManager::AddPointTest() {
  const std::string now = RaceTimeText(Now());
  for (SpaceMissionPlayerData& row : Rows()) {
    row.rankPoint = Between(*this, 0, FinishLine() - 1);
    row.lastTimeUpdate = row.timeUpdatePoint = now;
    row.eventStatus = EventStatus::InProgress;
  }
  BotAutomaticAction(true);
}

void SkyRaceManager::SetPlayerWin() { MovePlayer(*this, GetCurrentPlayer(), FinishLine(), EventStatus::Finished); }

// Finishes the player now and up to two of the strongest bots between 10 minutes earlier and 9
// minutes later, so a bot's time may fall on either side of the player's.
void SkyRaceManager::AddPointFinishRace() {
  SetPlayerWin();
  const std::vector<SpaceMissionPlayerData*> bots = BotsByStrength(Rows());
  for (std::size_t i = 0; i < bots.size() && i < 2; ++i)
    Finish(*bots[i], FinishLine(), Now().AddSeconds(60.0 * Between(*this, -10, 9)));
}

// Leaves the player 1 to 4 points short, so 6 to 9 with a line at 10. Up to three of the strongest
// bots finish, stamped one, two and three minutes from now in order of strength.
void SkyRaceManager::SetPlayerLose() {
  MovePlayer(*this, GetCurrentPlayer(), FinishLine() - Between(*this, 1, 4), EventStatus::InProgress);
  const std::vector<SpaceMissionPlayerData*> bots = BotsByStrength(Rows());
  for (std::size_t i = 0; i < bots.size() && i < 3; ++i)
    Finish(*bots[i], FinishLine(), Now().AddSeconds(60.0 * static_cast<double>(i + 1)));
}

// Stops at least three points short of the line, and copies the new stamp so both time fields
// agree.
void EventSpaceMissionManager::RandomPlayerPoint() {
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  MovePlayer(*this, player, Between(*this, 0, FinishLine() - 3), EventStatus::InProgress);
  if (player) player->lastTimeUpdate = player->timeUpdatePoint;
}

void EventSpaceMissionManager::AddPointTest() {
  const engine::DateTime now = Now();
  std::int32_t minutesBack = 0;
  for (SpaceMissionPlayerData& row : Rows()) {
    // The top draw is two below the line; a line at 10 gives 0 to 8. Each row's status is left as
    // it was.
    row.rankPoint = Between(*this, 0, FinishLine() - 2);
    // Each row is stamped one minute before the previous one: now, one minute back, two minutes
    // back. No two rows therefore share a moment.
    row.lastTimeUpdate = row.timeUpdatePoint = RaceTimeText(now.AddSeconds(-60.0 * minutesBack++));
  }
  BotAutomaticAction(true);
}

// Passes the player's own status back in, so the points reach the line without marking the row
// finished.
void EventSpaceMissionManager::AddPointFinishRace() {
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  if (!player) return;
  MovePlayer(*this, player, FinishLine(), player->eventStatus);
}

}  // namespace game
