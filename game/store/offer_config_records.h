#pragma once
// The remote offer settings: the three VIP passes, the three limited-offer
// bundles with their schedule, and the rating popup's gate.

#include <cstdint>
#include <vector>

#include "engine/records/record.h"

namespace game {

/// What taking a pass or a bundle grants.
struct OfferGrantData : engine::Record {
  std::int32_t purchaseGold = 0;
  std::int32_t purchaseKey = 0;
  std::int32_t purchaseHammer = 0;
  std::int32_t purchaseUndo = 0;
  std::int32_t purchaseUnscrew = 0;
  std::int32_t timeUnlimitedLive = 0;  // minutes
  std::int32_t timeRemoveAds = 0;      // days for a pass, hours for a bundle; shown only
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One VIP pass tier: its grant, then what it gives while it runs.
struct VipPassData : OfferGrantData {
  float timeBonus = 0;                 // level-time multiplier while it is the best running pass
  std::int32_t dailyGold = 0;
  std::int32_t totalGold = 0;  // shown only
  void VisitFields(engine::FieldVisitor& v) override;
};

/// "vip_config": rows 0, 1, 2 are the 3-, 7- and 30-day passes.
struct VipPassConfigData : engine::Record {
  std::int32_t vipPackOpenBtnLevel = 0;
  std::int32_t vipPackOpenTriggerLevel = 0;
  std::int32_t vipPackTriggerCapping = 0;  // minutes between two home VIP popups
  std::vector<VipPassData> allVipPassData;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One limited-offer bundle.
using LimitedOfferData = OfferGrantData;

/// "limited_offer_config": rows 0, 1, 2 are bundles 1, 2, 3.
struct LimitedOfferConfigData : engine::Record {
  std::int32_t limitedOfferOpenLevel = 0;
  std::int32_t limitedOfferTriggerCapping = 0;     // minutes between showings in a window
  std::int32_t limitedOfferShowTime = 0;           // hours a window stays open
  std::int32_t limitedOfferShowCappingInHour = 0;  // hours from one opening to the next
  std::vector<LimitedOfferData> allLimitedOfferData;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// "rate_config".
struct RateConfigData : engine::Record {
  bool allowRate = false;
  std::int32_t rateOpenLevel = 0;  // 1-based level at whose start the rating popup opens
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
