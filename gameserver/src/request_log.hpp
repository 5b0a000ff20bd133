#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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

 private:
  void append(std::string_view line);
  void writeOut();

  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool closing_ = false;
  std::thread writer_;
};

}  // namespace gameserver
