/*
 * Keeps the clocks and switches for the VIP passes, the limited offer and the rating prompt. Start
 * launches three readers that wait for remote configuration and internet time, overlay the
 * built-in defaults, and then set up timers from the end times in SaveData. The timers tick in
 * memory once a second and, on running out, clear their flags and recheck the banner. Passes are
 * handled by tier 0-2 through one Tier view of the separate fields. The claim and offer methods
 * work on the live save, and most answer with a harmless default while there is none.
 */
#include "game/store/qa_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/shared_waits.h"
#include "game/level/remote_config_reader.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_home_2.h"
#include "platform/ads/ads.h"

namespace game {
namespace {

// Doubles on purpose: a day number times 86400 passes the 32-bit limit from day 24856 on.
constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerDay = 86400;
// Marketing builds space both popups by this many minutes.
constexpr std::int32_t kMarketingCapping = 3;

void UpdateVipIcon() {
  if (GameManager::Exists()) GameManager::instance->UpdateIconVip();
}

// Clamped: a never-set saved time (0, that is 1899) lies further back than 32 bits of seconds reach.
std::int32_t WholeSecondsFrom(engine::DateTime now, engine::DateTime end) {
  constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr double kMost = std::numeric_limits<std::int32_t>::max();
  // The cast drops the fraction towards zero: 59.9 s gives 59, and an end 0.4 s in the past gives
  // 0, which SetupTimeVip still takes as running.
  return static_cast<std::int32_t>(std::clamp((end - now).TotalSeconds(), kLeast, kMost));
}

// Derives a whole row from four numbers. Pass(1000, 1.2f, 100, 3) gives 3 of each booster, 180 for
// timeUnlimitedLive and a totalGold of 1000 + 100 * 3 = 1300.
VipPassData Pass(std::int32_t gold, float bonus, std::int32_t dailyGold, std::int32_t days) {
  VipPassData pass;
  pass.purchaseGold = gold;
  pass.purchaseKey = pass.purchaseHammer = pass.purchaseUndo = pass.purchaseUnscrew = days;
  pass.timeUnlimitedLive = 60 * days;
  pass.timeRemoveAds = days;
  pass.timeBonus = bonus;
  pass.dailyGold = dailyGold;
  pass.totalGold = gold + dailyGold * days;
  return pass;
}

LimitedOfferData Bundle(std::int32_t gold, std::int32_t boosters, std::int32_t hours) {
  LimitedOfferData bundle;
  bundle.purchaseGold = gold;
  bundle.purchaseKey = bundle.purchaseHammer = bundle.purchaseUndo = bundle.purchaseUnscrew = boosters;
  bundle.timeUnlimitedLive = 60 * boosters;
  // Filled with hours here, while Pass fills the field of the same name with days; don't share
  // code that reads the two.
  bundle.timeRemoveAds = hours;
  return bundle;
}

// Reads a remote record into `current` when its text reads and `accept` takes it.
template <class Record, class Accept>
void ReadRemote(engine::Context& ctx, const char* key, const char* what, Record& current, Accept accept) {
  const std::string text = RemoteConfigText(ctx, key);
  if (text.empty()) {
    engine::log::Info("QA: Cannot get {} Remote Config", what);
    return;
  }
  // Parsed into a separate record, so text that fails halfway leaves the values in use untouched.
  Record parsed;
  if (!engine::ReadRecordJson(text, parsed)) {
    engine::log::Warning("QA: Cannot convert {} Remote Config", what);
    return;
  }
  if (accept(parsed)) current = std::move(parsed);
}

// Both waits matter: the first so that remote rows can be read, the second so that saved end times
// are measured against internet time and not just the device clock.
engine::Routine WaitConfigAndTime() {
  co_await WaitRemoteConfigDone();
  co_await engine::WaitUntil{[] { return GameManager::Exists() && GameManager::instance->InternetTimeKnown(); }};
}

}  // namespace

// One pass tier's fields, so the three tiers share one timer.
struct QAManager::Tier {
  // References for the manager's own fields, but member pointers for the saved ones, so each use
  // applies them to the save it has just fetched.
  bool& active;
  std::int32_t& secondsLeft;
  double SaveData::*end;
  std::int32_t SaveData::*rewardRemain;
  std::int32_t SaveData::*startRewardDay;
};

QAManager::Tier QAManager::TierOf(std::int32_t tier) {
  switch (tier) {
    case 0: return {isVip3, timeEndVip3, &SaveData::timeEndRemoveAdsVip3, &SaveData::vip3RewardRemain,
                    &SaveData::vip3StartRewardDay};
    case 1: return {isVip7, timeEndVip7, &SaveData::timeEndRemoveAdsVip7, &SaveData::vip7RewardRemain,
                    &SaveData::vip7StartRewardDay};
    default: return {isVip30, timeEndVip30, &SaveData::timeEndRemoveAdsVip30, &SaveData::vip30RewardRemain,
                     &SaveData::vip30StartRewardDay};
  }
}

// The scene's defaults, standing until remote values arrive.
QAManager::QAManager() {
  vipPassDatas.vipPackOpenBtnLevel = 20;
  vipPassDatas.vipPackTriggerCapping = 60;
  vipPassDatas.allVipPassData = {Pass(1000, 1.2f, 100, 3), Pass(2500, 1.3f, 150, 7), Pass(8000, 1.5f, 200, 30)};
  limitedOfferDatas.limitedOfferOpenLevel = 30;
  limitedOfferDatas.limitedOfferTriggerCapping = 30;
  limitedOfferDatas.limitedOfferShowTime = 24;
  limitedOfferDatas.limitedOfferShowCappingInHour = 72;
  limitedOfferDatas.allLimitedOfferData = {Bundle(1000, 2, 24), Bundle(2500, 4, 48), Bundle(5000, 8, 72)};
  rateConfigData.allowRate = true;
  rateConfigData.rateOpenLevel = 15;
}

engine::DateTime QAManager::Now() {
  return GameManager::Exists() ? GameManager::instance->GetTimeLocal() : engine::DateTime::Now(context().wallClock());
}

VipType QAManager::VipState() const {
  // Several passes can run at once; the longest one wins.
  return isVip30 ? VipType::VIP30 : isVip7 ? VipType::VIP7 : isVip3 ? VipType::VIP3 : VipType::NONE;
}

void QAManager::WriteVipFlags(SaveData& data) const {
  data.isVip30 = isVip30;
  data.isVip3 = isVip3;
  data.isVip7 = isVip7;
}

// The game's canvases draw one unit a screen pixel, so the network's pixels need no scaling.
void QAManager::CheckBannerHeight() {
  const platform::Ads* network = context().GetSubsystem<platform::Ads>();
  bannerHeight = network ? network->BannerHeight() : 0;
}

void QAManager::Start() {
  isVipReady = false;
  StartRoutine(ReadVipConfig());
  StartRoutine(ReadLimitedOfferConfig());
  StartRoutine(ReadRateConfig());
}

// ---- Remote readers ----

engine::Routine QAManager::ReadVipConfig() {
  co_await WaitConfigAndTime();
  ReadRemote(context(), "vip_config", "Vip Pass", vipPassDatas,
             [](const VipPassConfigData& read) { return !read.allVipPassData.empty(); });
  // After the remote read, so that the marketing value overrides whatever was delivered.
  if (GameConfig::isMkt) vipPassDatas.vipPackTriggerCapping = kMarketingCapping;
  // Zeroed before the three setups, each of which writes its tier + 1 if its pass runs. Their
  // rising order makes the longest pass win: with the 3-day and 30-day passes running the result
  // is 3.
  shopVipOrder = 0;
  SetupTimeVip3();
  SetupTimeVip7();
  SetupTimeVip30();
  lastTimeShowVip = Now();
  lastVipBuy = -1;
  // Set once the rows and timers stand, so code that waits for it finds finished values.
  isVipReady = true;
  if (AdsManager::IsNoAdsState()) {
    if (AdsManager* ads = AdsManager::Ins.get()) ads->HideBanner();
    if (FormHome_2* bar = HomeMenuBar()) bar->SetUpMenuBarNoAds();
  }
}

engine::Routine QAManager::ReadLimitedOfferConfig() {
  co_await WaitConfigAndTime();
  ReadRemote(context(), "limited_offer_config", "Limited Offer", limitedOfferDatas,
             [](const LimitedOfferConfigData& read) { return !read.allLimitedOfferData.empty(); });
  if (GameConfig::isMkt) limitedOfferDatas.limitedOfferTriggerCapping = kMarketingCapping;
  // A first run has 0 here. Both times move to ORIGINAL_TIME before the two setups below read
  // them.
  if (SaveData* data = DataManager::LiveData(); data && data->timeStartLimitedOffer == 0)
    data->timeStartLimitedOffer = data->timeEndLimitedOfferNoAds = GameConst::ORIGINAL_TIME.ToOADate();
  SetupLimitedOfferNoAds();
  SetupShowLimitedOffer();
  isLimitedOfferReady = true;
}

engine::Routine QAManager::ReadRateConfig() {
  co_await WaitConfigAndTime();
  ReadRemote(context(), "rate_config", "Rate", rateConfigData, [](const RateConfigData&) { return true; });
  if (GameConfig::isMkt) rateConfigData.allowRate = true;
}

// ---- VIP passes ----

void QAManager::SetupTimeVip(std::int32_t tier) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  Tier t = TierOf(tier);
  t.secondsLeft = WholeSecondsFrom(Now(), engine::DateTime::FromOADate(data->*t.end));
  // Exactly 0 still counts as running; CountPass ends it one tick later.
  if (t.secondsLeft < 0) {
    t.active = false;
    return;
  }
  t.active = true;
  shopVipOrder = tier + 1;
  // A pass set up again, say after an extension, would otherwise have two countdowns taking
  // seconds off the same counter.
  StopRoutine(passCountdowns_[tier]);
  passCountdowns_[tier] = StartRoutine(CountPass(tier));
}

