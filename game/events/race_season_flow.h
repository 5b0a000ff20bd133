#pragma once
// What the two races' managers do alike with their season records: read
// the first remote row, finish loading a stored season, and keep the bots'
// routines.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/fwd.h"
#include "engine/records/record_json.h"
#include "engine/routines/routine.h"
#include "engine/util/log.h"
#include "game/events/race_bot_ai.h"

namespace game {

/// The first row of the remote list in `text` (`rows` names the list field); a default row, which keeps
/// the race closed, when the text is empty, does not read or holds no row.
template <class List, class Row>
Row ReadFirstRemoteRow(const std::string& text, std::string_view key, std::vector<Row> List::*rows) {
  List list;
  if (text.empty()) return {};
  if (const auto read = engine::ReadRecordJson(text, list); !read) {
    engine::log::Warning("{} is unreadable: {}", key, read.error);
    return {};
  }
  return (list.*rows).empty() ? Row{} : (list.*rows).front();
}

/// The end of a season's load: a joined season starts its race, pending wins
/// are banked, the bots start and the standings are fresh; saved when changed.
template <class Manager, class Season>
void FinishSeasonLoad(Manager& manager, Season& season) {
  bool changed = false;
  if (season.eventStatus == EventStatus::Joinning) {
    season.eventStatus = EventStatus::InProgress;
    manager.StartRace("popup");
    manager.UpdateRank();
    changed = true;
  }
  if (season.waitingPoint > 0) changed = manager.BankWaitingPoints() > 0 || changed;
  manager.BotAutomaticAction(false);
  manager.UpdateRank();
  if (changed) manager.SaveData();
}

/// The running bot routines of one race, owned by its manager.
class RaceBotRoutines {
 public:
  /// With `stopAll` stops the running ones; then, while the season runs, starts one per bot row.
  void Start(engine::Component& owner, RaceBotHost& host, bool stopAll);

 private:
  std::vector<engine::RoutineHandle> running_;
};

/// The trusted local time of the running game.
engine::DateTime RaceNow(engine::Context& context);
/// draw(low, high) from the game's shared generator.
std::int32_t RaceDrawFrom(engine::Context& context, std::int32_t low, std::int32_t high);

}  // namespace game
