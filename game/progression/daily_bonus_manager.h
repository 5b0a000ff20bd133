#pragma once
// The daily free heart's settings: whether today's gift of unlimited lives is
// due, and how long it lasts (remote "daily_free_heart_config").

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class DailyBonusManager final : public SingletonComponent<DailyBonusManager> {
 public:
  static constexpr const char* Daily_Free_Life_Config = "daily_free_heart_config";

  struct DailyFreeHeartModel : engine::Record {
    bool active = false;
    /// Seconds of unlimited lives.
    std::int32_t bonusTime = 0;
    void VisitFields(engine::FieldVisitor& v) override;
  };
  struct DailyFreeHeartConfig : engine::Record {
    std::vector<DailyFreeHeartModel> datas;
    void VisitFields(engine::FieldVisitor& v) override;
  };

  /// The settings in use; absent until set on the object or read from remote configuration.
  std::optional<DailyFreeHeartModel> dailyFreeHeartModel;

  /// Today's gift is due: an active model, a session counted and not claimed today.
  bool CheckDailyBonusFreeHeart() const;

  void Start() override;

 private:
  engine::Routine ReadRemote();
};

}  // namespace game
