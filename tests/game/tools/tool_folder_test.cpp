// The one folder a developer tool writes in.

#include <gtest/gtest.h>

#include <fstream>

#include "game/tools/tool_folder.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Tries to write past the edge of a ToolFolder and checks the disk as well as the results. Open
// returns an empty optional when it refuses a root; Inside and WriteFile return false for a bad
// path, and the reason goes into the caller's string. A second temporary folder plays the outside,
// which must stay untouched.
TEST(ToolFolder, PathsThatLeadOutOfTheFolderAreRefused) {
  TempDir root, elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), root.path() / "link");
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(root.path(), error);
  ASSERT_TRUE(folder) << error;
  // "a/../../x.png" steps into a, back to the root and then above it. "link/x.png" has no dots at
  // all, so only following the link shows where it leads.
  for (const std::filesystem::path& bad : {std::filesystem::path("../x.png"), std::filesystem::path("a/../../x.png"),
                                          elsewhere.path() / "x.png", std::filesystem::path("link/x.png"),
                                          std::filesystem::path("")}) {
    // Cleared each time, or the message for the previous path would satisfy the check below.
    error.clear();
    EXPECT_FALSE(folder->Inside(bad, error)) << bad;
    EXPECT_FALSE(folder->WriteFile(bad, "x", error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_TRUE(folder->Inside("a/b.png", error));
}

TEST(ToolFolder, AWriteReplacesTheFileAndALinkInItsPlaceIsNotFollowed) {
  TempDir root, elsewhere;
  const std::filesystem::path outside = elsewhere.path() / "kept.txt";
  std::ofstream(outside) << "kept";
  std::filesystem::create_directories(root.path() / "sub");
  // A write through this link would change kept.txt outside the folder.
  std::filesystem::create_symlink(outside, root.path() / "sub" / "out.txt");
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(root.path(), error);
  ASSERT_TRUE(folder);
  ASSERT_TRUE(folder->WriteFile("sub/out.txt", "first", error)) << error;
  ASSERT_TRUE(folder->WriteFile("sub/out.txt", "second", error)) << error;
  // Neither parent folder exists yet, so WriteFile has to create both.
  ASSERT_TRUE(folder->WriteFile("new/deeper/file.txt", "made", error)) << error;
  std::ifstream kept(outside), written(root.path() / "sub" / "out.txt");
  std::string keptText, writtenText;
  kept >> keptText;
  written >> writtenText;
  EXPECT_EQ(keptText, "kept");
  EXPECT_EQ(writtenText, "second");
  EXPECT_FALSE(std::filesystem::is_symlink(root.path() / "sub" / "out.txt"));
  EXPECT_TRUE(std::filesystem::exists(root.path() / "new" / "deeper" / "file.txt"));
}

TEST(ToolFolder, AFileWhereTheFolderShouldBeIsRefused) {
  TempDir root;
  // The temporary stream closes at the end of the statement, so the file is complete before Open
  // sees it.
  std::ofstream(root.path() / "plain") << "x";
  std::string error;
  EXPECT_FALSE(game::ToolFolder::Open(root.path() / "plain", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nembrix::testing
