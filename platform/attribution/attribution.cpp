/*
 * Imitates an attribution SDK that logs each report to file_ and keeps events and ad revenue in
 * memory. Answers to the game, such as conversion data and link openings, are queued in calls_ and
 * raised as events when PreUpdate() runs. Conversion data must be injected before Start(), which
 * takes its copy then.
 */
#include "platform/attribution/attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"

namespace platform {

Attribution::Attribution(engine::Context& context, AttributionDef def)
    : Subsystem(context), def_(std::move(def)), file_(def_.logFile) {}

void Attribution::InitSDK(engine::Secret devKey, std::string appId) {
  devKey_ = std::move(devKey);
  appId_ = std::move(appId);
  file_.Append(nlohmann::ordered_json{{"init", appId_}}.dump());
}

void Attribution::AFLog(std::string_view method, std::string_view text) const {
  engine::log::Info("AppsFlyer {}: {}", method, text);
}

void Attribution::OpenFromLink(std::string attributionData) {
  // The text is moved into the callback because it is used after this call has returned.
  calls_.At(context().time.unscaledTime, [this, data = std::move(attributionData)] { appOpenAttribution.Invoke(data); });
}

void Attribution::OpenFromLinkFailure(std::string error) {
  calls_.At(context().time.unscaledTime,
            [this, error = std::move(error)] { appOpenAttributionFailure.Invoke(error); });
}

void Attribution::Start(bool wantConversionData) {
  started_ = true;
  file_.Append(nlohmann::ordered_json{{"start", true}}.dump());
  if (!wantConversionData) return;
  // Data and error are captured by value, so a later injection affects the next Start() and not
  // this delivery. An empty conversion_ means a failure was injected.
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
  // The line is written before the report is moved into adRevenue_, which would leave its strings
  // unspecified.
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
