/*
 * Derives the data directory from environment variables and the program's directory from its link
 * under /proc.
 */
#include "engine/util/paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

std::filesystem::path DefaultDataDirectory(std::string_view appName) {
  // An empty variable counts as unset; joining it would give a path relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / appName;
  return std::filesystem::current_path() / (std::string(appName) + "-data");
}

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  // With the error_code overload a failed read gives an empty path instead of throwing.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

}  // namespace engine
