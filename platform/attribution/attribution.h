#pragma once
// Stand-in for the attribution SDK: start, customer user id, events with text
// values, ad revenue, and the conversion data (or its failure) that tests
// inject. Recorded in memory and appended as JSON lines.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/settings/secret.h"
#include "engine/util/event.h"
#include "platform/common/deferred_calls.h"
#include "platform/common/json_lines_file.h"

namespace platform {

struct AttributionEvent {
  std::string name;
  std::map<std::string, std::string> values;
};

/// One paid ad impression as reported for attribution.
struct AdRevenueReport {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency = "USD";
  std::map<std::string, std::string> additional;
};

struct AttributionDef {
  std::filesystem::path logFile;
  /// The attribution id the SDK gives this install.
  std::string attributionId = "0000000000000-0000000000000000000";
};

class Attribution final : public engine::Subsystem {
 public:
  Attribution(engine::Context& context, AttributionDef def);

  /// The SDK's own verbose log.
  void SetIsDebug(bool debug) { debug_ = debug; }
  bool isDebug() const { return debug_; }
  /// Initialises the SDK with the developer key and the app id (the key is never logged).
  void InitSDK(engine::Secret devKey, std::string appId);
  const std::string& appId() const { return appId_; }
  bool hasDevKey() const { return !devKey_.empty(); }
  /// The SDK's log: a line under the name of the call it reports.
  void AFLog(std::string_view method, std::string_view text) const;

  /// Starts the SDK; with `wantConversionData` the conversion data (or its
  /// failure, as injected) is delivered in a later frame.
  void Start(bool wantConversionData);
  bool started() const { return started_; }
  const std::string& attributionId() const { return def_.attributionId; }
  void SetCustomerUserId(std::string id);
  const std::string& customerUserId() const { return customerUserId_; }
  void SendEvent(std::string name, std::map<std::string, std::string> values = {});
  void LogAdRevenue(AdRevenueReport report);

  /// Raised with the conversion data's JSON text.
  engine::Event<const std::string&> conversionDataSuccess;
  /// Raised with the error text when conversion data cannot be had.
  engine::Event<const std::string&> conversionDataFail;

  /// What the next start delivers: a JSON object text (the default is an organic install).
  void InjectConversionData(std::string json) { conversion_ = std::move(json); }
  /// Raised with the attribution data of a link the app was opened from, or the error reading it.
  engine::Event<const std::string&> appOpenAttribution;
  engine::Event<const std::string&> appOpenAttributionFailure;
  /// The app opens from a link (tests): its data, or an error, arrives in a later frame.
  void OpenFromLink(std::string attributionData);
  void OpenFromLinkFailure(std::string error);

  /// Makes the next start deliver a failure instead.
  void InjectConversionFailure(std::string error) {
    conversion_ = std::nullopt;
    conversionError_ = std::move(error);
  }

  // Recorder.
  const std::vector<AttributionEvent>& events() const { return events_; }
  const std::vector<AdRevenueReport>& adRevenue() const { return adRevenue_; }

  void PreUpdate() override;

 private:
  AttributionDef def_;
  JsonLinesFile file_;
  DeferredCalls calls_;
  bool started_ = false;
  bool debug_ = false;
  engine::Secret devKey_;
  std::string appId_;
  std::string customerUserId_;
  std::optional<std::string> conversion_ = R"({"af_status":"Organic"})";
  std::string conversionError_;
  std::vector<AttributionEvent> events_;
  std::vector<AdRevenueReport> adRevenue_;
};

}  // namespace platform
