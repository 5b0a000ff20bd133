#include "engine/util/paths.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "nembrix";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "nembrix";
  return std::filesystem::current_path() / "nembrix-data";
}

}  // namespace engine
