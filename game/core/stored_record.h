#pragma once
// A record kept as JSON under one preference key, for the managers that keep
// their own small records beside the save record. A stored text that cannot
// be read is never lost: it is first kept under a key of its own.

#include <string>
#include <string_view>

#include "engine/fwd.h"

namespace game {

/// Reads the record stored under `key`; false (the record unchanged) when
/// absent or unreadable. An unreadable text is set aside (SetUnreadableAside).
bool ReadStoredRecord(engine::Context& ctx, std::string_view key, engine::Record& record);
/// Stores the record under `key` and flushes the store.
void WriteStoredRecord(engine::Context& ctx, std::string_view key, const engine::Record& record);

/// Moves a stored text that could not be read (`why`) from `key` to a key
/// of its own (KeepUnreadable) and logs it: it is not read again at the next
/// start, so no copy of the same text piles up, and nothing is lost.
void SetUnreadableAside(engine::Context& ctx, std::string_view key, std::string_view text, std::string_view why);

/// Keeps a stored text that could not be read under
/// "<key>_unreadable_<UTC yyyyMMdd-HHmmss>" (with "-2", "-3", ... when that key
/// is taken) and flushes the store, so that nothing written over `key` later
/// can lose it. Returns the key it is kept under.
std::string KeepUnreadable(engine::PreferenceStore& prefs, const engine::WallClock& clock, std::string_view key,
                           std::string_view text);

}  // namespace game
