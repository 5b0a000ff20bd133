#include "platform/attribution/attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"

namespace platform {

Attribution::Attribution(engine::Context& context, AttributionDef def)
    : Subsystem(context), def_(std::move(def)), file_(def_.logFile) {}

void Attribution::Start(bool wantConversionData) {
  started_ = true;
  file_.Append(nlohmann::ordered_json{{"start", true}}.dump());
  if (!wantConversionData) return;
  calls_.At(context().time.unscaledTime, [this, data = conversion_, error = conversionError_] {
    if (data) conversionDataSuccess.Invoke(*data);
    else conversionDataFail.Invoke(error);
  });
}

void Attribution::SetCustomerUserId(std::string id) {
  file_.Append(nlohmann::ordered_json{{"customer_user_id", id}}.dump());
  customerUserId_ = std::move(id);
}

void Attribution::SendEvent(std::string name, std::map<std::string, std::string> values) {
  file_.Append(nlohmann::ordered_json{{"event", name}, {"values", values}}.dump());
  events_.push_back({std::move(name), std::move(values)});
}

void Attribution::LogAdRevenue(AdRevenueReport report) {
  file_.Append(nlohmann::ordered_json{{"ad_revenue", report.revenue},
                                      {"currency", report.currency},
                                      {"network", report.monetizationNetwork},
                                      {"mediation", report.mediationNetwork},
                                      {"additional", report.additional}}
                   .dump());
  adRevenue_.push_back(std::move(report));
}

void Attribution::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
