#pragma once
// Where the game keeps its files on this machine.

#include <filesystem>

namespace engine {

/// $XDG_DATA_HOME/nembrix, else ~/.local/share/nembrix, else ./nembrix-data.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
