/*
 * Holds the first row of two remote lists and tests level numbers against one of them. Awake
 * publishes the instance, OnLoadData replaces both rows, and IsCheckPointLevel reads whichever row
 * is current.
 */
#include "game/analytics/user_config_manager.h"

#include "engine/core/context.h"
#include "game/level/remote_config_reader.h"

namespace game {
namespace {

// The first row of a remote list, or a fresh row when the text gives none.
template <class List, class Row>
Row FirstRow(engine::Context& ctx, const char* key, std::vector<Row> List::*rows) {
  List list;
  // The empty test guards front(), which is undefined on an empty vector.
  if (!ReadRemoteRecord(ctx, key, list) || (list.*rows).empty()) return Row{};
  return (list.*rows).front();
}

}  // namespace

void UserConfigManager::Awake() {
  _instance = this;
  context().DontDestroyOnLoad(gameObject());
}

void UserConfigManager::OnLoadData() {
  userPlayLevelConfigData = FirstRow(context(), kPlayLevelKey, &ListPlayLevelConfigData::UserPlayLevelConfig);
  levelRemoteCheckPointModel = FirstRow(context(), kCheckPointKey, &ListLevelRemoteCheckPointModel::LevelCheckPointConfig);
}

bool UserConfigManager::IsCheckPointLevel(std::int64_t level) const {
  const LevelRemoteCheckPointModel& window = levelRemoteCheckPointModel;
  // Both ends count: with status 1, start 5 and end 10, levels 5 and 10 pass and 11 fails.
  return window.status == 1 && window.startLevel <= level && level <= window.endLevel;
}

}  // namespace game
