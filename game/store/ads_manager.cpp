#include "game/store/ads_manager.h"

#include "engine/core/context.h"
#include "game/core/data_manager.h"
#include "game/store/qa_manager.h"
#include "platform/ads/ads.h"

namespace game {
namespace {

bool BannerForbidden() {
  const SaveData* data = DataManager::LiveData();
  const QAManager* offers = QAManager::instance.get();
  return (data && data->isNoAds) || (offers && (offers->IsVipAvailable() || offers->isLimitedOfferNoAds));
}

}  // namespace

void AdsManager::ShowBanner() {
  platform::Ads* ads = context().GetSubsystem<platform::Ads>();
  if (!ads || BannerForbidden()) return;
  if (ads->IsReady(platform::AdFormat::Banner)) {
    ads->Show(platform::AdFormat::Banner);
    return;
  }
  ShowBannerWhenLoaded();
  ads->Load(platform::AdFormat::Banner);
}

void AdsManager::ShowBannerWhenLoaded() {
  if (waitingForBanner_) return;
  waitingForBanner_ = true;
  context().GetSubsystem<platform::Ads>()->loaded.Set(this, [this](platform::AdFormat format) {
    if (format != platform::AdFormat::Banner || !waitingForBanner_) return;
    waitingForBanner_ = false;
    if (!BannerForbidden()) context().GetSubsystem<platform::Ads>()->Show(platform::AdFormat::Banner);
  });
}

}  // namespace game