// Ends one tick after the counter reaches 0.
engine::Routine QAManager::CountPass(std::int32_t tier) {
  UpdateVipIcon();
  for (;;) {
    Tier t = TierOf(tier);
    if (t.secondsLeft < 0) {
      // The flag and the counter are settled before the banner and icon are refreshed, so that
      // neither is worked out with the pass still on.
      t.active = false;
      t.secondsLeft = 0;
      CheckShowBanner();
      UpdateVipIcon();
      co_return;
    }
    co_await GetWFS(1);
    --TierOf(tier).secondsLeft;
  }
}

float QAManager::GetTimeVipExtra() const {
  const std::vector<VipPassData>& rows = vipPassDatas.allVipPassData;
  const std::int32_t best = isVip30 ? 2 : isVip7 ? 1 : isVip3 ? 0 : -1;
  // A multiplier of 1 leaves the level time as it is, both without a pass and when the
  // configuration has no row for that tier.
  if (best < 0 || static_cast<std::size_t>(best) >= rows.size()) return 1.0f;
  return rows[best].timeBonus;
}

void QAManager::CheckVipPassWin() {
  SaveData* data = DataManager::LiveData();
  // An exact match, so the notice is raised at the one level where the VIP button opens and not at
  // later ones.
  if (data && data->level == vipPassDatas.vipPackOpenBtnLevel) data->vipFirstNoti = true;
}

