#pragma once
// The parameters many analytics events share, each read where the game keeps
// it: the save record, the level builder, the remote level-version table and
// the reachability monitor.

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/fwd.h"
#include "platform/analytics/analytics.h"

namespace game {

struct SaveData;

namespace analytics {

using Parameter = platform::AnalyticsParameter;

inline Parameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
inline Parameter Int(std::string name, std::int64_t value) { return {std::move(name), value}; }
inline Parameter Real(std::string name, double value) { return {std::move(name), value}; }

/// A level's row in the remote level-version table, or the row reported when it has none.
struct LevelVersionRow {
  std::int64_t t = 1728012482293;
  std::int32_t v = 1;
};

/// The saved level as the events count it: the 0-based index + 1, as text.
std::string LevelText(const SaveData& data);
/// The same from the live record; "-1" before there is one.
std::string CurrentLevelText();
/// "2" while the second step is played, else "1".
std::string StageText(const SaveData& data);
/// The four booster stocks added up.
std::int64_t RemainingBooster(const SaveData& data);
/// "1" while step 2 is being retried, else "0".
std::string IsRetry();
/// "online" unless the reachability monitor reports no connection.
std::string ConnectionStatus();
/// The remote row of a level text; the fallback row when there is none.
LevelVersionRow VersionRow(engine::Context& context, const std::string& level);

/// `winstreakstage` and `accumulate_winstreak`.
void AppendWinStreak(std::vector<Parameter>& out, const SaveData& data);
/// `timestampLevel` and `levelversion` of the level asset built last.
void AppendAssetVersion(std::vector<Parameter>& out);
/// `timestampLevel2` and `levelversion2` of the remote row.
void AppendRemoteVersion(std::vector<Parameter>& out, const LevelVersionRow& row);

/// The live save record; null (and a log naming the event) before it exists.
SaveData* EventRecord(std::string_view event);

/// The decimal number a level text holds, if it holds one and nothing else.
std::optional<std::int64_t> ParseLevel(std::string_view text);

}  // namespace analytics
}  // namespace game
