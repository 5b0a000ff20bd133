#pragma once
// Stand-in for the analytics SDK: typed events, user properties and the
// dependency check that makes it ready. Everything sent is recorded in memory
// (tests read it) and appended as JSON lines to a file in the data directory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/subsystem.h"
#include "platform/common/deferred_calls.h"
#include "platform/common/json_lines_file.h"

namespace platform {

/// The answer of the SDK's dependency check.
enum class DependencyStatus { Available, Unavailable };

/// One event parameter: text, 64-bit integer or double.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

struct AnalyticsDef {
  /// Where sent events and properties are appended; empty for nowhere.
  std::filesystem::path logFile;
  /// What the dependency check answers.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
};

class Analytics final : public engine::Subsystem {
 public:
  Analytics(engine::Context& context, AnalyticsDef def);

  /// Checks the SDK's dependencies; `done` gets the status in a later frame.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  /// True once a dependency check has answered Available.
  bool ready() const { return ready_; }

  /// Sends an event with its parameters in order.
  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
  /// Sets a user property (the latest value stands).
  void SetUserProperty(std::string name, std::string value);

  // Recorder.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  /// Events sent with this name.
  std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;

  void PreUpdate() override;

 private:
  AnalyticsDef def_;
  JsonLinesFile file_;
  DeferredCalls calls_;
  bool ready_ = false;
  std::vector<AnalyticsEvent> events_;
  std::map<std::string, std::string> userProperties_;
};

}  // namespace platform
