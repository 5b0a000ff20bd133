// Another process holds the database locked: the file is never moved aside,
// the store runs on a copy of what it holds and the next save after the lock
// lands.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/sqlite_lock_holder.h"
#include "tests/support/test_app.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceStoreDef;
using namespace std::chrono_literals;
using nembrix::testing::SqliteLockHolder;
using nembrix::testing::TempDir;

class LockedPreferenceStore : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore store(ctx, {file});
    store.SetString("DataSaved", "{\"level\":3}");
    store.SetInt("tut_hammer", 1);
    ASSERT_TRUE(store.Save());
  }
  std::unique_ptr<PreferenceStore> Open() {
    return std::make_unique<PreferenceStore>(ctx, PreferenceStoreDef{file, /*openLockWait=*/100ms, /*openTries=*/2});
  }

  engine::Context ctx;
  TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.db";
};

TEST_F(LockedPreferenceStore, IsNeverMovedAsideAndRunsOnACopyOfWhatItHolds) {
  SqliteLockHolder holder(file, 3s);
  auto store = Open();
  EXPECT_NE(store->openError().find("locked"), std::string::npos) << store->openError();
  EXPECT_TRUE(store->keptAside().empty());
  EXPECT_TRUE(store->detached());
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetString("DataSaved"), "{\"level\":3}");
  EXPECT_EQ(store->GetInt("tut_hammer"), 1);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();

  store->SetString("DataSaved", "{\"level\":4}");
  EXPECT_FALSE(store->Save()) << "the lock is still held";
  holder.WaitReleased();
  EXPECT_TRUE(store->Save()) << "the next save after the lock lands";
  EXPECT_FALSE(store->detached());

  auto reopened = Open();
  EXPECT_TRUE(reopened->openError().empty()) << reopened->openError();
  EXPECT_EQ(reopened->GetString("DataSaved"), "{\"level\":4}");
  EXPECT_EQ(reopened->GetInt("tut_hammer"), 1) << "values the store did not change are kept";
}

TEST_F(LockedPreferenceStore, ASaveWaitsOutALockShorterThanItsWait) {
  // The holder starts first: a process forked with an open connection would share its locks.
  SqliteLockHolder holder(file, 1s, SqliteLockHolder::Lock::kWriters);
  auto store = Open();
  EXPECT_TRUE(store->openError().empty()) << "others may read while one writes";
  store->SetInt("tut_hammer", 2);
  EXPECT_FALSE(store->Save()) << "an ordinary save does not wait that long";
  EXPECT_TRUE(store->Save(PreferenceStore::kQuitLockWait));
  holder.WaitReleased();
  EXPECT_EQ(Open()->GetInt("tut_hammer"), 2);
}

TEST_F(LockedPreferenceStore, AFileThatIsNoDatabaseIsStillMovedAside) {
  // Its log goes too: a close leaves the log, and a log holding every page would read back.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
  auto store = Open();
  EXPECT_FALSE(store->keptAside().empty());
  EXPECT_FALSE(store->detached());
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Save());
}

}  // namespace