bool QAManager::IsNotiVipPass() {
  SaveData* data = DataManager::LiveData();
  if (!data) return false;
  // The first notice is used up by asking: this call clears it, and the next answer depends on
  // claimable days alone. Call it when the answer will be shown.
  if (data->vipFirstNoti) {
    data->vipFirstNoti = false;
    return true;
  }
  // Unclaimed days stay claimable after the pass time has ended.
  const std::int32_t today = GameConst::DaysSinceOriginal(Now());
  for (std::int32_t tier = 0; tier < 3; ++tier) {
    const Tier t = TierOf(tier);
    if (data->*t.rewardRemain > 0 && today >= data->*t.startRewardDay) return true;
  }
  return false;
}

std::string QAManager::GetTimeVipRewardRemainStr(std::int32_t tier) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return ConvertSecToTime(0);
  const engine::DateTime next = GameConst::ORIGINAL_TIME.AddSeconds(data->*TierOf(tier).startRewardDay * kSecondsPerDay);
  return ConvertSecToTime(WholeSecondsFrom(Now(), next));
}

std::int32_t QAManager::VipDaysToClaim(std::int32_t tier) {
  const SaveData* data = DataManager::LiveData();
  // Days count by internet time only: a device clock set forward or back claims nothing more.
  if (!data || !GameManager::Exists() || !GameManager::instance->InternetTimeKnown()) return 0;
  const Tier t = TierOf(tier);
  // Missed days add up. With start day 100 and today 102, 102 - 100 + 1 = 3 days are due; on day
  // 99 it is 0, and with 2 days remaining no more than 2 are paid. The max keeps the upper bound
  // from falling below 0, which std::clamp doesn't allow.
  const std::int32_t days = GameConst::DaysSinceOriginal(Now()) - data->*t.startRewardDay + 1;
  return std::clamp(days, 0, std::max(data->*t.rewardRemain, 0));
}

