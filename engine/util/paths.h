#pragma once
// Where a program keeps its files on this machine.

#include <filesystem>
#include <string_view>

namespace engine {

/// $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>, else ./<appName>-data.
std::filesystem::path DefaultDataDirectory(std::string_view appName);

/// The directory of the running program's executable; empty when it cannot be told.
std::filesystem::path ProgramDirectory();

}  // namespace engine
