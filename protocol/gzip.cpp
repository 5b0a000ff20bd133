#include "protocol/gzip.h"

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>

#include <zlib.h>

namespace protocol {
namespace {

// Window bits 15 with 16 added: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kZlibWindowBits = 15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kChunk = 16 * 1024;

// zlib counts in uInt; feed longer inputs in pieces.
void FeedInput(z_stream& z, std::string_view& rest) {
  if (z.avail_in != 0 || rest.empty()) return;
  const std::size_t n = std::min<std::size_t>(rest.size(), UINT_MAX);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
  z.avail_in = static_cast<uInt>(n);
  rest.remove_prefix(n);
}

// One inflater a thread, reset for each stream: setting one up for each would allocate
// and free its state and a 32 KiB window on every backup checked.
class Inflater {
 public:
  explicit Inflater(int windowBits) {
    if (inflateInit2(&z_, windowBits) != Z_OK) throw std::runtime_error("gzip: the decompressor could not start");
  }
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Ready for a stream from its start; whatever the last one left is dropped, input too.
  z_stream& fresh() {
    if (inflateReset(&z_) != Z_OK) throw std::runtime_error("gzip: the decompressor could not start");
    z_.next_in = nullptr;
    z_.avail_in = 0;
    return z_;
  }

 private:
  z_stream z_{};
};

// Inflates `stream`, appending to `keep` unless it is null, and stops as soon
// as the output passes `maxBytes`.
GunzipProblem Inflate(int windowBits, std::string_view stream, std::size_t maxBytes, std::string* keep) {
  thread_local Inflater gzipInflater(kGzipWindowBits);
  thread_local Inflater zlibInflater(kZlibWindowBits);
  z_stream& z = (windowBits == kGzipWindowBits ? gzipInflater : zlibInflater).fresh();
  std::array<Bytef, kChunk> buffer;
  std::string_view rest = stream;
  std::size_t produced = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    FeedInput(z, rest);
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&z, Z_NO_FLUSH);
    const std::size_t n = buffer.size() - z.avail_out;
    if (n > maxBytes - produced) return GunzipProblem::TooLarge;
    produced += n;
    if (keep) keep->append(reinterpret_cast<const char*>(buffer.data()), n);
    // No progress with no input left: the stream was cut off.
    if (status == Z_BUF_ERROR && z.avail_in == 0 && rest.empty()) break;
    if (status == Z_BUF_ERROR) status = Z_OK;
  }
  const bool whole = status == Z_STREAM_END && z.avail_in == 0 && rest.empty();
  return whole ? GunzipProblem::None : GunzipProblem::NotGzip;
}

std::string Deflate(int windowBits, std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: the compressor could not start");
  std::string out;
  std::array<Bytef, kChunk> buffer;
  std::string_view rest = bytes;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    FeedInput(z, rest);
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    status = deflate(&z, rest.empty() ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) {
      deflateEnd(&z);
      throw std::runtime_error("gzip: the compressor failed");
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
  }
  deflateEnd(&z);
  return out;
}

Gunzipped InflateKept(int windowBits, std::string_view stream, std::size_t maxBytes) {
  Gunzipped result;
  result.problem = Inflate(windowBits, stream, maxBytes, &result.bytes);
  if (result.problem != GunzipProblem::None) result.bytes.clear();
  return result;
}

}  // namespace

std::string GzipCompress(std::string_view bytes) { return Deflate(kGzipWindowBits, bytes); }

Gunzipped GzipDecompress(std::string_view stream, std::size_t maxBytes) {
  return InflateKept(kGzipWindowBits, stream, maxBytes);
}

GunzipProblem GzipCheck(std::string_view stream, std::size_t maxBytes) {
  return Inflate(kGzipWindowBits, stream, maxBytes, nullptr);
}

std::string ZlibCompress(std::string_view bytes) { return Deflate(kZlibWindowBits, bytes); }

Gunzipped ZlibDecompress(std::string_view stream, std::size_t maxBytes) {
  return InflateKept(kZlibWindowBits, stream, maxBytes);
}

}  // namespace protocol
