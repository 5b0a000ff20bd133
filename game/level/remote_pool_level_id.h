#pragma once
// The level-id pool: 1-based level numbers to 1-based asset numbers, from a
// data asset written by the pool-ordering tool, repeating with the pool's
// length past its end.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// One pool entry.
struct LevelIdModel : engine::Record {
  std::int32_t index = 0;         // position in the pool, from 0 without gaps
  std::int32_t levelStep1Id = 0;  // 1-based asset number of step 1
  std::int32_t levelStep2Id = 0;  // 1-based asset number of step 2
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The pool data asset.
struct RemotePoolLevelIdData : engine::Record {
  std::int32_t levelActive = 0;  // first 1-based level number served
  std::vector<LevelIdModel> levelIdModels;
  void VisitFields(engine::FieldVisitor& v) override;
};

class RemotePoolLevelIdManager final : public SingletonComponent<RemotePoolLevelIdManager> {
 public:

  /// Address of the pool data asset (setting).
  std::string levelDataRef = "RemotePoolLevelIdData";
  /// Built-in resource with the pool shipped in the build, used when the load yields nothing (setting).
  std::string remotePoolLevelDefaultLocal = "RemotePoolLevelIdDefault";
  /// Start gate (setting): the pool loads only when this is at least the saved level; then the pool's first level.
  std::int32_t m_LevelActive = -1;
  /// The pool's load has answered.
  bool m_IsGetData = false;

  /// Listener of the data-loaded notification: loads the pool.
  void GetDataRemote();
  /// Fills the cache from pool data (also what the load's answer does).
  void SetData(const RemotePoolLevelIdData& data);
  /// The 1-based asset number for 0-based `level` and step 1 or 2, or -1.
  std::int32_t GetLevelId(std::int32_t level, std::int32_t step);


 private:
  void OnLoaded(std::shared_ptr<const RemotePoolLevelIdData> data);

  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> cache_;
};

}  // namespace game
