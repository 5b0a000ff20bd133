#include "game/core/stored_record.h"

#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"

namespace game {

bool ReadStoredRecord(const engine::PreferenceStore& prefs, std::string_view key, engine::Record& record) {
  const std::string text = prefs.GetString(key);
  if (text.empty()) return false;
  if (const engine::RecordReadResult read = engine::ReadRecordJson(text, record); !read) {
    engine::log::Warning("Stored {} cannot be read: {}", key, read.error);
    return false;
  }
  return true;
}

void WriteStoredRecord(engine::PreferenceStore& prefs, std::string_view key, const engine::Record& record) {
  prefs.SetString(key, engine::WriteRecordJson(record));
  prefs.Save();
}

}  // namespace game
