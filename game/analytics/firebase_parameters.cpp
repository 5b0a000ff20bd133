/*
 * Reads the live save record and the game's singletons at the time of each call and turns them
 * into the values that analytics events share. Most readers fall back to a fixed value when their
 * source does not exist, so the event can still go out; EventRecord instead returns null and
 * leaves the caller to drop the event. The Append functions add to the end of the caller's list,
 * so the order of the calls is the order of the parameters.
 */
#include "game/analytics/firebase_parameters.h"

#include <charconv>

#include "game/analytics/firebase_remote_level_version_controller.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/network_checker.h"
#include "game/core/save_data.h"
#include "game/level/create_level_manager.h"

namespace game::analytics {

std::string LevelText(const SaveData& data) { return std::to_string(data.level + 1); }

std::string CurrentLevelText() {
  const SaveData* data = DataManager::LiveData();
  // A saved level of 0 reads "1", which keeps the first level apart from the "-1" of a missing
  // record.
  return data ? LevelText(*data) : "-1";
}

std::string StageText(const SaveData& data) { return data.isNextLevel ? "2" : "1"; }

std::int64_t RemainingBooster(const SaveData& data) {
  // Widening the first stock makes the whole sum 64-bit, as the additions run from left to right.
  return std::int64_t{data.tl_hammer} + data.tl_punching + data.tl_unscrew + data.tl_undo;
}

std::string IsRetry() {
  const GameManager* central = GameManager::instance.get();
  return central && central->retryStep2 ? "1" : "0";
}

std::string ConnectionStatus() {
  const NetworkChecker* monitor = NetworkChecker::instance.get();
  // A missing monitor counts as online; only one that exists and reports no connection gives
  // "offline".
  return !monitor || monitor->IsConnected() ? "online" : "offline";
}

LevelVersionRow VersionRow(engine::Context& context, const std::string& level) {
  const std::optional<RemoteLevelVersionItem> row = FirebaseRemoteLevelVersionController::Ins(context).GetData(level);
  return row ? LevelVersionRow{row->t, row->v} : LevelVersionRow{};
}

void AppendWinStreak(std::vector<Parameter>& out, const SaveData& data) {
  out.push_back(Int("winstreakstage", data.winStreak));
  out.push_back(Int("accumulate_winstreak", data.accumulate_winstreak));
}

void AppendAssetVersion(std::vector<Parameter>& out) {
  const CreateLevelManager* builder = CreateLevelManager::instance.get();
  // Without a builder the pair is 0 and -1.
  out.push_back(Int("timestampLevel", builder ? builder->timestampLevel : 0));
  out.push_back(Int("levelversion", builder ? builder->levelVersion : -1));
}

void AppendRemoteVersion(std::vector<Parameter>& out, const LevelVersionRow& row) {
  out.push_back(Int("timestampLevel2", row.t));
  out.push_back(Int("levelversion2", row.v));
}

SaveData* EventRecord(std::string_view event) {
  SaveData* data = DataManager::LiveData();
  if (!data) engine::log::Warning("Analytics event {} dropped: no save record yet", event);
  return data;
}

std::optional<std::int64_t> ParseLevel(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed: "12" gives 12 and "-1" gives -1, while "12a", " 12", an
  // empty text and a number too large for 64 bits give nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace game::analytics
