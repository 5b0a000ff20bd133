#pragma once
// Stand-in for the remote configuration SDK: values fetched as one JSON
// object (key -> value) from the configured URL with a time-out, activated on
// request, over local defaults. With no URL, or when the fetch fails, the
// defaults stand and the fetch reports its failure.
//
// The time-out runs on the frame clock, the clock the game's start-up waits
// on: the game goes on with its defaults after that many seconds of its own
// time, and a test that steps the clock sees exactly that.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "platform/common/deferred_calls.h"

namespace engine {
class WebRequests;
class WebRequest;
class AsyncOperation;
}  // namespace engine

namespace platform {

class PlatformOperation;

/// Where a value came from.
enum class ConfigValueSource { Static, Default, Remote };

/// One value, held as text and read in the type the caller wants.
struct ConfigValue {
  std::string text;
  ConfigValueSource source = ConfigValueSource::Static;

  /// "true"/"1"/"yes"/"on" or "false"/"0"/"no"/"off"/"" (any case); nothing otherwise.
  std::optional<bool> AsBool() const;
  /// The text as a whole 64-bit integer; nothing when it does not parse.
  std::optional<std::int64_t> AsLong() const;
  /// The text as a number; nothing when it does not parse.
  std::optional<double> AsDouble() const;
  const std::string& AsString() const { return text; }
};

struct RemoteConfigDef {
  /// The URL serving the values; empty: no remote values.
  std::string url;
  /// Seconds of the frame clock the fetch may take; past them it fails. 0: no limit.
  double timeoutSeconds = 2;
  /// A longer reply fails the fetch without being read to its end.
  std::size_t maxReplyBytes = 1024 * 1024;
};

class RemoteConfig final : public engine::Subsystem {
 public:
  RemoteConfig(engine::Context& context, RemoteConfigDef def, engine::WebRequests& web);
  ~RemoteConfig() override;

  /// Sets the defaults from a JSON object text (non-text values keep their
  /// JSON spelling); the operation fails, keeping the old defaults, when the
  /// text is not a JSON object. Completes in a later frame.
  std::shared_ptr<engine::AsyncOperation> SetDefaultsFromJson(std::string_view json);
  /// Fetches the remote values (never from a cache); they apply at Activate.
  /// A fetch still running fails when a new one starts.
  std::shared_ptr<engine::AsyncOperation> Fetch();
  /// Makes the last fetched values current; fails when nothing was fetched.
  std::shared_ptr<engine::AsyncOperation> Activate();

  /// The active value of a key: remote, else default, else an empty static value.
  ConfigValue GetValue(std::string_view key) const;
  /// Every key with a remote or default value, sorted.
  std::vector<std::string> Keys() const;
  /// False when no URL is set: a fetch then fails at once and the defaults stand.
  bool hasUrl() const { return !def_.url.empty(); }

  void PreUpdate() override;

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  std::shared_ptr<engine::AsyncOperation> Later(std::function<void(PlatformOperation&)> finish);
  void OnFetchReply();
  /// Stops the running fetch, failing its operation with `reason`.
  void StopFetch(const std::string& reason);

  RemoteConfigDef def_;
  engine::WebRequests& web_;
  DeferredCalls calls_;
  Values defaults_;
  Values active_;
  std::optional<Values> fetched_;
  std::shared_ptr<engine::WebRequest> fetchRequest_;
  std::shared_ptr<PlatformOperation> fetchOperation_;
  double fetchDeadline_ = 0;
};

}  // namespace platform