std::int32_t QAManager::ClaimVipDailyGold(std::int32_t tier, std::int32_t dailyGold) {
  SaveData* data = DataManager::LiveData();
  const std::int32_t days = VipDaysToClaim(tier);
  if (!data || days <= 0) return 0;
  const Tier t = TierOf(tier);
  const std::int32_t gold = days * dailyGold;
  GameManager::instance->ChangeGold(gold, "daily_vip_pass", "");
  // Tomorrow becomes the first unpaid day, so asking again today gives today - (today + 1) + 1 = 0
  // days.
  data->*t.startRewardDay = GameConst::DaysSinceOriginal(Now().AddDays(1));
  data->*t.rewardRemain -= days;
  lastVipBuy = -1;
  // The gold and the next claim day in one save: a crash neither pays twice nor loses the claim.
  if (DataManager::Exists()) DataManager::instance->SaveData();
  return gold;
}

// ---- Limited offer ----

void QAManager::SetupLimitedOfferNoAds() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t secondsLeft = WholeSecondsFrom(Now(), engine::DateTime::FromOADate(data->timeEndLimitedOfferNoAds));
  if (secondsLeft > 0) isLimitedOfferNoAds = true;
  StopRoutine(noAdsCountdown_);
  // Started even when the time is over: the loop is then skipped, and the routine clears the flag
  // and rechecks the banner, so both cases end on one path.
  noAdsCountdown_ = StartRoutine(CountLimitedOfferNoAds(secondsLeft));
}

engine::Routine QAManager::CountLimitedOfferNoAds(std::int32_t seconds) {
  for (std::int32_t left = seconds; left > 0; --left) co_await GetWFS(1);
  isLimitedOfferNoAds = false;
  CheckShowBanner();
}

void QAManager::SetupShowLimitedOffer() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const engine::DateTime now = Now();
  nextLimitedOfferTrigger = now;
  // timeStartLimitedOffer holds the earliest time of the next session, not the start of this one,
  // hence the subtraction. With the defaults a session opened now stores now + 72 h, and 24 - 72 =
  // -48 h brings the window's end back to now + 24 h.
  const double openHours = limitedOfferDatas.limitedOfferShowTime - limitedOfferDatas.limitedOfferShowCappingInHour;
  const engine::DateTime windowEnd =
      engine::DateTime::FromOADate(data->timeStartLimitedOffer).AddSeconds(openHours * kSecondsPerHour);
  timeLeftLimitedOffer = WholeSecondsFrom(now, windowEnd);
  StopRoutine(windowCountdown_);
  windowCountdown_ = StartRoutine(CountLimitedOfferWindow());
}

// A window closes with its bought flags reset; a start-up outside a window resets them at once.
engine::Routine QAManager::CountLimitedOfferWindow() {
  while (timeLeftLimitedOffer > 0) {
    co_await GetWFS(1);
    --timeLeftLimitedOffer;
  }
  if (SaveData* data = DataManager::LiveData()) {
    data->isLimited1 = data->isLimited2 = data->isLimited3 = false;
    data->allowShowLimited = false;
  }
}

