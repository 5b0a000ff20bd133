#include "request_log.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace gameserver {
namespace {

constexpr auto kWriteEvery = std::chrono::milliseconds(100);
constexpr std::size_t kWriteAtBytes = 64 * 1024;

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

RequestLog::RequestLog(std::FILE* out) : out_(out) {
  if (out_) writer_ = std::thread([this] { writeOut(); });
}

RequestLog::~RequestLog() {
  if (!out_) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void RequestLog::write(std::string_view path, const Reply& reply, double milliseconds) {
  if (!out_) return;
  // Hundredths of a millisecond in integers: formatting a double costs more than the rest.
  const long long hundredths = std::llround(milliseconds * 100);
  char line[1024];
  const int length = std::snprintf(line, sizeof line, "%s %s cmd=%s status=%d http=%d %lld.%02lldms%s%s\n",
                                   utc_now(), Printable(path).chars, reply.command.c_str(),
                                   static_cast<int>(reply.status), reply.httpStatus, hundredths / 100,
                                   hundredths % 100, reply.error.empty() ? "" : " error=", reply.error.c_str());
  append(line, length, sizeof line);
}

void RequestLog::writeTransport(std::string_view path, int httpStatus) {
  if (!out_) return;
  char line[160];
  const int length =
      std::snprintf(line, sizeof line, "%s %s cmd=- status=- http=%d\n", utc_now(), Printable(path).chars, httpStatus);
  append(line, length, sizeof line);
}

void RequestLog::append(char* line, int length, std::size_t capacity) {
  if (length <= 0) return;
  // A line cut short by its buffer still ends the line.
  const std::size_t size = std::min(static_cast<std::size_t>(length), capacity - 1);
  line[size - 1] = '\n';
  std::size_t pending = 0;
  {
    std::lock_guard lock(mutex_);
    pending_.append(line, size);
    pending = pending_.size();
  }
  if (pending >= kWriteAtBytes) wake_.notify_one();
}

void RequestLog::writeOut() {
  std::string batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, kWriteEvery, [this] { return closing_ || pending_.size() >= kWriteAtBytes; });
    batch.swap(pending_);
    const bool last = closing_;
    lock.unlock();
    if (!batch.empty()) {
      std::fwrite(batch.data(), 1, batch.size(), out_);
      std::fflush(out_);
      batch.clear();
    }
    if (last) return;
    lock.lock();
  }
}

}  // namespace gameserver
