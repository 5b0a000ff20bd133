#include "backup_check.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

namespace gameserver {
namespace {

int base64_value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Inflates a whole gzip stream, counting its output, without keeping it.
BackupProblem inflate_checked(const std::string& compressed, std::size_t maxInflated) {
  if (compressed.size() > std::numeric_limits<uInt>::max()) return BackupProblem::TooLarge;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return BackupProblem::NotGzip;  // gzip only
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());

  std::array<Bytef, 16 * 1024> scratch{};
  BackupProblem problem = BackupProblem::NotGzip;
  for (;;) {
    stream.next_out = scratch.data();
    stream.avail_out = static_cast<uInt>(scratch.size());
    const int rc = inflate(&stream, Z_NO_FLUSH);
    if (stream.total_out > maxInflated) {
      problem = BackupProblem::InflatesTooLarge;
      break;
    }
    if (rc == Z_STREAM_END) {
      // Trailing bytes after the stream are not what the game writes.
      problem = stream.avail_in == 0 ? BackupProblem::None : BackupProblem::NotGzip;
      break;
    }
    // Z_BUF_ERROR with input left would mean no progress; with none left, a cut stream.
    if (rc != Z_OK) break;
  }
  inflateEnd(&stream);
  return problem;
}

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const auto c = static_cast<unsigned char>(text[i + j]);
      if (c == '=') {
        // Padding only at the very end, and only in the last two places.
        if (!last || j < 2) return std::nullopt;
        ++padding;
        group <<= 6;
        continue;
      }
      if (padding > 0) return std::nullopt;
      const int v = base64_value(c);
      if (v < 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<char>((group >> 16) & 0xff));
    if (padding < 2) out.push_back(static_cast<char>((group >> 8) & 0xff));
    if (padding < 1) out.push_back(static_cast<char>(group & 0xff));
  }
  return out;
}

BackupProblem check_backup(std::string_view text, const BackupLimits& limits) {
  if (text.size() > limits.maxTextBytes) return BackupProblem::TooLarge;
  const auto compressed = decode_base64(text);
  if (!compressed) return BackupProblem::NotBase64;
  return inflate_checked(*compressed, limits.maxInflatedBytes);
}

const char* describe(BackupProblem problem) {
  switch (problem) {
    case BackupProblem::None: return "ok";
    case BackupProblem::TooLarge: return "backup too large";
    case BackupProblem::NotBase64: return "backup is not Base64";
    case BackupProblem::NotGzip: return "backup is not a gzip stream";
    case BackupProblem::InflatesTooLarge: return "backup inflates too large";
  }
  return "?";
}

}  // namespace gameserver