void QAManager::SetupNextLimitedOfferSession() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // Uses up the mark set by CheckLimitedOfferWin, so another session needs another qualifying
  // level. The new start time is stored before SetupShowLimitedOffer, which computes the window
  // from it.
  data->canShowLimited = false;
  data->allowShowLimited = true;
  data->timeStartLimitedOffer = Now().AddSeconds(limitedOfferDatas.limitedOfferShowCappingInHour * kSecondsPerHour).ToOADate();
  SetupShowLimitedOffer();
}

void QAManager::CheckLimitedOfferWin() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t level = data->level;
  // Players with isIAPUser set qualify at level 10 and at multiples of 50, the others at 30, 80,
  // 130 and so on. A level that doesn't qualify leaves an earlier mark standing.
  const bool arms = data->isIAPUser ? level == 10 || level % 50 == 0 : level % 50 == 30;
  if (arms) data->canShowLimited = true;
}

void QAManager::CheckLimitedOfferNextSession() {
  const SaveData* data = DataManager::LiveData();
  // Leaving here keeps canShowLimited set, so a session held back now can still start at a later
  // check.
  if (!data || !data->canShowLimited || IsVipAvailable()) return;
  if (Now() > engine::DateTime::FromOADate(data->timeStartLimitedOffer)) SetupNextLimitedOfferSession();
}

bool QAManager::DidBuyAllLimitedOffer() const {
  const SaveData* data = DataManager::LiveData();
  return data && data->isLimited1 && data->isLimited2 && data->isLimited3;
}

bool QAManager::CanShowLimitedOffer() {
  const SaveData* data = DataManager::LiveData();
  const FirebaseManager* front = FirebaseManager::Ins.get();
  // The window's remaining time isn't tested here; allowShowLimited stands for it, as
  // CountLimitedOfferWindow clears that flag when the time is up.
  return data && front && front->is_remote_config_success && isLimitedOfferReady && data->allowShowLimited &&
         Now() > nextLimitedOfferTrigger && data->level >= limitedOfferDatas.limitedOfferOpenLevel &&
         !DidBuyAllLimitedOffer();
}

// ---- Gates ----

bool QAManager::CanCheckPopupRate() const {
  const SaveData* data = DataManager::LiveData();
  // True at one level only, the one before rateOpenLevel: with the default 15 that is level 14.
  return data && rateConfigData.rateOpenLevel == data->level + 1 && !data->isRate && rateConfigData.allowRate;
}

void QAManager::CheckShowBanner() {
  // One no-ads source running out doesn't bring the banner back while the no-ads state still
  // holds.
  if (AdsManager::IsNoAdsState()) return;
  if (AdsManager* ads = AdsManager::Ins.get()) ads->ShowBanner();
  if (FormHome_2* bar = HomeMenuBar()) bar->SetUpMenuBarHasAds();
}

// ---- Clock texts ----

std::string QAManager::ConvertSecToTime(std::int32_t sec) {
  const auto floorDiv = [](float a, float b) { return static_cast<std::int32_t>(std::floor(a / b)); };
  const std::int32_t days = floorDiv(static_cast<float>(sec), 86400.f);
  std::int32_t rest = sec - days * 86400;
  const std::int32_t hours = floorDiv(static_cast<float>(rest), 3600.f);
  rest -= hours * 3600;
  const std::int32_t minutes = floorDiv(static_cast<float>(rest), 60.f);
  const std::int32_t seconds = rest - minutes * 60;
  const std::string dayPart = days > 0 ? fmt::format("{}:", days) : std::string();
  return fmt::format("{}{:02}:{:02}:{:02}", dayPart, hours, minutes, seconds);
}

std::string QAManager::ConvertMinToTime(std::int32_t min) {
  // Whole hours only from 60 up: 59 gives "59m" and 150 gives "2h".
  return min < 60 ? fmt::format("{}m", min) : fmt::format("{}h", min / 60);
}

}  // namespace game
