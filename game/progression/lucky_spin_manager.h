#pragma once
// When the lucky spin may also be turned for a rewarded ad: the remote rule
// ("spin_config"), the time of the last ad spin ("time_spin_ads"), and the
// countdown that tells Home when the wait is over. The wheels' odds in force
// come with the same remote text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "engine/util/event.h"
#include "game/core/singleton_component.h"
#include "game/progression/spin_wheel.h"

namespace game {

/// The ad-spin rule.
struct LuckySpinConfig final : engine::Record {
  /// 0: no ad spin at all.
  std::int32_t status = 0;
  /// The 1-based level from which the ad spin is offered.
  std::int32_t level = 0;
  /// Seconds between two ad spins, when not one a day.
  std::int32_t timeAds = 0;
  /// 1: one ad spin per calendar day; otherwise the `timeAds` cooldown.
  std::int32_t dailySpin = 0;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("status", status);
    v.Field("level", level);
    v.Field("timeAds", timeAds);
    v.Field("dailySpin", dailySpin);
  }
};

/// The root of "spin_config": the rules (the first is used) and, when given, the two wheels' odds.
struct ListLuckySpinConfig final : engine::Record {
  std::vector<LuckySpinConfig> luckySpinConfigs;
  std::vector<SpinOddsRow> luckySpinOdds;
  std::vector<SpinOddsRow> superSpinOdds;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("luckySpinConfigs", luckySpinConfigs);
    v.Field("luckySpinOdds", luckySpinOdds);
    v.Field("superSpinOdds", superSpinOdds);
  }
};

class LuckySpinManager final : public SingletonComponent<LuckySpinManager> {
 public:
  static constexpr const char* kConfigKey = "spin_config";
  static constexpr const char* kTimeSpinAdsKey = "time_spin_ads";

  /// The rule used when the text in force cannot be read: on from level 5, once a day.
  static LuckySpinConfig FallbackRule();

  /// The default text used while the remote value is empty (setting): the ad spin from level 5, once a day.
  std::string configDefault = R"({"luckySpinConfigs":[{"status":1,"level":5,"timeAds":28800,"dailySpin":1}]})";
  /// The last ad spin's time as stored; empty when none.
  std::string lastTimeSpinAds;
  /// Seconds until the next ad spin; 0 when none is pending.
  std::int32_t timeRemainAds = 0;
  /// The wheels in force.
  SpinWheel luckyWheel = LocalLuckyWheel();
  SpinWheel superWheel = LocalSuperWheel();

  /// Raised when an ad spin may have become available (its wait ended, or a free spin reset it): Home redraws.
  engine::Event<> OnAdSpinStateChanged;

  /// The rule in force; none until remote configuration is read, or when it has no rule.
  const std::optional<LuckySpinConfig>& GetLuckySpinConfig() const { return luckySpinConfig; }
  /// Takes a configuration text: its first rule and its odds, the fallback rule when it does not read.
  void ApplyConfigText(const std::string& text);
  /// Whether an ad spin may be taken now; sets timeRemainAds and starts or stops the countdown.
  bool CanSpinAds();
  /// Records an ad spin now, stored with the save record in one write.
  void SpinAds();
  /// Makes the ad spin available at once (a free spin was used), stored with the save record in one write.
  void ResetSpinAds();

  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine IEStart();
  engine::Routine IECounterTimeRemainAds();
  void RestartCountdown();
  void StopCountdown();
  /// Stores the last ad spin's time; the save record's write carries it.
  void StoreLastTime(engine::DateTime time);
  std::int32_t SecondsUntilNextDay() const;

  std::optional<LuckySpinConfig> luckySpinConfig;
  engine::RoutineHandle _IECounterTimeAds;
};

}  // namespace game
