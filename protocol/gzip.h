#pragma once
// One gzip stream (RFC 1952), or one zlib stream (RFC 1950), in memory, with a cap on what inflating may
// produce: a small stream can stand for gigabytes (a gzip bomb), so reading
// stops at the cap instead of at the end of memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace protocol {

/// What an inflate may produce unless the caller says otherwise.
inline constexpr std::size_t kDefaultInflateCap = 1024 * 1024;

/// Why a stream was not taken.
enum class GunzipProblem {
  None,
  /// Not exactly one whole, valid stream of its framing (gzip or zlib): a wrong header, a damaged body
  /// or check value, a cut-off end, or bytes after its end.
  NotGzip,
  /// It inflates past the cap.
  TooLarge,
};

struct Gunzipped {
  GunzipProblem problem = GunzipProblem::None;
  /// The inflated bytes; empty unless `problem` is None.
  std::string bytes;
};

/// `bytes` as one gzip stream at zlib's default level, with zlib's plain header.
std::string GzipCompress(std::string_view bytes);

/// The bytes inside one gzip stream, refused once they pass `maxBytes`.
Gunzipped GzipDecompress(std::string_view stream, std::size_t maxBytes = kDefaultInflateCap);

/// Whether `stream` is one whole gzip stream of at most `maxBytes`; inflates
/// through a small scratch buffer and keeps nothing.
GunzipProblem GzipCheck(std::string_view stream, std::size_t maxBytes = kDefaultInflateCap);

/// `bytes` as one zlib stream at zlib's default level.
std::string ZlibCompress(std::string_view bytes);

/// The bytes inside one zlib stream, refused once they pass `maxBytes`.
Gunzipped ZlibDecompress(std::string_view stream, std::size_t maxBytes = kDefaultInflateCap);

}  // namespace protocol
