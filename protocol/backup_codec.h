#pragma once
// The profile backup as it travels between the game and the game server:
// standard Base64 of one gzip stream of the backup record's UTF-8 JSON.

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/gzip.h"

namespace protocol {

/// Why a backup text was not taken.
enum class BackupProblem {
  None,
  /// Not strict standard Base64.
  NotBase64,
  /// Base64, but not of one whole, valid gzip stream.
  NotGzip,
  /// The stream inflates past the cap (a gzip bomb, or just too much).
  InflatesTooLarge,
};

struct DecodedBackup {
  BackupProblem problem = BackupProblem::None;
  /// The record's JSON; empty unless `problem` is None.
  std::string json;
};

/// The travelling text of a backup record's JSON.
std::string EncodeBackup(std::string_view json);

/// The JSON inside a travelling text, refused past `maxInflatedBytes`.
DecodedBackup DecodeBackup(std::string_view text, std::size_t maxInflatedBytes = kDefaultInflateCap);

/// Whether `text` is a travelling backup of at most `maxInflatedBytes` of
/// JSON; the JSON is inflated through a scratch buffer and not kept.
BackupProblem CheckBackup(std::string_view text, std::size_t maxInflatedBytes = kDefaultInflateCap);

}  // namespace protocol
