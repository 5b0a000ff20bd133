/*
 * Makes a gzip stream of zeros without compressing all of it: one zlib stream deflates three
 * separate MiB, and the second result is pasted in for each MiB after the first. The header,
 * checksum and size are written by hand around that raw data.
 */
#include "tests/support/gzip_bomb.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace nembrix::testing {
namespace {

constexpr std::size_t kMebibyte = 1024 * 1024;

// Raw deflate of `in`, ending with `flush`.
std::string Deflate(z_stream& z, std::string_view in, int flush) {
  std::string out;
  std::array<Bytef, 64 * 1024> buffer;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  // A full buffer may mean more output is waiting, so the loop ends only when a call leaves room
  // to spare.
  do {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    if (deflate(&z, flush) == Z_STREAM_ERROR) throw std::runtime_error("gzip bomb: deflate failed");
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
  } while (z.avail_out == 0);
  return out;
}

void PutLittleEndian(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string GzipBomb(std::size_t mebibytes) {
  // Compressing hundreds of MiB takes seconds; after a full flush the
  // compressor starts afresh, so one compressed MiB is written once and repeated.
  const std::string zeros(kMebibyte, '\0');
  z_stream z{};
  // Negative window bits give raw deflate without zlib's own wrapper, since the gzip header and
  // trailer are added below.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip bomb: deflate could not start");
  const std::string first = Deflate(z, zeros, Z_FULL_FLUSH);
  const std::string next = Deflate(z, zeros, Z_FULL_FLUSH);
  // A third result equal to the second shows that the block can be repeated; `first` is kept
  // apart, so it may differ.
  if (Deflate(z, zeros, Z_FULL_FLUSH) != next) throw std::runtime_error("gzip bomb: flushed blocks differ");
  const std::string end = Deflate(z, {}, Z_FINISH);
  deflateEnd(&z);

  std::string stream("\x1f\x8b\x08\0\0\0\0\0\x02\x03", 10);  // magic, deflate, no name, best compression, Unix
  stream.reserve(stream.size() + first.size() + (mebibytes - 1) * next.size() + end.size() + 8);
  stream += first;
  for (std::size_t i = 1; i < mebibytes; ++i) stream += next;
  stream += end;
  const uLong zerosCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  uLong crc = crc32(0, nullptr, 0);
  // Appends one MiB of zeros to the checksum without reading them again; 3 MiB take three rounds
  // from the empty checksum.
  for (std::size_t i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, zerosCrc, static_cast<z_off_t>(kMebibyte));
  PutLittleEndian(stream, static_cast<std::uint32_t>(crc));
  // For example, 4097 MiB is stored as 1048576.
  PutLittleEndian(stream, static_cast<std::uint32_t>(mebibytes * kMebibyte));  // the size modulo 2^32
  return stream;
}

}  // namespace nembrix::testing
