#include "request_log.hpp"

#include <cmath>
#include <ctime>
#include <string>

namespace gameserver {
namespace {

// The time of a line, formatted again only when the second changes.
const char* utc_now() {
  thread_local std::time_t shown = -1;
  thread_local char text[32];
  const std::time_t now = std::time(nullptr);
  if (now != shown) {
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    shown = now;
  }
  return text;
}

// The path is outside input: keep it to printable characters and a sane length so
// a request cannot forge log lines.
struct Printable {
  explicit Printable(std::string_view text) {
    text = text.substr(0, sizeof chars - 1);
    for (std::size_t i = 0; i < text.size(); ++i) chars[i] = (text[i] > 32 && text[i] < 127) ? text[i] : '?';
    chars[text.size()] = '\0';
  }
  char chars[65];
};

}  // namespace

void RequestLog::write(std::string_view path, const Reply& reply, double milliseconds) {
  if (!out_) return;
  // Hundredths of a millisecond in integers: formatting a double costs more than the rest.
  const long long hundredths = std::llround(milliseconds * 100);
  // One call, so the line goes out in one write and lines of different threads never mix.
  std::fprintf(out_, "%s %s cmd=%s status=%d http=%d %lld.%02lldms%s%s\n", utc_now(), Printable(path).chars,
               reply.command.c_str(), static_cast<int>(reply.status), reply.httpStatus, hundredths / 100,
               hundredths % 100, reply.error.empty() ? "" : " error=", reply.error.c_str());
}

void RequestLog::writeTransport(std::string_view path, int httpStatus) {
  if (!out_) return;
  std::fprintf(out_, "%s %s cmd=- status=- http=%d\n", utc_now(), Printable(path).chars, httpStatus);
}

}  // namespace gameserver
