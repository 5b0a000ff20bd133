#pragma once
// A record kept as JSON under one preference key, for the managers that keep
// their own small records beside the save record.

#include <string_view>

namespace engine {
class PreferenceStore;
class Record;
}  // namespace engine

namespace game {

/// Reads the record stored under `key`; false (the record unchanged) when absent or unreadable.
bool ReadStoredRecord(const engine::PreferenceStore& prefs, std::string_view key, engine::Record& record);
/// Stores the record under `key` and flushes the store.
void WriteStoredRecord(engine::PreferenceStore& prefs, std::string_view key, const engine::Record& record);

}  // namespace game
