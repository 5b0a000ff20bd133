#pragma once

#include <cstdio>
#include <string_view>

#include "reply.hpp"

namespace gameserver {

// One line per request: time, path, command, status, HTTP status and duration.
// Bodies are never written: they hold tokens and backups.
class RequestLog {
 public:
  explicit RequestLog(std::FILE* out) : out_(out) {}

  void write(std::string_view path, const Reply& reply, double milliseconds);
  // For requests the HTTP layer answered by itself (unknown path, oversized body).
  void writeTransport(std::string_view path, int httpStatus);

 private:
  std::FILE* out_;
};

}  // namespace gameserver
