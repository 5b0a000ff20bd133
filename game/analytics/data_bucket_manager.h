#pragma once
// Posts a raw record of some level events to the event-ingest service, for the
// levels a remote setting selects. Each post is fired and forgotten: its
// outcome is only logged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/analytics/analytics_remote_records.h"
#include "game/analytics/firebase_parameters.h"
#include "game/core/singleton_component.h"

namespace game {

class DataBucketManager final : public SingletonComponent<DataBucketManager> {
 public:
  static constexpr const char* RemoteConfigKey = "Level_Databucket_config";
  /// The service's path below the host of the `ingest.url` setting.
  static constexpr const char* kPushPath = "/push";
  /// A post still unanswered after this many seconds of real time is given up.
  static constexpr double kPostTimeoutSeconds = 10;
  /// Posts in flight at once; a record beyond them is dropped with a log.
  static constexpr std::size_t kMaxPostsInFlight = 8;
  /// Where the install's salt for the player id is kept.
  static constexpr const char* kUserSaltKey = "ingest_user_salt";

  bool isInit = false;
  LevelRemoteTestModel levelRemoteTestModel;
  bool m_IsActive = false;

  /// Reads the setting (on configuration done).
  void OnStartLoadData();
  /// A record is posted for this level text.
  bool CheckPostRecord(const std::string& level) const;
  /// The level number is selected: in [startLevel, endLevel) or among otherLevels.
  bool IsLevelActive(std::int64_t level) const;
  /// Adds the common keys to the event's own and posts the record.
  bool PostRecored(const analytics::LevelVersionRow& row, std::vector<analytics::Parameter> parameters);
  /// Posts an encoded record.
  void PostTosert(std::string dataString);

  /// Posts not answered yet.
  std::size_t postsInFlight() const { return inFlight_; }

  void Start() override;

 private:
  engine::Routine Post(std::string url, std::string body);
  std::string PushUrl() const;
  std::string HashedUserId(const std::string& userId);

  std::size_t inFlight_ = 0;
};

}  // namespace game
