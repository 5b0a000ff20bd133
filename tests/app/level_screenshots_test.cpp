// The level screenshot series, run headless on the offscreen surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/level_screenshots.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Names are kept relative to the root, so the temporary directory's own path does not enter the
// comparison; directories are skipped.
std::set<std::string> Pictures(const std::filesystem::path& root) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) names.insert(std::filesystem::relative(entry.path(), root).string());
  return names;
}

TEST(LevelScreenshots, EveryStepOfTheRangeIsPhotographedIntoTheFolderOnly) {
  TempDir out;
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(out.path(), error);
  ASSERT_TRUE(folder);
  LevelScreenshotRun run;
  run.from = 2;
  run.to = 3;
  run.assetDir = std::filesystem::path(NEMBRIX_SOURCE_DIR) / "assets";
  // Both ends of the range count: levels 2 and 3 with two steps each make 4 pictures.
  ASSERT_EQ(TakeLevelScreenshots(run, *folder, error), 4) << error;
  const std::set<std::string> names = Pictures(out.path());
  // Counts the files on disk as well as the returned number, so a stray file or one picture
  // written over another shows up.
  ASSERT_EQ(names.size(), 4u);
  for (const char* expected : {"Screenshots/Step1/level_2_step1_", "Screenshots/Step2/level_2_step2_",
                               "Screenshots/Step1/level_3_step1_", "Screenshots/Step2/level_3_step2_"}) {
    // The rest of the name is left open. No name can match two of these prefixes, so four matches
    // account for all four files.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [&](const std::string& name) { return name.starts_with(expected) && name.ends_with(".png"); }))
        << expected;
  }
}

}  // namespace
}  // namespace nembrix::testing
