// Which assets directory the game takes, and what it says when there is none.

#include "app/assets_location.h"

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// An installed prefix: the program in bin/, its assets where the install puts them.
struct Layout {
  // Must stay the first member: the paths below are initialised from it in declaration order.
  TempDir root;
  std::filesystem::path given = root.path() / "given";
  std::filesystem::path fromEnvironment = root.path() / "env";
  std::filesystem::path program = root.path() / "prefix" / "bin";
  // Folds any ".." by spelling alone, without touching the disk, so the path can be worked out
  // before the directory exists.
  std::filesystem::path installed = (program / NEMBRIX_ASSETS_FROM_PROGRAM).lexically_normal();
  std::filesystem::path missing = root.path() / "missing";
};

TEST(AssetsLocation, TheFirstDirectoryToldWinsAndTheInstalledOneIsTheDefault) {
  Layout at;
  // All the candidates exist, so only their order of precedence can decide each case below.
  for (const auto& dir : {at.given, at.fromEnvironment, at.program, at.installed})
    std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    AssetsLookup lookup;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"given beats the environment", {at.given, at.fromEnvironment.string(), at.program}, at.given},
      {"the environment beats the install", {{}, at.fromEnvironment.string(), at.program}, at.fromEnvironment},
      {"the install beside the program", {{}, {}, at.program}, at.installed},
  };
  for (const Case& c : cases) EXPECT_EQ(FindAssetsRoot(c.lookup), c.expected) << c.name;
}

TEST(AssetsLocation, AMissingDirectoryIsRefusedByNameWithoutTryingTheNext) {
  Layout at;
  // The install is really there, so in the first two cases a lookup that fell through to it would
  // return a directory instead of throwing.
  std::filesystem::create_directories(at.installed);
  struct Case {
    const char* name;
    AssetsLookup lookup;
    std::string named;
  };
  // The third case puts the program itself under the missing directory, so its install is absent
  // too. The last has no candidate at all, and the message must then contain NEMBRIX_ASSETS
  // instead of a path.
  const Case cases[] = {
      {"given", {at.missing, {}, at.program}, at.missing.string()},
      {"environment", {{}, at.missing.string(), at.program}, at.missing.string()},
      {"beside the program", {{}, {}, at.missing / "bin"},
       (at.missing / "bin" / NEMBRIX_ASSETS_FROM_PROGRAM).lexically_normal().string()},
      {"program unknown", {{}, {}, {}}, "NEMBRIX_ASSETS"},
  };
  for (const Case& c : cases) {
    // Returning at all is a failure, recorded without ending the loop so that the remaining cases
    // still run.
    try {
      FindAssetsRoot(c.lookup);
      ADD_FAILURE() << c.name << ": a missing directory was taken";
    } catch (const MissingAssetsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace nembrix::testing
