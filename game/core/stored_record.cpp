/*
 * Moves records between memory and the preference store as JSON, and keeps a copy of text that
 * fails to parse. A failed read goes through SetUnreadableAside, which has KeepUnreadable save the
 * copy under a free key before the original key is deleted. Each change to the store is followed
 * by a Save.
 */
#include "game/core/stored_record.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/time/date_time.h"
#include "engine/util/log.h"

namespace game {

bool ReadStoredRecord(engine::Context& ctx, std::string_view key, engine::Record& record) {
  engine::PreferenceStore& prefs = *ctx.GetSubsystem<engine::PreferenceStore>();
  const std::string text = prefs.GetString(key);
  // An empty text counts as absent, so it is neither parsed nor set aside.
  if (text.empty()) return false;
  if (const engine::RecordReadResult read = engine::ReadRecordJson(text, record); !read) {
    SetUnreadableAside(ctx, key, text, read.error);
    return false;
  }
  return true;
}

void SetUnreadableAside(engine::Context& ctx, std::string_view key, std::string_view text, std::string_view why) {
  engine::PreferenceStore& prefs = *ctx.GetSubsystem<engine::PreferenceStore>();
  const std::string kept = KeepUnreadable(prefs, ctx.wallClock(), key, text);
  // Removed only once the copy is saved: a crash in between leaves both.
  prefs.DeleteKey(key);
  prefs.Save();
  engine::log::Warning("Stored {} cannot be read ({}); set aside as {}", key, why, kept);
}

void WriteStoredRecord(engine::Context& ctx, std::string_view key, const engine::Record& record) {
  engine::PreferenceStore& prefs = *ctx.GetSubsystem<engine::PreferenceStore>();
  prefs.SetString(key, engine::WriteRecordJson(record));
  prefs.Save();
}

std::string KeepUnreadable(engine::PreferenceStore& prefs, const engine::WallClock& clock, std::string_view key,
                           std::string_view text) {
  const engine::DateTime now = engine::DateTime::UtcNow(clock);
  const std::string stamped = fmt::format("{}_unreadable_{:04}{:02}{:02}-{:02}{:02}{:02}", key, now.year(), now.month(),
                                          now.day(), now.hour(), now.minute(), now.second());
  std::string kept = stamped;
  // The stamp is only exact to the second, so two failures of one key can collide. With the plain
  // stamp and its "-2" both taken, the loop tries "-3" and stops there if it is free.
  for (int n = 2; prefs.Has(kept); ++n) kept = fmt::format("{}-{}", stamped, n);
  prefs.SetString(kept, text);
  prefs.Save();
  return kept;
}

}  // namespace game
