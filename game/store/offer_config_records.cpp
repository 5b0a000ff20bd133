/*
 * Binds the remote offer settings to their JSON keys, one VisitFields per record. The config
 * records hold lists of rows, and those rows are records that visit their own fields in turn. The
 * quoted names are the contract with the remote configuration, so a member may be renamed but its
 * key may not.
 */
#include "game/store/offer_config_records.h"

namespace game {

void OfferGrantData::VisitFields(engine::FieldVisitor& v) {
  v.Field("purchaseGold", purchaseGold);
  v.Field("purchaseKey", purchaseKey);
  v.Field("purchaseHammer", purchaseHammer);
  v.Field("purchaseUndo", purchaseUndo);
  v.Field("purchaseUnscrew", purchaseUnscrew);
  v.Field("timeUnlimitedLive", timeUnlimitedLive);
  v.Field("timeRemoveAds", timeRemoveAds);
}

// The base call comes first and adds the grant's keys beside the pass's own, so a pass row is one
// flat object; without it the gold and boosts would keep their defaults of 0.
void VipPassData::VisitFields(engine::FieldVisitor& v) {
  OfferGrantData::VisitFields(v);
  v.Field("timeBonus", timeBonus);
  v.Field("dailyGold", dailyGold);
  v.Field("totalGold", totalGold);
}

void VipPassConfigData::VisitFields(engine::FieldVisitor& v) {
  v.Field("vipPackOpenBtnLevel", vipPackOpenBtnLevel);
  v.Field("vipPackOpenTriggerLevel", vipPackOpenTriggerLevel);
  v.Field("vipPackTriggerCapping", vipPackTriggerCapping);
  v.Field("allVipPassData", allVipPassData);
}

// Bundle rows are plain OfferGrantData, so pass keys such as timeBonus have no effect in them.
void LimitedOfferConfigData::VisitFields(engine::FieldVisitor& v) {
  v.Field("limitedOfferOpenLevel", limitedOfferOpenLevel);
  v.Field("limitedOfferTriggerCapping", limitedOfferTriggerCapping);
  v.Field("limitedOfferShowTime", limitedOfferShowTime);
  v.Field("limitedOfferShowCappingInHour", limitedOfferShowCappingInHour);
  v.Field("allLimitedOfferData", allLimitedOfferData);
}

void RateConfigData::VisitFields(engine::FieldVisitor& v) {
  v.Field("allowRate", allowRate);
  v.Field("rateOpenLevel", rateOpenLevel);
}

}  // namespace game
