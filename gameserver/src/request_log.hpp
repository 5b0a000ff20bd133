#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "reply.hpp"

namespace gameserver {

// One line per request: time, path, command, status, HTTP status and duration.
// Bodies are never written: they hold tokens and backups. Lines are gathered in memory
// and written together a few times a second (and at once when many pile up), so a
// request costs no write of its own; the last lines go out when the log is destroyed.
class RequestLog {
 public:
  explicit RequestLog(std::FILE* out);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  void write(std::string_view path, const Reply& reply, double milliseconds);
  // For requests the HTTP layer answered by itself (unknown path, oversized body).
  void writeTransport(std::string_view path, int httpStatus);
  // For a connection refused for a cap (past the connection caps, a slow request past
  // its address's): at most one line a second for an address, with how many it had
  // refused since the last; the first at once, the others by the writer.
  void writeRefusal(std::string_view address, int httpStatus);

 private:
  using Clock = std::chrono::steady_clock;
  // An address's refusals since its last line.
  struct Refusals {
    Clock::time_point lastLine;
    long long since = 0;
    int httpStatus = 0;
  };
  void append(std::string_view line);
  void appendRefusals(std::string_view address, const Refusals& refusals);
  // Writes the counts due; under the lock.
  void flushRefusals(Clock::time_point now);
  void writeOut();

  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  std::unordered_map<std::string, Refusals> refusals_;
  bool closing_ = false;
  std::thread writer_;
};

}  // namespace gameserver
