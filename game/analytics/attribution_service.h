#pragma once
// What the game hands the attribution SDK outside its start-up, and
// Attribution(), which always takes it: the live AppsFlyerManualObject, or a
// silent service when none runs (tests, and before start-up), so no caller
// checks for one. The attribution events themselves go through
// AppsflyerEventRegister.

#include <string>

namespace platform {
struct AdRevenueReport;
}

namespace game {

class AttributionService {
 public:
  /// Reports one paid ad impression.
  virtual void LogAdRevenue(platform::AdRevenueReport report) = 0;
  /// Ties this install to the game server's player id.
  virtual void SetCustomerUserId(std::string id) = 0;
  /// The id the SDK gives this install; empty when there is none.
  virtual std::string AttributionId() const = 0;

 protected:
  ~AttributionService() = default;
};

/// The live AppsFlyerManualObject, or a silent service that keeps no state.
AttributionService& Attribution();

}  // namespace game
