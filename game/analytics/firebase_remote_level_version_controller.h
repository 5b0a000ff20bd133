#pragma once
// The remote level-version table: for a level, the version and time stamp
// published for it. Read once, when configuration start-up is over.

#include <optional>
#include <string>

#include "game/analytics/analytics_remote_records.h"
#include "game/core/singleton_component.h"

namespace game {

class FirebaseRemoteLevelVersionController final : public Singleton<FirebaseRemoteLevelVersionController> {
 public:
  static constexpr const char* KEY_REMOTE = "remove_level_version";

  /// The table; absent until read, and for good when the key is empty or unreadable.
  std::optional<RemoteLevelVersionData> remoteLevelVersionData;

  /// The first row of a level given as text; none before the table or for a non-number.
  std::optional<RemoteLevelVersionItem> GetData(const std::string& level) const;

  void Start() override;

 private:
  engine::Routine ReadTable();
};

}  // namespace game
