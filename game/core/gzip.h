#pragma once
// One gzip stream (RFC 1952) in memory, through zlib.

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// `bytes` as one gzip stream at zlib's default level, with zlib's plain header.
std::string GzipCompress(std::string_view bytes);

/// The bytes inside one gzip stream; nothing when `stream` is not exactly one
/// whole, valid gzip stream (a wrong header, a damaged body or check value, a
/// cut-off end, or bytes after its end).
std::optional<std::string> GzipDecompress(std::string_view stream);

}  // namespace game
