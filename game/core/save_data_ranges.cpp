#include "game/core/save_data_ranges.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/util/log.h"
#include "game/core/save_data.h"

namespace game {
namespace {

constexpr std::int32_t kNoUpperBound = std::numeric_limits<std::int32_t>::max();

struct IndexRange {
  const char* name;
  std::int32_t SaveData::*field;
  std::int32_t min;
  std::int32_t max;
};

// The ranges the record's own rows give: a level -5 would build nothing and
// leave a blank board for good.
constexpr IndexRange kIndexRanges[] = {
    {"level", &SaveData::level, 0, kNoUpperBound},
    {"indexLevel", &SaveData::indexLevel, 0, kNoUpperBound},
    {"currentDailyChallenge", &SaveData::currentDailyChallenge, 0, kNoUpperBound},
    {"currentDailyReward", &SaveData::currentDailyReward, 0, 7},
    {"indexDailyReward", &SaveData::indexDailyReward, 0, kNoUpperBound},
    {"indexChestLevel", &SaveData::indexChestLevel, 0, 6},
    {"unlockBoosterIndex", &SaveData::unlockBoosterIndex, 0, 4},
    {"collectionPhase", &SaveData::collectionPhase, 0, 2},
    {"winStreak", &SaveData::winStreak, 0, 3},
    {"processLavaQuest", &SaveData::processLavaQuest, 0, 7},
    {"countIndexShowIAPStart", &SaveData::countIndexShowIAPStart, 0, 3},
};

template <class T>
void PadToLength(const char* name, std::vector<T>& list, std::size_t length) {
  if (list.size() >= length) return;
  engine::log::Warning("Save record {} has {} entries; padded to {}", name, list.size(), length);
  list.resize(length, T{});
}

}  // namespace

void KeepIndexesInRange(SaveData& data) {
  for (const IndexRange& range : kIndexRanges) {
    std::int32_t& value = data.*range.field;
    const std::int32_t inRange = std::clamp(value, range.min, range.max);
    if (inRange == value) continue;
    engine::log::Warning("Save record {} is {}, out of its range; set to {}", range.name, value, inRange);
    value = inRange;
  }
  // The lengths a new record is created with are the lengths its users index.
  const SaveData created;
  PadToLength("questReward", data.questReward, created.questReward.size());
  PadToLength("categoryStatus", data.categoryStatus, created.categoryStatus.size());
  PadToLength("status_cardCollection", data.status_cardCollection, created.status_cardCollection.size());
  PadToLength("status_cardCollection_watched", data.status_cardCollection_watched,
              created.status_cardCollection_watched.size());
}

}  // namespace game
