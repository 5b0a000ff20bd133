#pragma once
// Remote per-level step times ("level_time_remote_config"), kept in the
// preference store so that they still apply on a start without the remote value.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// The step times of one level; 0 or less keeps that step's base time.
struct RemoteLevelTimeConfigModel : engine::Record {
  std::int32_t l = 0;   // 1-based level number
  std::int32_t t1 = 0;  // step 1 seconds
  std::int32_t t2 = 0;  // step 2 seconds
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The per-level time text.
struct FirebaseRemovelLevelTime : engine::Record {
  std::vector<RemoteLevelTimeConfigModel> datas;
  void VisitFields(engine::FieldVisitor& v) override;
};

class RemoteLevelTimeController final : public SingletonComponent<RemoteLevelTimeController> {
 public:
  /// Remote and preference key of the per-level times.
  static constexpr const char* KEY = "level_time_remote_config";

  /// Listener of the configuration-done notification: fills the cache from the
  /// remote text, or from the stored copy when that is missing or unreadable.
  void IEGetRemoteConfig();
  /// Adds the text's rows to the cache (the first row of a level wins); false when it does not read.
  bool ParseData(const std::string& text);
  /// The cached times of a 1-based level, or none.
  std::optional<RemoteLevelTimeConfigModel> GetRemoteLevelTime(std::int32_t level) const;

 private:
  std::map<std::int32_t, RemoteLevelTimeConfigModel> cache_;
};

}  // namespace game
