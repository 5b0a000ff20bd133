/*
 * Keeps one routine for each bot row of a running season, and supplies the time and random draws
 * that race code uses.
 */
#include "game/events/race_season_flow.h"

#include "engine/core/context.h"
#include "game/core/game_manager.h"
#include "game/ui/game_helper.h"

namespace game {

void RaceBotRoutines::Start(engine::Component& owner, RaceBotHost& host, bool stopAll) {
  if (stopAll) {
    for (auto handle : running_) owner.StopRoutine(handle);
    running_.clear();
  }
  // Checked after the stop, so stopAll on a season that is not running leaves no bot routine
  // behind.
  if (!host.SeasonInProgress()) return;
  auto& rows = host.Rows();
  // Index 0 is the player's row, which StartNewSeason puts in first, so it gets no bot routine.
  for (std::size_t i = 1; i < rows.size(); ++i) running_.push_back(owner.StartRoutine(IEBotAIAction(host, rows[i].id)));
}

engine::DateTime RaceNow(engine::Context& context) {
  return GameManager::Exists() ? GameManager::instance->GetTimeLocal() : engine::DateTime::Now(context.wallClock());
}

std::int32_t RaceDrawFrom(engine::Context& context, std::int32_t low, std::int32_t high) {
  return DrawFrom(GameHelper::rng(context))(low, high);
}

}  // namespace game
