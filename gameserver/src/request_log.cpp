#include "request_log.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace gameserver {
namespace {

constexpr auto kWriteEvery = std::chrono::milliseconds(100);
// The least time between two refusal lines of one address.
constexpr auto kRefusalLineEvery = std::chrono::seconds(1);
constexpr std::size_t kWriteAtBytes = 64 * 1024;
// Hex digits in a row that a logged path does not show: a token has 64, a profile number 12.
constexpr std::size_t kLongHexRun = 8;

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

// One line, built by appending: formatting by hand costs less than printf. What does not
// fit is cut, and a line cut short still ends the line.
class Line {
 public:
  Line& operator<<(std::string_view text) {
    const std::size_t room = sizeof chars_ - 1 - size_;
    text = text.substr(0, room);
    std::copy(text.begin(), text.end(), chars_ + size_);
    size_ += text.size();
    return *this;
  }
  Line& operator<<(long long number) {
    char digits[24];
    return *this << std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  }
  // At least two digits, as hundredths are shown.
  Line& twoDigits(long long number) {
    if (number >= 0 && number < 10) *this << "0";
    return *this << number;
  }
  // The path is outside input: keep it to printable characters and a sane length so a
  // request cannot forge log lines, and leave out every long run of hex digits, so a
  // token sent in a path (by a client gone wrong) never reaches the log.
  Line& printable(std::string_view path) {
    constexpr std::size_t kShown = 64;
    const std::size_t end = std::min(sizeof chars_ - 1, size_ + kShown);
    for (std::size_t at = 0; at < path.size() && size_ < end;) {
      std::size_t run = 0;
      while (at + run < path.size() && std::isxdigit(static_cast<unsigned char>(path[at + run]))) ++run;
      if (run >= kLongHexRun) {
        *this << "<hex>";
        at += run;
        continue;
      }
      for (const std::size_t stop = at + std::max<std::size_t>(run, 1); at < stop && size_ < end; ++at)
        chars_[size_++] = path[at] > 32 && path[at] < 127 ? path[at] : '?';
    }
    return *this;
  }
  std::string_view ended() {
    chars_[size_ - 1] = '\n';
    return {chars_, size_};
  }

 private:
  char chars_[1024];
  std::size_t size_ = 0;
};

// A text up to its first NUL, as a C string would end it.
std::string_view c_text(const std::string& text) { return text.c_str(); }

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
  Line line;
  line << utc_now() << " ";
  line.printable(path) << " cmd=" << c_text(reply.command) << " status=" << static_cast<long long>(reply.status)
                       << " http=" << static_cast<long long>(reply.httpStatus) << " " << hundredths / 100 << ".";
  line.twoDigits(hundredths % 100) << "ms";
  if (!reply.error.empty()) line << " error=" << c_text(reply.error);
  append((line << "\n").ended());
}

void RequestLog::writeTransport(std::string_view path, int httpStatus) {
  if (!out_) return;
  Line line;
  line << utc_now() << " ";
  line.printable(path) << " cmd=- status=- http=" << static_cast<long long>(httpStatus) << "\n";
  append(line.ended());
}

void RequestLog::writeRefusal(std::string_view address, int httpStatus) {
  if (!out_) return;
  const auto now = Clock::now();
  std::lock_guard lock(mutex_);
  auto [it, fresh] = refusals_.try_emplace(std::string(address));
  Refusals& refusals = it->second;
  refusals.httpStatus = httpStatus;
  ++refusals.since;
  if (!fresh) return;  // the writer tells of it once the second is over
  refusals.lastLine = now;
  appendRefusals(address, refusals);
  refusals.since = 0;
}

// Under the lock.
void RequestLog::appendRefusals(std::string_view address, const Refusals& refusals) {
  Line line;
  line << utc_now() << " - cmd=- status=- http=" << static_cast<long long>(refusals.httpStatus) << " from=";
  line.printable(address) << " refused=" << refusals.since << "\n";
  pending_.append(line.ended());
}

void RequestLog::flushRefusals(Clock::time_point now) {
  for (auto it = refusals_.begin(); it != refusals_.end();) {
    Refusals& refusals = it->second;
    if (now - refusals.lastLine < kRefusalLineEvery) {
      ++it;
    } else if (refusals.since == 0) {
      it = refusals_.erase(it);  // quiet for a second: its next refusal is written at once
    } else {
      appendRefusals(it->first, refusals);
      refusals.lastLine = now;
      refusals.since = 0;
      ++it;
    }
  }
}

void RequestLog::append(std::string_view line) {
  std::size_t pending = 0;
  {
    std::lock_guard lock(mutex_);
    pending_.append(line);
    pending = pending_.size();
  }
  if (pending >= kWriteAtBytes) wake_.notify_one();
}

void RequestLog::writeOut() {
  std::string batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, kWriteEvery, [this] { return closing_ || pending_.size() >= kWriteAtBytes; });
    const bool last = closing_;
    flushRefusals(last ? Clock::time_point::max() : Clock::now());
    batch.swap(pending_);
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
