/*
 * Packs a backup's JSON as gzip and then Base64 text, and unpacks such text in the reverse order.
 * Decoding and checking pass the same two gates, Base64 first and gzip second, so both name the
 * same problem for the same text and cap.
 */
#include "protocol/backup_codec.h"

#include <optional>

#include "protocol/base64.h"

namespace protocol {
namespace {

BackupProblem ProblemOf(GunzipProblem problem) {
  switch (problem) {
    case GunzipProblem::None: return BackupProblem::None;
    case GunzipProblem::NotGzip: return BackupProblem::NotGzip;
    case GunzipProblem::TooLarge: return BackupProblem::InflatesTooLarge;
  }
  // Reached only by a value outside the enumerators above, which is then refused instead of
  // passing as None.
  return BackupProblem::NotGzip;
}

}  // namespace

std::string EncodeBackup(std::string_view json) { return EncodeBase64(GzipCompress(json)); }

DecodedBackup DecodeBackup(std::string_view text, std::size_t maxInflatedBytes) {
  const std::optional<std::string> compressed = DecodeBase64(text);
  if (!compressed) return {BackupProblem::NotBase64, {}};
  Gunzipped inflated = GzipDecompress(*compressed, maxInflatedBytes);
  return {ProblemOf(inflated.problem), std::move(inflated.bytes)};
}

BackupProblem CheckBackup(std::string_view text, std::size_t maxInflatedBytes) {
  const std::optional<std::string> compressed = DecodeBase64(text);
  if (!compressed) return BackupProblem::NotBase64;
  return ProblemOf(GzipCheck(*compressed, maxInflatedBytes));
}

}  // namespace protocol
