#pragma once
// The program's names, handed to the engine wherever it needs one.

#include <string_view>

namespace nembrix {

/// The program's file name: its data directory and its installed share folder.
inline constexpr std::string_view kAppName = "nembrix";
/// The name players see (the window title).
inline constexpr std::string_view kAppTitle = "Nembrix";
/// The environment variable that points the program at an assets directory.
inline constexpr const char* kAssetsEnvironmentVariable = "NEMBRIX_ASSETS";

}  // namespace nembrix
