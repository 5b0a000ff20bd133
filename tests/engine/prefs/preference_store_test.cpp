#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/test_app.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceStoreDef;
using nembrix::testing::TempDir;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> Open() {
    return std::make_unique<PreferenceStore>(ctx, PreferenceStoreDef{dir.path() / "prefs.db"});
  }
  engine::Context ctx;
  TempDir dir;
};

TEST_F(PreferenceStoreTest, SavedValuesOfEachTypeSurviveAReopen) {
  // Keys that would break SQL built from text must be stored like any other.
  const std::string hostileKey = "k'); DROP TABLE prefs; --";
  {
    auto store = Open();
    store->SetInt("level", -42);
    store->SetFloat("ratio", 0.1f);
    store->SetString("DataSaved", std::string("{\"a\":1}\0tail", 12));
    store->SetString(hostileKey, "x'y");
    store->SetInt("dropped", 1);
    store->DeleteKey("dropped");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_TRUE(store->openError().empty());
  EXPECT_EQ(store->GetInt("level"), -42);
  EXPECT_EQ(store->GetFloat("ratio"), 0.1f);
  EXPECT_EQ(store->GetString("DataSaved"), std::string("{\"a\":1}\0tail", 12));
  EXPECT_EQ(store->GetString(hostileKey), "x'y");
  EXPECT_FALSE(store->Has("dropped"));
}

// A close leaves the saves in the write-ahead log: each later open must still read the
// newest of every value, session after session.
TEST_F(PreferenceStoreTest, SavesLeftInTheLogAtCloseReadBackSessionAfterSession) {
  for (int session = 1; session <= 12; ++session) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("sessions"), session - 1);
    EXPECT_EQ(store->GetString("DataSaved"), std::string(static_cast<std::size_t>(session - 1) * 1000, 'x'));
    store->SetInt("sessions", session);
    store->SetString("DataSaved", std::string(static_cast<std::size_t>(session) * 1000, 'x'));
    ASSERT_TRUE(store->Save());
  }
}

// One store saves again and again on the statements it keeps: each save, writing or
// removing a key, is what another connection reads while the first stays open.
TEST_F(PreferenceStoreTest, SaveAfterSaveOnOneOpenStoreIsReadByAnother) {
  auto writer = Open();
  for (int save = 1; save <= 6; ++save) {
    writer->SetInt("level", save);
    if (save % 2) writer->DeleteKey("coupon");
    else writer->SetString("coupon", "c" + std::to_string(save));
    ASSERT_TRUE(writer->Save());
    auto reader = Open();
    EXPECT_EQ(reader->GetInt("level"), save);
    EXPECT_EQ(reader->Has("coupon"), save % 2 == 0) << "save " << save;
    if (save % 2 == 0) {
      EXPECT_EQ(reader->GetString("coupon"), "c" + std::to_string(save));
    }
  }
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotWrittenAndDeleteAllClearsTheFile) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    store->Save();
    store->SetInt("unsaved", 2);
  }
  {
    auto store = Open();
    EXPECT_TRUE(store->Has("kept"));
    EXPECT_FALSE(store->Has("unsaved"));
    store->DeleteAll();
    store->SetString("after", "x");
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->Has("kept"));
  EXPECT_EQ(store->GetString("after"), "x");
}

TEST_F(PreferenceStoreTest, AValueOfAnotherTypeReadsAsTheFallback) {
  auto store = Open();
  store->SetString("n", "5");
  EXPECT_EQ(store->GetInt("n", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("missing", "d"), "d");
}

TEST_F(PreferenceStoreTest, ACorruptFileIsKeptAsideAndReported) {
  const auto file = dir.path() / "prefs.db";
  {
    std::ofstream out(file, std::ios::binary);
    out << std::string(8192, 'x');
  }
  auto store = Open();
  EXPECT_FALSE(store->openError().empty());
  ASSERT_FALSE(store->keptAside().empty());
  ASSERT_TRUE(std::filesystem::exists(store->keptAside()));
  EXPECT_EQ(std::filesystem::file_size(store->keptAside()), 8192u);  // untouched
  // The game goes on with a fresh, working store.
  EXPECT_TRUE(store->persistent());
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Open()->GetInt("a"), 1);
}

}  // namespace
