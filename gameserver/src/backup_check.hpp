#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

enum class BackupProblem {
  None,
  TooLarge,          // the Base64 text is over its cap
  NotBase64,         // not standard Base64 with padding
  NotGzip,           // not one complete, intact gzip stream
  InflatesTooLarge,  // the stream inflates past its cap (a gzip bomb, or just too much)
};

struct BackupLimits {
  std::size_t maxTextBytes = 64 * 1024;
  std::size_t maxInflatedBytes = 1024 * 1024;
};

// Checks that a profile backup is what the game writes: Base64 of a gzip stream.
// The stream is inflated into a scratch buffer and never kept, so a bomb costs
// at most `maxInflatedBytes` of work and no memory beyond one buffer.
BackupProblem check_backup(std::string_view text, const BackupLimits& limits);

// Strict RFC 4648 Base64 (standard alphabet, "=" padding, no line breaks).
std::optional<std::string> decode_base64(std::string_view text);

const char* describe(BackupProblem problem);

}  // namespace gameserver
