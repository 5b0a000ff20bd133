#include "open_file_limit.hpp"

#include <sys/resource.h>

#include <algorithm>

namespace gameserver {
namespace {

// Descriptors beside the connections: the standard streams, the listening socket, each
// thread's event loop, the database's files and connections (a few for each thread),
// and the refused connections that linger while their 503 goes out.
std::uint64_t descriptors_beside_connections(const HttpOptions& options) {
  return 64 + 4 * (worker_count(options) + io_thread_count(options));
}

}  // namespace

OpenFileLimitCalls process_open_file_limit() {
  return {[]() -> std::optional<OpenFileLimit> {
            rlimit limit{};
            if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::nullopt;
            return OpenFileLimit{limit.rlim_cur, limit.rlim_max};
          },
          [](const OpenFileLimit& wanted) {
            const rlimit limit{static_cast<rlim_t>(wanted.soft), static_cast<rlim_t>(wanted.hard)};
            return setrlimit(RLIMIT_NOFILE, &limit) == 0;
          }};
}

std::optional<std::string> fit_connections_to_open_files(HttpOptions& options, const OpenFileLimitCalls& calls) {
  auto limit = calls.get();
  if (!limit) return std::nullopt;
  const std::uint64_t beside = descriptors_beside_connections(options);
  const std::uint64_t needed = options.maxConnections + beside;
  if (limit->soft < needed) {
    // The hard limit first, where the process may raise it; else the soft one as far as it goes.
    if (limit->hard < needed && calls.set({needed, needed})) limit = OpenFileLimit{needed, needed};
    else if (limit->soft < limit->hard && calls.set({std::min(needed, limit->hard), limit->hard}))
      limit->soft = std::min(needed, limit->hard);
  }
  if (limit->soft >= needed) return std::nullopt;
  const std::size_t before = options.maxConnections;
  options.maxConnections = static_cast<std::size_t>(limit->soft > beside ? limit->soft - beside : 1);
  return "the open-file limit is " + std::to_string(limit->soft) + " (hard " + std::to_string(limit->hard) +
         "): max-connections lowered from " + std::to_string(before) + " to " + std::to_string(options.maxConnections) +
         "; raise the limit (ulimit -n, LimitNOFILE=) to serve more";
}

}  // namespace gameserver
