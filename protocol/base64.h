#pragma once
// Strict standard Base64 (RFC 4648): its alphabet, "=" padding, no line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

/// The Base64 text of `bytes`.
std::string EncodeBase64(std::string_view bytes);

/// The bytes of a Base64 text; nothing when `text` has a character outside
/// the alphabet, a length that is not a multiple of four, misplaced padding,
/// or stray bits in its last character (each byte string has one spelling).
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace protocol
