#pragma once
// Managers that a caller expects to exist (it calls them without a presence
// check). A missing one is skipped rather than crashing, and its absence is
// logged once per run, so a scene that lacks it stays quiet after the first call.

namespace game {

/// Logs that the named manager is missing, the first time only.
void LogMissingManagerOnce(const char* name);

/// The manager, or null after logging its absence once.
template <class T>
T* Required(T* manager, const char* name) {
  if (!manager) LogMissingManagerOnce(name);
  return manager;
}

}  // namespace game
