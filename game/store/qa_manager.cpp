#include "game/store/qa_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/context.h"
#include "game/core/cache.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

constexpr double kSecondsPerHour = 3600;
// The adaptive banner of a phone narrower than 400 units is 50 units high.
constexpr float kPhoneBannerHeight = 50;

// Clamped: a never-set saved time (0, that is 1899) lies further back than 32 bits of seconds reach.
std::int32_t WholeSecondsFrom(engine::DateTime now, engine::DateTime end) {
  constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr double kMost = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp((end - now).TotalSeconds(), kLeast, kMost));
}

}  // namespace

engine::DateTime QAManager::Now() {
  return GameManager::Exists() ? GameManager::instance->GetTimeLocal() : engine::DateTime::Now(context().wallClock());
}

void QAManager::CheckBannerHeight() { bannerHeight = kPhoneBannerHeight; }

void QAManager::SetupLimitedOfferNoAds() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t secondsLeft = WholeSecondsFrom(Now(), engine::DateTime::FromOADate(data->timeEndLimitedOfferNoAds));
  if (secondsLeft > 0) isLimitedOfferNoAds = true;
  StopRoutine(noAdsCountdown_);
  noAdsCountdown_ = StartRoutine(CountLimitedOfferNoAds(secondsLeft));
}

// The banner comes back with the ad front.
engine::Routine QAManager::CountLimitedOfferNoAds(std::int32_t seconds) {
  for (std::int32_t left = seconds; left > 0; --left) co_await Cache::GetWFS(1);
  isLimitedOfferNoAds = false;
}

void QAManager::SetupShowLimitedOffer() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const engine::DateTime now = Now();
  nextLimitedOfferTrigger = now;
  const engine::DateTime windowEnd = engine::DateTime::FromOADate(data->timeStartLimitedOffer)
                                         .AddSeconds((limitedOfferShowTime - limitedOfferShowCappingInHour) * kSecondsPerHour);
  timeLeftLimitedOffer = WholeSecondsFrom(now, windowEnd);
  StopRoutine(windowCountdown_);
  windowCountdown_ = StartRoutine(CountLimitedOfferWindow());
}

// A window closes with its bought flags reset; a start-up outside a window resets them at once.
engine::Routine QAManager::CountLimitedOfferWindow() {
  while (timeLeftLimitedOffer > 0) {
    co_await Cache::GetWFS(1);
    --timeLeftLimitedOffer;
  }
  if (SaveData* data = DataManager::LiveData()) {
    data->isLimited1 = data->isLimited2 = data->isLimited3 = false;
    data->allowShowLimited = false;
  }
}

}  // namespace game
