// The profile backup as the server hands it back: Base64 of one gzip stream of
// the compact record's JSON. Each input is tried as the travelling text, as
// the gzip stream inside it and as the JSON inside that, so every layer is
// reached; a backup that reads must read back the same after writing.

#include <string>

#include "game/core/compact_profile.h"
#include "protocol/backup_codec.h"
#include "protocol/base64.h"
#include "tests/fuzz/fuzz_entry.h"

namespace nembrix::fuzz {
namespace {

void ReadBackup(std::string_view text) {
  game::PlayerDataShortCompact2 backup;
  if (!game::ReadProfileBackupText(text, backup)) return;
  game::PlayerDataShortCompact2 again;
  Require(static_cast<bool>(game::ReadProfileBackupText(game::WriteProfileBackupText(backup), again)),
          "a backup that was read cannot read its own text");
  Require(again == backup, "a backup changes through its own text");
}

}  // namespace

void FuzzOneInput(std::string_view input) {
  ReadBackup(input);
  ReadBackup(protocol::EncodeBase64(input));
  ReadBackup(protocol::EncodeBackup(input));
}

}  // namespace nembrix::fuzz
