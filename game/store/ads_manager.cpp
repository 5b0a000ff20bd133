#include "game/store/ads_manager.h"

#include "engine/core/context.h"
#include "platform/ads/ads.h"

namespace game {

void AdsManager::ShowBanner() {
  if (auto* ads = context().GetSubsystem<platform::Ads>()) ads->Show(platform::AdFormat::Banner);
}

void AdsManager::HideBanner() {
  if (auto* ads = context().GetSubsystem<platform::Ads>()) ads->Hide(platform::AdFormat::Banner);
}

}  // namespace game
