/*
 * Remembers each name it has logged, so repeated calls with the same name add no further warnings.
 */
#include "game/core/required_manager.h"

#include <set>
#include <string>

#include "engine/util/log.h"

namespace game {

void LogMissingManagerOnce(const char* name) {
  static std::set<std::string> logged;
  if (logged.insert(name).second) engine::log::Warning("{} is missing: its calls are skipped", name);
}

}  // namespace game
