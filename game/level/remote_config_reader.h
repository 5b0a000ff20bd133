#pragma once
// What the remote level-settings readers share: the text of a remote key, the
// wait for the configuration start-up to be over, and the stored copy that
// stands in when a later start gets no usable remote text.

#include <functional>
#include <string>
#include <string_view>

#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

/// The text of a remote-configuration key; empty when the key has none.
std::string RemoteConfigText(engine::Context& ctx, std::string_view key);

/// Reads `key`'s remote text into `record`; false when the text is empty or
/// unreadable (logged), the record then as it was.
bool ReadRemoteRecord(engine::Context& ctx, std::string_view key, engine::Record& record);

/// True once the analytics front exists and says the configuration start-up is over.
bool RemoteConfigDone();

/// Checks once a second until the configuration start-up is over.
engine::Routine WaitRemoteConfigDone();

/// Reads `key`'s remote text through `parseRemote`; when that text is empty or
/// refused, reads the copy stored under `key` (when not empty) through
/// `parseStored`, which is false when it cannot read it: such a copy is set
/// aside. An accepted remote text becomes the stored copy.
void ReadRemoteOrStored(engine::Context& ctx, std::string_view key,
                        const std::function<bool(const std::string&)>& parseRemote,
                        const std::function<bool(const std::string&)>& parseStored);

}  // namespace game
