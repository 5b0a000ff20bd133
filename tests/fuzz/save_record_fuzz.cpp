// The save record as the game reads "DataSaved": a stored text into the record.
// What is read must survive its own save, or the next launch loses it.

#include <string>

#include "engine/records/record_json.h"
#include "game/core/save_data.h"
#include "tests/fuzz/fuzz_entry.h"

namespace nembrix::fuzz {

void FuzzOneInput(std::string_view input) {
  game::SaveData record;
  if (!engine::ReadRecordJson(input, record)) return;
  const std::string saved = engine::WriteRecordJson(record);
  game::SaveData reloaded;
  Require(static_cast<bool>(engine::ReadRecordJson(saved, reloaded)), "a record that was read cannot read its own save");
  Require(reloaded == record, "a record changes through its own save");
}

}  // namespace nembrix::fuzz
