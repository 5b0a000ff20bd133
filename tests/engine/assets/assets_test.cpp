/*
 * Checks the asset loader against real files in a temporary folder: how loads finish, are shared,
 * fail and are released. The fixture writes the files, then adds the Assets subsystem over that
 * folder. The tests call Load and step the app before they read a result, because an operation is
 * not done in the frame that asked for it. Operations are compared with each other to tell a
 * shared load from a fresh one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::TempDir;
using nembrix::testing::TestApp;

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("levels/LevelData_1.json", R"({"id":1})");
    Write("notes/readme.txt", "plain text");
    // Cut off after the colon, so the file is found but its parse fails.
    Write("levels/Broken_1.json", R"({"id":)");
    Write("Resources/FirebaseRemoteConfigDefault.json", R"({"capping_inter":"30"})");
    assets = &t.ctx().AddSubsystem<engine::Assets>(engine::AssetsDef{root.path()});
  }
  void Write(const std::string& relative, const std::string& text) {
    const auto path = root.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Members are destroyed in reverse order, so the app and its subsystem go before the folder they
  // read from.
  TempDir root;
  TestApp t;
  engine::Assets* assets = nullptr;
};

TEST_F(AssetsTest, LoadsCompleteInALaterFrameAndShareOneOperation) {
  t.step();
  auto first = assets->Load("LevelData_1");
  auto second = assets->Load("LevelData_1");
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first->isDone());
  t.step();
  ASSERT_TRUE(first->isDone());
  EXPECT_FALSE(first->failed());
  EXPECT_EQ(first->text(), R"({"id":1})");

  // An address is the bare file name: neither the folder nor the extension is given, and text
  // files load like JSON ones.
  auto text = assets->Load("readme");
  t.step();
  EXPECT_EQ(text->text(), "plain text");

  // Held twice: freed with the second release only.
  assets->Release("LevelData_1");
  // Two loads less one release leave one hold, so this returns the same operation and raises the
  // count to two. The two releases below bring it to zero, and the Load after them has to start a
  // new operation.
  EXPECT_EQ(assets->Load("LevelData_1"), first);
  assets->Release("LevelData_1");
  assets->Release("LevelData_1");
  EXPECT_NE(assets->Load("LevelData_1"), first);
}

TEST_F(AssetsTest, FailuresAreClearAndNotKept) {
  struct Case {
    const char* address;
    const char* errorMentions;
  };
  const Case cases[] = {{"LevelData_404", "no asset"}, {"Broken_1", "not valid JSON"}};
  for (const auto& c : cases) {
    auto load = assets->Load(c.address);
    t.step();
    ASSERT_TRUE(load->isDone()) << c.address;
    EXPECT_TRUE(load->failed()) << c.address;
    EXPECT_NE(load->error().find(c.errorMentions), std::string::npos) << load->error();
  }
  // The missing asset arrives (a download, a new file): asking again finds it.
  Write("levels/LevelData_404.json", "{}");
  // This address failed in the loop above; a remembered failure would come back here instead of
  // the new file.
  auto retry = assets->Load("LevelData_404");
  t.step();
  EXPECT_FALSE(retry->failed());
  EXPECT_EQ(retry->text(), "{}");
}

TEST_F(AssetsTest, ResourcesAreReadAtOnceAndCatalogueCallsComplete) {
  // No step comes before this check: resources do not wait for a frame.
  EXPECT_EQ(assets->LoadResource("FirebaseRemoteConfigDefault").value_or(""), R"({"capping_inter":"30"})");
  EXPECT_FALSE(assets->LoadResource("Missing").has_value());
  auto check = assets->CheckForCatalogUpdates();
  auto update = assets->UpdateCatalogs();
  t.step();
  EXPECT_TRUE(check->isDone() && !check->failed());
  EXPECT_TRUE(update->isDone() && !update->failed());
}

}  // namespace
