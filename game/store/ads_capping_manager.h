#pragma once
// Pauses interstitials for a remote number of seconds after every offer taken;
// the seconds left are stored, so a pause survives a restart.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// The pause rule: `s` 1 counts the pause down, 0 turns it off; `t` its seconds.
struct AdsCappingModel : engine::Record {
  std::int32_t s = 0;
  std::int32_t t = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct ListAdsCappingModel : engine::Record {
  std::vector<AdsCappingModel> AdsCapping;
  void VisitFields(engine::FieldVisitor& v) override;
};

class AdsCappingManager final : public SingletonComponent<AdsCappingManager> {
 public:
  /// The remote key and the preference key of the seconds left.
  static constexpr const char* IAP_Capping_ADS = "IAP_Capping_ADS";

  /// The rule; none until start-up has read it.
  std::optional<AdsCappingModel> adsCappingModel;
  /// Seconds of pause left.
  std::int32_t timeCapping = 0;

  /// Seconds interstitials stay paused; 0 while the rule is off.
  std::int32_t GetTimeCapping() const;
  /// An offer was taken: a new pause.
  void ResetCappingTime();

  void Start() override;

 private:
  engine::Routine StartUp();
  engine::Routine CountDown();
  void StoreTimeCapping();
  void RestartCountdown();

  engine::RoutineHandle _IECounterTimeCapping;
};

}  // namespace game
