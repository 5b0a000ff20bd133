#pragma once
// The remote settings the analytics read: the level-version table, the
// event-ingest level selection and the level-funnel switches.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"

namespace game {

/// One level's published version and time stamp (ms since 1970, UTC).
struct RemoteLevelVersionItem : engine::Record {
  std::int32_t l = 0;  // 1-based level number
  std::int32_t v = 0;
  std::int64_t t = 0;
  void VisitFields(engine::FieldVisitor& f) override;
};

/// The table under "remove_level_version".
struct RemoteLevelVersionData : engine::Record {
  std::vector<RemoteLevelVersionItem> datas;
  /// The first row of the level, if any.
  std::optional<RemoteLevelVersionItem> GetData(std::int32_t level) const;
  void VisitFields(engine::FieldVisitor& f) override;
};

/// Which levels send event-ingest records ("Level_Databucket_config").
struct LevelRemoteTestModel : engine::Record {
  std::int32_t status = 0;
  std::int32_t version = 0;
  std::int32_t startLevel = 0;  // inclusive
  std::int32_t endLevel = 0;    // exclusive
  std::vector<std::int32_t> otherLevels;
  void VisitFields(engine::FieldVisitor& f) override;
};

/// The loss count after which a level marks the player "amateur".
struct UserPlayLevelConfigData : engine::Record {
  std::int32_t status = 0;
  std::int32_t level = 0;
  std::int32_t loseCount = 0;
  void VisitFields(engine::FieldVisitor& f) override;
};

struct ListPlayLevelConfigData : engine::Record {
  std::vector<UserPlayLevelConfigData> UserPlayLevelConfig;
  void VisitFields(engine::FieldVisitor& f) override;
};

/// The levels whose funnel events get a filtered copy.
struct LevelRemoteCheckPointModel : engine::Record {
  std::int32_t status = 0;
  std::int32_t startLevel = 0;  // inclusive
  std::int32_t endLevel = 0;    // inclusive
  void VisitFields(engine::FieldVisitor& f) override;
};

struct ListLevelRemoteCheckPointModel : engine::Record {
  std::vector<LevelRemoteCheckPointModel> LevelCheckPointConfig;
  void VisitFields(engine::FieldVisitor& f) override;
};

}  // namespace game
