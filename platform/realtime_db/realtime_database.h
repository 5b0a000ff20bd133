#pragma once
// Stand-in for the realtime database of the dormant leaderboard features: an
// in-memory JSON tree addressed by '/'-paths, with reads, writes, pushes of
// new children and change listeners. Reads and change notices come in a
// later frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/subsystem.h"
#include "platform/common/deferred_calls.h"

namespace platform {

class RealtimeDatabase final : public engine::Subsystem {
 public:
  explicit RealtimeDatabase(engine::Context& context);
  ~RealtimeDatabase() override;

  /// Writes a JSON value at the path; false (and nothing written) when it is not JSON.
  bool SetValue(std::string_view path, std::string_view json);
  /// Reads the JSON value at the path; nothing when there is none.
  void GetValue(std::string_view path, std::function<void(std::optional<std::string>)> done);
  /// The children of the path as (key, JSON value), lowest value first.
  void GetChildrenOrderedByValue(std::string_view path,
                                 std::function<void(std::vector<std::pair<std::string, std::string>>)> done);
  /// Makes a new child under the path with a unique key and returns the key.
  std::string Push(std::string_view path);
  /// Calls `changed` with the new value whenever the path or a child of it is written.
  void Listen(std::string_view path, std::function<void(const std::string&)> changed);

  void PreUpdate() override;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
  DeferredCalls calls_;
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> listeners_;
  int pushed_ = 0;
};

}  // namespace platform
