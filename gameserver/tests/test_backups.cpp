/*
 * Builds backup texts for the tests: make_backup compresses JSON with gzip and encodes the result
 * as base64. Failures in zlib are thrown as runtime_error.
 */
#include "test_backups.hpp"

#include <zlib.h>

#include <random>
#include <stdexcept>

namespace gameserver {
namespace {

// windowBits selects the wrapper as well as the window: 15 gives a zlib stream, and adding 16, so
// 31, gives gzip.
std::string deflate_with(std::string_view bytes, int windowBits) {
  z_stream s{};
  if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // Sized for the worst case, so the single Z_FINISH call below can complete; the string is cut to
  // total_out afterwards.
  std::string out(deflateBound(&s, bytes.size()) + 32, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  s.avail_in = static_cast<uInt>(bytes.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  // Checked only after deflateEnd, so the zlib state is freed before a throw.
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

}  // namespace

std::string gzip(std::string_view bytes) { return deflate_with(bytes, 31); }
std::string zlib_stream(std::string_view bytes) { return deflate_with(bytes, 15); }

std::string base64(std::string_view bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned casts, a byte from 0x80 up could turn negative and index outside the
    // alphabet.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], alphabet[v & 63]};
  }
  // One byte left over: 0x4D gives the indexes 19 and 16, so "TQ==".
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
  }
  return out;
}

std::string make_backup(std::string_view json) { return base64(gzip(json)); }

std::string random_text(std::size_t size, unsigned seed) {
  // A fixed seed makes the text repeatable with the same standard library.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string out(size, ' ');
  for (auto& c : out) c = static_cast<char>(letter(rng));
  return out;
}

}  // namespace gameserver
