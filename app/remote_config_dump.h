#pragma once
// The served remote configuration written as the game's local defaults text:
// the game starts headless against the URL, and once its start-up fetch has
// been activated, the active values are dumped into the folder.

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/tools/tool_folder.h"

namespace nembrix {

/// Fetches the configuration served at `url` and writes it into `out`; false
/// with `error` when the fetch failed (nothing is written then).
bool DumpRemoteConfig(const std::string& url, const std::filesystem::path& assetDir, const game::ToolFolder& out,
                      std::string& error);

}  // namespace nembrix
