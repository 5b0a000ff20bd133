#pragma once
// The wood pass: the level's wood counters, the season clock (a season is a
// calendar month of trusted time), the tier table, tier claims, the
// season end with its bank and unclaimed rewards, and the reset.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/date_time.h"
#include "engine/util/event.h"
#include "game/progression/pass/pass_data.h"

namespace game {

/// What one tier claim gave: nothing when it could not be claimed.
struct PassClaim {
  bool claimed = false;
  /// The tier's list as claimed (empty for the pass side of tier 0, which raises the lives cap instead).
  std::vector<RewardPassData> rewards;
  /// Gold granted, for the home counter.
  std::int32_t gold = 0;
  /// The list holds a spin: the wheel opens.
  bool opensSpin = false;
};

/// What a season end paid.
struct PassSeasonEnd {
  bool ended = false;
  /// The bank's gold (pass owners at the last tier).
  std::int32_t bank = 0;
  /// Amounts of the unclaimed rewards granted, by kind (seconds for the timed kinds).
  std::array<std::int32_t, kRewardPassKinds> unclaimed{};
};

class MasterPassManager final : public engine::Component {
 public:
  static inline engine::Ref<MasterPassManager> ins;
  /// The pass side of tier 0 raises the lives cap to this and adds these lives.
  static constexpr std::int32_t kPassMaxLive = 8;
  static constexpr std::int32_t kPassExtraLives = 3;
  /// Where the tiers' rewards are booked.
  static constexpr const char* kRewardPlace = "master_pass";
  /// The tiers 0 to 30: the shipped table, with the remote one's accepted fields over it.
  PassTable passDatas = DefaultPassDatas();
  /// Wood collected for the pass in the current level.
  std::int32_t woodClaimForPass = 0;
  /// The part of it collected on the second step.
  std::int32_t woodClaimForPass_step2 = 0;
  /// Seconds until 00:00 of the first day of the next month.
  std::int32_t timeLeft = 0;
  /// Trusted time at the last clock calculation or season check.
  engine::DateTime timeNow;

  /// The pass screen redraws (SetupPassAgain).
  engine::Event<> OnSetupPassAgain;
  /// A new season started: Home empties its pass bar and checks the pass again.
  engine::Event<> OnPassReset;
  /// The season clock reached 0: Home checks for the new month.
  engine::Event<> OnSeasonClockEnded;

  /// Recomputes the season's seconds left from trusted time and restarts its countdown.
  void CalculateTimeLeft();
  /// Starts the new season: clock, frame, lives, flags, claims and woods; saved.
  void ResetPasss();
  /// Asks the pass screen to redraw.
  void SetupPassAgain() { OnSetupPassAgain.Invoke(); }
  /// The season reset's lives: the cap back to the least (the VIP tier's extra lives end), lives above it cut to
  /// it with their refill stopped; fewer lives keep refilling.
  void ResetPassLives();

  /// Claims a tier's free or pass reward: the flag and the grants go into the record in one save, so a second
  /// press or a kill never pays twice nor loses the claim.
  PassClaim ClaimTier(std::int32_t tier, bool vip);
  /// Adds `woods` to the stored woods and passes the tiers they reach; returns the tiers passed.
  std::int32_t AddWoods(std::int32_t woods);

  /// Before the pass shows: the season follows the calendar month of trusted time.
  void FollowSeasonWhileLocked();
  /// On trusted time only: a later month than the stored season ends it (stored, marked waiting and saved at once).
  /// True while a season end waits.
  bool CheckSeasonEnd();
  /// Pays a waiting season end once (bank, then unclaimed rewards) and starts the new season, all in one save.
  PassSeasonEnd PaySeasonEnd();

  void Awake() override { ins = this; }
  void Start() override;

 private:
  engine::Routine ie_demGiay();
  engine::Routine ReadRemoteTable();
  /// Trusted now; none while internet time is unknown.
  bool TrustedNow(engine::DateTime& now);
  void Save();

  engine::RoutineHandle countdown_;
};

}  // namespace game
