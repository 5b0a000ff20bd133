#include "request_log.hpp"

#include <ctime>
#include <string>

namespace gameserver {
namespace {

std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The path is outside input: keep it to printable characters and a sane length so
// a request cannot forge log lines.
std::string printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) out += (c > 32 && c < 127) ? c : '?';
  return out;
}

}  // namespace

void RequestLog::write(std::string_view path, const Reply& reply, double milliseconds) {
  if (!out_) return;
  std::fprintf(out_, "%s %s cmd=%s status=%d http=%d %.2fms%s%s\n", utc_now().c_str(), printable(path).c_str(),
               reply.command.c_str(), static_cast<int>(reply.status), reply.httpStatus, milliseconds,
               reply.error.empty() ? "" : " error=", reply.error.c_str());
}

void RequestLog::writeTransport(std::string_view path, int httpStatus) {
  if (!out_) return;
  std::fprintf(out_, "%s %s cmd=- status=- http=%d\n", utc_now().c_str(), printable(path).c_str(), httpStatus);
}

}  // namespace gameserver
