#pragma once
// The offer configuration: the three VIP passes with their live countdowns
// and daily gold, the limited-offer schedule (armed by wins, windows, spacing,
// the bought bundles) and its ad-removal period, and the rating and banner
// gates. Its remote records replace the scene's defaults once configuration is
// done and internet time is known.

#include <array>
#include <cstdint>
#include <string>

#include "engine/time/date_time.h"
#include "game/core/singleton_component.h"
#include "game/core/vip_type.h"
#include "game/store/offer_config_records.h"

namespace game {

struct SaveData;

class QAManager final : public SingletonComponent<QAManager> {
 public:
  QAManager();

  VipPassConfigData vipPassDatas;
  bool isVip3 = false;
  bool isVip7 = false;
  bool isVip30 = false;
  /// Seconds left of each pass; 0 when ended.
  std::int32_t timeEndVip3 = 0;
  std::int32_t timeEndVip7 = 0;
  std::int32_t timeEndVip30 = 0;
  /// Earliest next home VIP popup.
  engine::DateTime lastTimeShowVip;
  /// Next tier of the home VIP rotation; starts after the best running pass.
  std::int32_t shopVipOrder = 0;
  /// Tier taken last, -1 for none.
  std::int32_t lastVipBuy = -1;
  bool isVipReady = false;
  /// Set at every level start; the home VIP popup runs only then.
  bool allowVipPop = false;
  LimitedOfferConfigData limitedOfferDatas;
  bool isLimitedOfferReady = false;
  /// The limited offer's ad-removal period is running.
  bool isLimitedOfferNoAds = false;
  /// Seconds left in the current limited-offer window; 0 or less: no window.
  std::int32_t timeLeftLimitedOffer = 0;
  /// Earliest next showing of the limited-offer popup.
  engine::DateTime nextLimitedOfferTrigger;
  /// Interface units the banner covers at the bottom, once measured (0 while none shows); bars are lifted above it.
  float bannerHeight = 0;
  RateConfigData rateConfigData;

  /// Any VIP pass is running: the no-ads gate of every ad path.
  bool IsVipAvailable() const { return isVip3 || isVip7 || isVip30; }
  /// The running pass the badges show: the longest one.
  VipType VipState() const;
  /// Copies which passes run into the record (before every save).
  void WriteVipFlags(SaveData& data) const;
  /// Measures the banner on screen.
  void CheckBannerHeight();
  /// (Re)computes one pass from the save record and runs its countdown.
  void SetupTimeVip3() { SetupTimeVip(0); }
  void SetupTimeVip7() { SetupTimeVip(1); }
  void SetupTimeVip30() { SetupTimeVip(2); }
  /// The level-time multiplier of the best running pass; 1 with none.
  float GetTimeVipExtra() const;
  /// A level starts: the home VIP popup may run again.
  void AllowVipTrigger() { allowVipPop = true; }
  /// A win: the one-time VIP notice when the next level is the VIP level.
  void CheckVipPassWin();
  /// A VIP notice is due; consumes the one-time notice.
  bool IsNotiVipPass();
  /// Time until a tier's next claim day.
  std::string GetTimeVipRewardRemainStr(std::int32_t tier);
  /// Days of a tier's daily gold claimable now: missed days add up, never beyond the claims left; 0 without
  /// internet time.
  std::int32_t VipDaysToClaim(std::int32_t tier);
  /// Pays a tier's claimable days at `dailyGold` each, moves its next claim to tomorrow and saves; the gold paid.
  std::int32_t ClaimVipDailyGold(std::int32_t tier, std::int32_t dailyGold);
  std::string GetTimeVip3Str() const { return ConvertSecToTime(timeEndVip3); }
  std::string GetTimeVip7Str() const { return ConvertSecToTime(timeEndVip7); }
  std::string GetTimeVip30Str() const { return ConvertSecToTime(timeEndVip30); }

  /// Recomputes the ad-removal period from the saved end and restarts its countdown.
  void SetupLimitedOfferNoAds();
  /// Recomputes the window from the saved next opening and restarts its countdown.
  void SetupShowLimitedOffer();
  /// Opens a window.
  void SetupNextLimitedOfferSession();
  /// A win arms the next window by the next level's index.
  void CheckLimitedOfferWin();
  /// Home: opens a window when armed, no pass runs and the spacing is over.
  void CheckLimitedOfferNextSession();
  bool DidBuyAllLimitedOffer() const;
  /// The limited-offer popup may show now.
  bool CanShowLimitedOffer();

  /// The rating popup is due at this step's set-up.
  bool CanCheckPopupRate() const;
  /// Shows the banner unless ads are removed.
  void CheckShowBanner();

  /// "1:03:03:09", "01:01:09".
  static std::string ConvertSecToTime(std::int32_t sec);
  /// "45m", "1h".
  static std::string ConvertMinToTime(std::int32_t min);

  void Start() override;

 private:
  struct Tier;
  Tier TierOf(std::int32_t tier);
  void SetupTimeVip(std::int32_t tier);
  engine::Routine CountPass(std::int32_t tier);
  engine::Routine ReadVipConfig();
  engine::Routine ReadLimitedOfferConfig();
  engine::Routine ReadRateConfig();
  engine::DateTime Now();
  engine::Routine CountLimitedOfferNoAds(std::int32_t seconds);
  engine::Routine CountLimitedOfferWindow();

  std::array<engine::RoutineHandle, 3> passCountdowns_;
  engine::RoutineHandle noAdsCountdown_;
  engine::RoutineHandle windowCountdown_;
};

}  // namespace game
