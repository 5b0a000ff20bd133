#pragma once
// Standard Base64: the RFC 4648 alphabet, "=" padding, no line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The Base64 text of `bytes`.
std::string EncodeBase64(std::string_view bytes);

/// The bytes of a Base64 text; nothing when `text` has a character outside
/// the alphabet, a length that is not a multiple of four, or misplaced padding.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace game
