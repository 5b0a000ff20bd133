// Syncing a file through a descriptor of its own: a file that is missing is a clear
// error at once, not a sync that silently covers nothing.
#include "file_sync.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "storage.hpp"

namespace gameserver {
namespace {

TEST(FileSync, SyncsAFileThatExistsAndNamesOneThatDoesNot) {
  const auto dir = std::filesystem::temp_directory_path() / ("nembrix-file-sync-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto present = (dir / "log").string();
  std::ofstream(present) << "frames";
  EXPECT_NO_THROW(FileSync(present).sync());

  const auto missing = (dir / "gone").string();
  try {
    FileSync{missing};
    ADD_FAILURE() << "opened a file that does not exist";
  } catch (const StorageError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gameserver
