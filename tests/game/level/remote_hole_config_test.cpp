// Remote hole changes: the version gate, which configuration wins, and the
// stored copy that stands in for a missing or refused remote text.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "game/level/remote_hole_config.h"
#include "tests/game/level/remote_settings_fixture.h"

namespace nembrix::testing {
namespace {

using game::BaseRemoteHoleController;
using game::RemoteHoleConfigModel;
using game::RemoteHoleStep1Controller;
using game::RmoteConfigHoleManager;

// Parts compare as numbers, not as text: "1.10" against "1.9" ties on 1 and then 10 beats 9, so
// the order is 1, where a plain string comparison would give the opposite. "1.2" against "1.2.0"
// gives 0 because the absent third part counts as zero.
TEST(RemoteHoleVersions, ComparePartByPartWithMissingPartsAsZero) {
  struct Case {
    const char* a;
    const char* b;
    // Sign of a against b; nullopt when either text has an empty or non-numeric part, which must
    // stay distinct from 0 for equal.
    std::optional<int> order;
  };
  const Case cases[] = {{"1.2", "1.2.0", 0}, {"1.10", "1.9", 1},      {"2", "10", -1},      {"1.5", "1.6", -1},
                        {"1.6", "1.5.9", 1}, {"1.x", "1.0", std::nullopt}, {"", "1", std::nullopt},
                        {"1..2", "1.0.2", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(BaseRemoteHoleController::CompareVersions(c.a, c.b), c.order);
  }
}

// The per-design text asks this app version or an older one; its position of 40 is also
// covered by a range, and a later row for 41 replaces the earlier one.
constexpr const char* kRemote = R"({
  "step1_level_hole_config_test": {"versionApp": "0.0.1", "datas": [
    {"level": 40, "remoteHoleIndex": [1, 3], "addHoleDatas": [{"positon": {"x": 1, "y": 2, "z": 0}, "hasZidud": 1}]},
    {"level": 41, "remoteHoleIndex": [5]},
    {"level": 41, "remoteHoleIndex": [6]}]},
  "step1_multi_level_hole_config": {"datas": [
    {"levelStart": 30, "levelEnd": 50, "addHoleDatas": [{"positon": {"x": 3, "y": 0, "z": 0}, "hasZidud": 0}]},
    {"levelStart": 45, "levelEnd": 60, "addHoleDatas": [{"positon": {"x": 4, "y": 0, "z": 0}, "hasZidud": 0}]},
    {"levelStart": 70, "levelEnd": 60, "addHoleDatas": [{"positon": {"x": 5, "y": 0, "z": 0}, "hasZidud": 0}]}]}
})";

// Level 40 lies in the range 30 to 50 as well, yet its own row wins, so the added hole has x 1 and
// not 3.
TEST(RemoteHoles, PerDesignWinsOverRangesAndEarlierRangesOverLaterOnes) {
  RemoteSettingsStartUp r(kRemote);
  ASSERT_TRUE(r.s->StartAndLoad());
  const RmoteConfigHoleManager& holes = *RmoteConfigHoleManager::instance;

  struct Case {
    int level, step;
    bool found;
    std::vector<std::int32_t> removed;
    // Since 0 means no hole, a hole added in kRemote needs a nonzero x to be checked here.
    float addedX;  // x of the one added hole, 0 for none
  };
  // Level 47 lies in both 30 to 50 and 45 to 60 and takes x 3 from the earlier range; 55 lies only
  // in the later one and takes x 4. Level 50 shows that the end of a range is included. Level 65
  // would match only if the reversed range 70 to 60 were swapped round, so it finds nothing.
  const Case cases[] = {
      {40, 1, true, {1, 3}, 1}, {41, 1, true, {6}, 0},  {35, 1, true, {}, 3}, {50, 1, true, {}, 3},
      {47, 1, true, {}, 3},     {55, 1, true, {}, 4},   {29, 1, false, {}, 0}, {65, 1, false, {}, 0},
      {40, 2, false, {}, 0},    {7, 3, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " step " + std::to_string(c.step));
    const std::optional<RemoteHoleConfigModel> record = holes.GetRemoteHole(c.level, c.step);
    ASSERT_EQ(record.has_value(), c.found);
    if (!record) continue;
    // A record that comes from a range carries the level asked for, such as 35, not a bound of the
    // range.
    EXPECT_EQ(record->level, c.level);
    EXPECT_EQ(record->remoteHoleIndex, c.removed);
    // Fatal on a mismatch, because the check below indexes the first added hole.
    ASSERT_EQ(record->addHoleDatas.size(), c.addedX != 0 ? 1u : 0u);
    if (c.addedX != 0) {
      EXPECT_FLOAT_EQ(record->addHoleDatas[0].positon.x, c.addedX);
    }
  }
  // kRemote has a space after the colon and this fragment has none, so the kept text is a compact
  // rewriting, not the served bytes.
  EXPECT_NE(r.s->prefs().GetString(RemoteHoleStep1Controller::kPerDesignKey).find("\"level\":40"), std::string::npos)
      << "the accepted per-design text is kept for later starts";
}

// A stored copy from an earlier run asks for a newer app: it is not gated again.
constexpr const char* kStored = R"({"versionApp":"999","datas":[{"level":8,"remoteHoleIndex":[2]}]})";

// Level 8 appears only in the stored copy and level 9 only in the remote texts, so which of the
// two is found tells which source was used.
TEST(RemoteHoles, TheStoredCopyStandsInForAMissingNewerOrUnreadableRemoteText) {
  struct Case {
    const char* name;
    // Pasted unescaped into the served object, so it must itself be valid JSON. The "not JSON"
    // case is therefore a quoted string whose content does not parse, which leaves the outer
    // object readable.
    std::string remoteText;  // JSON value of the per-design key; empty: the key is not served
    bool storedApplies;
  };
  const Case cases[] = {
      {"missing", "", true},
      {"for a newer app", R"({"versionApp": "999.0", "datas": [{"level": 9}]})", true},
      {"not JSON", R"("{not json")", true},
      {"a version that does not read", R"({"versionApp": "1.x", "datas": [{"level": 9}]})", true},
      {"accepted", R"({"versionApp": "0", "datas": [{"level": 9}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteSettingsStartUp r(c.remoteText.empty() ? "{}" : R"({"step1_level_hole_config_test": )" + c.remoteText + "}");
    // Must come before StartAndLoad, which is when the stored copy is read.
    r.s->prefs().SetString(RemoteHoleStep1Controller::kPerDesignKey, kStored);
    ASSERT_TRUE(r.s->StartAndLoad());
    const RmoteConfigHoleManager& holes = *RmoteConfigHoleManager::instance;
    EXPECT_EQ(holes.GetRemoteHole(8, 1).has_value(), c.storedApplies);
    EXPECT_EQ(holes.GetRemoteHole(9, 1).has_value(), !c.storedApplies);
    // An accepted text overwrites the key, so it no longer equals kStored; in the other cases the
    // copy stays exactly as it was.
    EXPECT_EQ(r.s->prefs().GetString(RemoteHoleStep1Controller::kPerDesignKey) == kStored, c.storedApplies)
        << "a refused remote text is never stored";
  }
}

// Records merge by level: the remote row for 7 turns the local [1] into [2], while 12, absent from
// the remote text, keeps its local [4].
TEST(RemoteHoles, StepTwoStartsFromItsLocalTextAndRemoteRecordsReplaceOrFillIt) {
  // Declared before the start-up object, so it is destroyed after it and outlasts the app that
  // reads from it.
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "Resources");
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the app starts.
  std::ofstream(assets.path() / "Resources" / "RemoteHoleStep2Local.json")
      << R"({"datas":[{"level":7,"remoteHoleIndex":[1]},{"level":12,"remoteHoleIndex":[4]}]})";
  RemoteSettingsStartUp r(R"({"step2_level_hole_config_test": {"versionApp": "0", "datas": [
                             {"level": 7, "remoteHoleIndex": [2]}]}})",
                          {"assets.root=" + assets.path().string()});
  ASSERT_TRUE(r.s->StartAndLoad());
  const RmoteConfigHoleManager& holes = *RmoteConfigHoleManager::instance;
  ASSERT_TRUE(holes.GetRemoteHole(7, 2));
  EXPECT_EQ(holes.GetRemoteHole(7, 2)->remoteHoleIndex, std::vector<std::int32_t>{2});
  ASSERT_TRUE(holes.GetRemoteHole(12, 2));
  EXPECT_EQ(holes.GetRemoteHole(12, 2)->remoteHoleIndex, std::vector<std::int32_t>{4});
  EXPECT_FALSE(holes.GetRemoteHole(7, 1)) << "each step has its own changes";
}

}  // namespace
}  // namespace nembrix::testing
