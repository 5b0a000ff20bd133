#pragma once
// Packed level texts: the text's UTF-8 bytes as one zlib stream, written as
// standard Base64.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

struct UnpackedText {
  /// Why the text was not a packed level; empty when it was.
  std::string problem;
  /// The level text; empty unless `problem` is.
  std::string text;
};

class StringToolbox {
 public:
  /// A level text never inflates past this; a bigger stream is refused, not read.
  static constexpr std::size_t kMaxLevelText = 16 * 1024 * 1024;

  /// The packed form of `text`: zlib at its default level, then Base64.
  static std::string Base64ZipEncodeString(std::string_view text);
  /// The level text inside a packed form.
  static UnpackedText Base64ZipDecodeString(std::string_view packed);
};

}  // namespace game
