#pragma once
// The interstitial rule's stored state. So far only the loss counter that a
// won level clears; the rule, its remote configuration and its start-up come
// with the ad front.

#include <cstdint>
#include <optional>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// The interstitial rule's persisted state.
struct InterAdsSaveModel : engine::Record {
  /// Losses counted since the last full-screen ad.
  std::int32_t numbLose = 0;
  /// The last full-screen ad (or launch), whole seconds since 1970-01-01 of the device's local clock.
  std::int32_t timeShowInter = 0;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("numbLose", numbLose);
    v.Field("timeShowInter", timeShowInter);
  }
};

class AdsInterManager final : public SingletonComponent<AdsInterManager> {
 public:
  /// The preference key of the stored state.
  static constexpr const char* kSaveKey = "ads_inter_save";

  /// The state in force; read from the store on first use.
  std::optional<InterAdsSaveModel> interAdsSaveModel;

  /// A level was won: the loss counter goes back to 0 and is stored.
  void ResetNumbLose();

 private:
  InterAdsSaveModel& State();
};

}  // namespace game
