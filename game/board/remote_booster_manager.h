#pragma once
// The remote switch of the rewarded-ad booster purchases ("booster_config"):
// per booster, whether the buy popup may sell one for an ad, and how many per
// step; and the purchases made in this step.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

/// The remote switch's booster numbers (not the buy popup's).
enum class BoosterType : std::int32_t { Undo = 0, Key = 1, Unscrew = 2, Hammer = 3 };

struct BoosterConfig : engine::Record {
  std::int32_t boosterType = 0;
  bool active = false;
  /// Not consulted.
  std::int32_t levelActive = 0;
  /// Ad purchases allowed per step.
  std::int32_t numb = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct ListBoosterConfig : engine::Record {
  std::vector<BoosterConfig> boosterConfigs;
  void VisitFields(engine::FieldVisitor& v) override;
};

class RemoteBoosterManager final : public SingletonComponent<RemoteBoosterManager> {
 public:
  static constexpr const char* kRemoteKey = "booster_config";

  /// None until the remote configuration has been read.
  std::optional<ListBoosterConfig> listBoosterConfig;
  /// Ad purchases of this step.
  std::int32_t undoCount = 0, keyCount = 0, unscrewCount = 0, hammerCount = 0;

  /// 1 while an ad purchase of the booster is allowed in this step, else -1.
  std::int32_t CheckBoosterAds(BoosterType type) const;
  /// A new step: no ad purchases yet.
  void ResetBooster();
  /// One more ad purchase of the booster in this step.
  void UsedBooster(BoosterType type);
  /// A sample list for the remote configuration, made current and copied to the clipboard as its JSON text.
  void GetJsonData();

  void Start() override;

 private:
  std::int32_t& Count(BoosterType type);
  engine::Routine IEStart();
};

}  // namespace game
