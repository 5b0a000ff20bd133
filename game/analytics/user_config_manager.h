#pragma once
// The level funnel's remote switches: which levels get filtered copies of
// their events, and the loss count that marks a player "amateur". Read when
// remote configuration is applied; until then both are off.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/analytics/analytics_remote_records.h"

namespace game {

class UserConfigManager final : public engine::Component {
 public:
  static inline engine::Ref<UserConfigManager> _instance;
  static UserConfigManager* Instance() { return _instance.get(); }

  static constexpr const char* kPlayLevelKey = "user_play_level_config";
  static constexpr const char* kCheckPointKey = "level_checkpoint_config";

  /// Row 0 of each remote list; every field 0 when the key gives no row.
  UserPlayLevelConfigData userPlayLevelConfigData;
  LevelRemoteCheckPointModel levelRemoteCheckPointModel;

  /// Reads both keys (on configuration done).
  void OnLoadData();
  /// The filter copies are sent for this 1-based level number.
  bool IsCheckPointLevel(std::int64_t level) const;

  void Awake() override;
};

}  // namespace game
