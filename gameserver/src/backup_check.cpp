/*
 * Checks a backup's text against its size cap and leaves the Base64 and gzip work to the protocol
 * code, whose verdicts are mapped one by one to this namespace's own enum. TooLarge is the one
 * verdict decided here.
 */
#include "backup_check.hpp"

#include "protocol/backup_codec.h"
#include "protocol/base64.h"

namespace gameserver {

std::optional<std::string> decode_base64(std::string_view text) { return protocol::DecodeBase64(text); }

BackupProblem check_backup(std::string_view text, const BackupLimits& limits) {
  // Compared before any decoding, so an oversized text costs no more than this test; a text
  // exactly at the cap passes.
  if (text.size() > limits.maxTextBytes) return BackupProblem::TooLarge;
  switch (protocol::CheckBackup(text, limits.maxInflatedBytes)) {
    case protocol::BackupProblem::None: return BackupProblem::None;
    case protocol::BackupProblem::NotBase64: return BackupProblem::NotBase64;
    case protocol::BackupProblem::NotGzip: return BackupProblem::NotGzip;
    case protocol::BackupProblem::InflatesTooLarge: return BackupProblem::InflatesTooLarge;
  }
  return BackupProblem::NotGzip;
}

const char* describe(BackupProblem problem) {
  switch (problem) {
    case BackupProblem::None: return "ok";
    case BackupProblem::TooLarge: return "backup too large";
    case BackupProblem::NotBase64: return "backup is not Base64";
    case BackupProblem::NotGzip: return "backup is not a gzip stream";
    case BackupProblem::InflatesTooLarge: return "backup inflates too large";
  }
  return "?";
}

}  // namespace gameserver
