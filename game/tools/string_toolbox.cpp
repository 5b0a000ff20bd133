/*
 * Packs a level text with zlib and then Base64, and unpacks it in the reverse order, giving each
 * kind of failure its own message.
 */
#include "game/tools/string_toolbox.h"

#include <optional>

#include "protocol/base64.h"
#include "protocol/gzip.h"

namespace game {

std::string StringToolbox::Base64ZipEncodeString(std::string_view text) {
  return protocol::EncodeBase64(protocol::ZlibCompress(text));
}

UnpackedText StringToolbox::Base64ZipDecodeString(std::string_view packed) {
  const std::optional<std::string> stream = protocol::DecodeBase64(packed);
  if (!stream) return {"not Base64 (or cut off)", {}};
  // The size limit goes in with the stream; a text beyond it comes back as TooLarge and is
  // dropped, not cut short.
  protocol::Gunzipped inflated = protocol::ZlibDecompress(*stream, kMaxLevelText);
  switch (inflated.problem) {
    case protocol::GunzipProblem::None: return {{}, std::move(inflated.bytes)};
    case protocol::GunzipProblem::TooLarge: return {"inflates past the level text limit", {}};
    case protocol::GunzipProblem::NotGzip: break;
  }
  return {"not a whole zlib stream (damaged or cut off)", {}};
}

}  // namespace game
