#pragma once
// The interstitial rule: a start delay after launch, a least time since the
// last full-screen ad, a level threshold for wins and for losses, and a count
// of losses that lifts the time limit. Its timer and loss counter are kept
// under "ads_inter_save" and written at every change.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// The remote rule; a key missing from the remote text reads as 0 or false.
struct InterConfigModel : engine::Record {
  bool active = false;
  bool loseActive = false;
  std::int32_t levelLose = 0;
  std::int32_t timeLose = 0;  // seconds
  std::int32_t counterLose = 0;
  bool winActive = false;
  std::int32_t levelWin = 0;
  std::int32_t timeWin = 0;    // seconds
  std::int32_t startTime = 0;  // seconds of game time after launch
  std::int32_t timeReward = 0;
  void VisitFields(engine::FieldVisitor& v) override;
  /// The rule in force until a remote one arrives.
  static InterConfigModel Defaults();
};

/// "ads_inter_config": only the first entry is used.
struct ListInterConfigModel : engine::Record {
  std::vector<InterConfigModel> adsConfig;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The rule's persisted state.
struct InterAdsSaveModel : engine::Record {
  /// Losses counted since the last full-screen ad.
  std::int32_t numbLose = 0;
  /// The last full-screen ad (or launch), whole seconds since 1970-01-01 of the device's local clock.
  std::int32_t timeShowInter = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

class AdsInterManager final : public SingletonComponent<AdsInterManager> {
 public:
  /// The preference key of the stored state.
  static constexpr const char* kSaveKey = "ads_inter_save";
  static constexpr const char* kRemoteKey = "ads_inter_config";

  /// The rule in force.
  InterConfigModel interConfigModel = InterConfigModel::Defaults();
  /// The state in force; read from the store on first use.
  std::optional<InterAdsSaveModel> interAdsSaveModel;

  /// Whether an interstitial may show after a win or after a loss.
  bool CheckCanShowAds(bool isWin);
  /// Whether loading an interstitial is worth it at the current level.
  bool CheckCanLoadInterAdsAds() const;
  /// A full-screen ad shows or closes: the timer starts again and the losses are cleared.
  void ResetAdsInterCondition(bool isreward);
  /// A level was won: the loss counter goes back to 0 and is stored.
  void ResetNumbLose();
  /// A level was lost or left.
  void CounterLose();
  /// Loads the stored state, or a fresh one.
  void GetData();
  /// Stores the state and flushes.
  void SaveData();

  void Start() override;

 private:
  engine::Routine StartUp();
  InterAdsSaveModel& State();
  std::int32_t NowSeconds() const;
};

}  // namespace game
