/*
 * Records events and user properties twice, as JSON lines in file_ and in memory for queries. The
 * dependency check alone is deferred: its answer waits in calls_ until PreUpdate() runs it.
 */
#include "platform/analytics/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"

namespace platform {

Analytics::Analytics(engine::Context& context, AnalyticsDef def)
    : Subsystem(context), def_(std::move(def)), file_(def_.logFile) {}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  calls_.At(context().time.unscaledTime, [this, done = std::move(done)] {
    // Set before done runs, so the callback already sees the new ready().
    ready_ = def_.dependencyStatus == DependencyStatus::Available;
    if (done) done(def_.dependencyStatus);
  });
}

void Analytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // visit keeps each value's type, so numbers stay JSON numbers. If a name repeats, the line keeps
  // the last value while events_ keeps both.
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  // The line is built from copies, since name and parameters are moved away just below.
  file_.Append(nlohmann::ordered_json{{"event", name}, {"params", std::move(params)}}.dump());
  events_.push_back({std::move(name), std::move(parameters)});
}

void Analytics::SetUserProperty(std::string name, std::string value) {
  file_.Append(nlohmann::ordered_json{{"user_property", name}, {"value", value}}.dump());
  userProperties_.insert_or_assign(std::move(name), std::move(value));
}

std::vector<AnalyticsEvent> Analytics::EventsNamed(std::string_view name) const {
  std::vector<AnalyticsEvent> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

void Analytics::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
