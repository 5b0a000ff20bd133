#pragma once
// Where the game's shipped assets are. A directory given outright wins (the
// tests' build root, the "assets.root" setting), then $NEMBRIX_ASSETS, then
// the installed layout next to the program: <prefix>/bin/nembrix reads
// <prefix>/share/nembrix/assets, so a prefix can move. The build tree mirrors
// that layout, so a freshly built program finds the checkout's assets too.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace nembrix {

struct AssetsLookup {
  /// A directory given outright; empty for none.
  std::filesystem::path given;
  /// The value of $NEMBRIX_ASSETS; empty for none.
  std::string environment;
  /// The running program's directory; empty when unknown.
  std::filesystem::path programDirectory;
};

/// No assets directory where the lookup pointed.
class MissingAssetsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The assets directory; throws MissingAssetsError naming where it looked.
std::filesystem::path FindAssetsRoot(const AssetsLookup& lookup);

/// The lookup of the running program: $NEMBRIX_ASSETS and its own directory.
AssetsLookup ProgramAssetsLookup(std::filesystem::path given);

}  // namespace nembrix
