#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "http_front.hpp"

namespace gameserver {

// The process's open-file limit as getrlimit gives it.
struct OpenFileLimit {
  std::uint64_t soft = 0;
  std::uint64_t hard = 0;
};

// How the limit is read and set: the process's own, or a test's.
struct OpenFileLimitCalls {
  std::function<std::optional<OpenFileLimit>()> get;
  std::function<bool(const OpenFileLimit&)> set;  // false when refused
};
OpenFileLimitCalls process_open_file_limit();

// Every connection is a file descriptor, and one past the limit is never accepted, so
// its client times out instead of getting 503. Before serving: the soft limit is raised
// to what `options` needs, raising the hard limit too where the process may (as root,
// or with CAP_SYS_RESOURCE); where it stays short, `maxConnections` is lowered to what
// it leaves room for. Returns the notice to print when it was lowered.
std::optional<std::string> fit_connections_to_open_files(HttpOptions& options, const OpenFileLimitCalls& calls);

}  // namespace gameserver
