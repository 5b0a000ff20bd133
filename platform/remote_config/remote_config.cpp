/*
 * Holds three sets of values: defaults_, active_, and fetched_, which waits between a good fetch
 * and Activate. A lookup asks active_ before defaults_. One fetch runs at a time and ends in
 * OnFetchReply or StopFetch; both empty fetchRequest_ and fetchOperation_ before they settle the
 * operation, so a new fetch can start from then on. PreUpdate runs the queued steps first and then
 * checks the fetch's deadline.
 */
#include "platform/remote_config/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "engine/web/web_requests.h"
#include "platform/common/platform_operation.h"

namespace platform {
namespace {

// An empty object gives an empty map, which counts as a result; nullopt means the text was not a
// JSON object.
std::optional<std::map<std::string, std::string, std::less<>>> ParseValues(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  std::map<std::string, std::string, std::less<>> values;
  // Strings lose their JSON quotes and other values keep their spelling: {"a":"x","n":3} gives a =
  // x and n = 3.
  for (const auto& [key, value] : json.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

// The number must fill the whole text: "12" parses, but "12px", " 12" and an out-of-range value
// give nothing, and so does "2.5" read as an integer.
template <class T>
std::optional<T> ParseNumber(const std::string& s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<bool> ConfigValue::AsBool() const {
  std::string lower(text);
  // The parameter is unsigned because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off" || lower.empty()) return false;
  return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::AsLong() const { return ParseNumber<std::int64_t>(text); }
std::optional<double> ConfigValue::AsDouble() const { return ParseNumber<double>(text); }

RemoteConfig::RemoteConfig(engine::Context& context, RemoteConfigDef def, engine::WebRequests& web)
    : Subsystem(context), def_(std::move(def)), web_(web) {}

// The handler captures `this`, and the shared request may outlive this object.
RemoteConfig::~RemoteConfig() {
  if (fetchRequest_) fetchRequest_->completed.RemoveAll(this);
}

// The queued call shares ownership of the operation, so it can still be settled when the caller
// drops its copy.
std::shared_ptr<engine::AsyncOperation> RemoteConfig::Later(std::function<void(PlatformOperation&)> finish) {
  auto op = std::make_shared<PlatformOperation>();
  calls_.At(context().time.unscaledTime, [op, finish = std::move(finish)] { finish(*op); });
  return op;
}

// The text is parsed right away, so the view need not outlive the call; the new set replaces the
// old one whole when the queued step runs.
std::shared_ptr<engine::AsyncOperation> RemoteConfig::SetDefaultsFromJson(std::string_view json) {
  auto values = ParseValues(json);
  return Later([this, values = std::move(values)](PlatformOperation& op) {
    if (!values) return op.Fail("the defaults are not a JSON object");
    defaults_ = *values;
    op.Finish();
  });
}

std::shared_ptr<engine::AsyncOperation> RemoteConfig::Fetch() {
  if (def_.url.empty()) return Later([](PlatformOperation& op) { op.Fail("no remote configuration URL is set"); });
  if (fetchRequest_) StopFetch("fetch failed: a newer fetch started");
  engine::WebRequestDef request;
  request.url = def_.url;
  request.maxReplyBytes = def_.maxReplyBytes;
  fetchOperation_ = std::make_shared<PlatformOperation>();
  fetchDeadline_ = context().time.realtimeSinceStartup + def_.timeoutSeconds;
  fetchRequest_ = web_.Send(std::move(request));
  // Copied before the check below, since OnFetchReply moves fetchOperation_ out and the caller
  // would get null.
  auto op = fetchOperation_;
  if (fetchRequest_->isDone()) OnFetchReply();
  else fetchRequest_->completed.Add(this, [this](engine::AsyncOperation&) { OnFetchReply(); });
  return op;
}

// The local copy keeps the request alive while its own completion handler runs.
void RemoteConfig::OnFetchReply() {
  const auto request = std::move(fetchRequest_);
  const auto op = std::move(fetchOperation_);
  if (request->result() != engine::WebResult::Success) return op->Fail("fetch failed: " + request->error());
  auto values = ParseValues(request->body());
  if (!values) return op->Fail("fetch failed: the reply is not a JSON object");
  fetched_ = std::move(values);
  op->Finish();
}

// Needs a running fetch. The handler is removed before Abort so that an abort cannot lead into
// OnFetchReply, which would find both members empty.
void RemoteConfig::StopFetch(const std::string& reason) {
  const auto request = std::move(fetchRequest_);
  const auto op = std::move(fetchOperation_);
  request->completed.RemoveAll(this);
  request->Abort();
  op->Fail(reason);
}

std::shared_ptr<engine::AsyncOperation> RemoteConfig::Activate() {
  return Later([this](PlatformOperation& op) {
    // Looked at when the queued step runs, so a fetch that ends before then still counts.
    if (!fetched_) return op.Fail("nothing fetched to activate");
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value; without the reset, a second Activate would
    // install the emptied map.
    fetched_.reset();
    op.Finish();
  });
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValueSource::Default};
  return {};
}

std::vector<std::string> RemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : active_) keys.push_back(k);
  for (const auto& [k, v] : defaults_)
    if (!active_.contains(k)) keys.push_back(k);
  // Active b, d and defaults a, b are collected as b, d, a, hence the sort.
  std::sort(keys.begin(), keys.end());
  return keys;
}

void RemoteConfig::PreUpdate() {
  calls_.Run(context().time.unscaledTime);
  // With a limit of 2, a fetch begun at 10 s fails in the first frame at or past 12 s.
  if (fetchRequest_ && def_.timeoutSeconds > 0 && context().time.realtimeSinceStartup >= fetchDeadline_)
    StopFetch(fmt::format("fetch failed: no reply within {} s", def_.timeoutSeconds));
}

}  // namespace platform
