/*
 * Gives the level-settings readers one way to fetch a remote text by key. ReadRemoteRecord parses
 * that text straight into a record, while ReadRemoteOrStored leaves parsing to its callbacks and
 * falls back to the preference store. A missing remote subsystem reads as empty text, so both
 * handle it like a key without a value.
 */
#include "game/level/remote_config_reader.h"

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/stored_record.h"
#include "platform/remote_config/remote_config.h"

namespace game {

std::string RemoteConfigText(engine::Context& ctx, std::string_view key) {
  const auto* remote = ctx.GetSubsystem<platform::RemoteConfig>();
  return remote ? remote->GetValue(key).AsString() : std::string();
}

bool ReadRemoteRecord(engine::Context& ctx, std::string_view key, engine::Record& record) {
  const std::string text = RemoteConfigText(ctx, key);
  if (text.empty()) return false;
  const engine::RecordReadResult read = engine::ReadRecordJson(text, record);
  if (!read) engine::log::Warning("{} is unreadable: {}", key, read.error);
  return static_cast<bool>(read);
}

bool RemoteConfigDone() {
  const FirebaseManager* front = FirebaseManager::Ins.get();
  return front && front->is_remote_config_done;
}

// Tests before the first wait, so a start-up that is already over costs no delay.
engine::Routine WaitRemoteConfigDone() {
  while (!RemoteConfigDone()) co_await engine::WaitSeconds{1};
}

void ReadRemoteOrStored(engine::Context& ctx, std::string_view key,
                        const std::function<bool(const std::string&)>& parseRemote,
                        const std::function<bool(const std::string&)>& parseStored) {
  auto* prefs = ctx.GetSubsystem<engine::PreferenceStore>();
  const std::string text = RemoteConfigText(ctx, key);
  // The text is stored only after the parser accepts it, so a refused one cannot replace the last
  // usable copy.
  if (!text.empty() && parseRemote(text)) {
    if (prefs) {
      prefs->SetString(key, text);
      prefs->Save();
    }
    return;
  }
  // Reached with an empty or a refused remote text; without a stored copy neither parser's data
  // changes further.
  if (!prefs || !prefs->Has(key)) return;
  const std::string stored = prefs->GetString(key);
  if (!stored.empty() && !parseStored(stored)) SetUnreadableAside(ctx, key, stored, "not a readable record");
}

}  // namespace game
