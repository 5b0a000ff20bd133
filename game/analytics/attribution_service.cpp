/*
 * Routes attribution calls to the live AppsFlyerManualObject, or else to one shared object that
 * ignores them, choosing afresh on every Attribution() call, so a reference kept by a caller can
 * go stale.
 */
#include "game/analytics/attribution_service.h"

#include "game/analytics/appsflyer_manual_object.h"
#include "platform/attribution/attribution.h"

namespace game {
namespace {

class SilentAttribution final : public AttributionService {
 public:
  void LogAdRevenue(platform::AdRevenueReport) override {}
  void SetCustomerUserId(std::string) override {}
  std::string AttributionId() const override { return {}; }
};

}  // namespace

AttributionService& Attribution() {
  static SilentAttribution silent;
  if (AppsFlyerManualObject* live = AppsFlyerManualObject::instance.get()) return *live;
  return silent;
}

}  // namespace game
