#pragma once
// The offer manager. So far its VIP pass flags (the save manager copies them
// into the save record at every save) and the two limited-offer clocks: the
// limited offer's ad removal and its showing window. The offers themselves,
// their remote configuration and the VIP passes come with the store.

#include <cstdint>

#include "engine/time/date_time.h"
#include "game/core/singleton_component.h"

namespace game {

class QAManager final : public SingletonComponent<QAManager> {
 public:
  /// The 3-day VIP pass is running.
  bool isVip3 = false;
  /// The 7-day VIP pass is running.
  bool isVip7 = false;
  /// The 30-day VIP pass is running.
  bool isVip30 = false;
  /// The limited offer's ad-removal period is running.
  bool isLimitedOfferNoAds = false;
  /// Hours a limited-offer window stays open (limited-offer configuration).
  std::int32_t limitedOfferShowTime = 0;
  /// Hours from one window's opening to the earliest next one (limited-offer configuration).
  std::int32_t limitedOfferShowCappingInHour = 0;
  /// Seconds left in the current limited-offer window; 0 or less: no window.
  std::int32_t timeLeftLimitedOffer = 0;
  /// Earliest next showing of the limited-offer popup.
  engine::DateTime nextLimitedOfferTrigger;
  /// The adaptive banner's height in interface units, once measured; buttons are lifted above it.
  float bannerHeight = 0;

  /// Whether any VIP pass is running.
  bool IsVipAvailable() const { return isVip3 || isVip7 || isVip30; }
  /// Measures the adaptive banner's height.
  void CheckBannerHeight();
  /// Recomputes the ad-removal period from the saved end and restarts its countdown.
  void SetupLimitedOfferNoAds();
  /// Recomputes the window from the saved next opening and restarts its countdown.
  void SetupShowLimitedOffer();

 private:
  engine::DateTime Now();
  engine::Routine CountLimitedOfferNoAds(std::int32_t seconds);
  engine::Routine CountLimitedOfferWindow();

  engine::RoutineHandle noAdsCountdown_;
  engine::RoutineHandle windowCountdown_;
};

}  // namespace game
