/*
 * Reads level records from JSON, writes them back and checks the small lookups they answer, such
 * as which step to play or which positions a chocolate chain holds. The reading and round-trip
 * tests share one authored text, kLevelText, which leaves some fields out so that defaults are
 * covered as well; the others fill records by hand or use a short text of their own. Each test
 * makes its own records, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include "engine/records/record_json.h"
#include "game/level/level_data.h"

namespace game {
namespace {

// A small authored step, as it sits in a level file.
constexpr const char* kLevelText = R"({"level":3,"step1":{"templateId":7,
 "holeModels":[{"id":1,"transModel":{"position":{"x":-1,"y":2,"z":0},"localScale":{"x":1,"y":1,"z":1},"rotation":{"x":0,"y":0,"z":0}},"hasZidud":true},
               {"id":2,"transModel":{"position":{"x":1,"y":2,"z":0}},"hasZidud":false,"iceUnlockNuber":3}],
 "ironModes":[{"id":10,"transModel":{"position":{"x":0,"y":2,"z":0},"rotation":{"x":0,"y":0,"z":15}},"layer":2,"orderLayer":7,
               "spriteName":"plate_bar","polygonColliderPoints":[{"x":-2,"y":-0.4},{"x":2,"y":-0.4},{"x":2,"y":0.4},{"x":-2,"y":0.4}]}],
 "keyModels":[{"id":1,"holeId":2}],
 "itemRopeModels":[{"FirstSegment":{"position":{"x":0,"y":0,"z":0},"ironHingeId":10},"LastSegment":{"ironHingeId":11}}],
 "zidudChocolateItems":[{"i":"2#x#5"}],
 "stickyBombModels":[{"i":0,"t":2,"v":30}],
 "time":120,"boardIncreaseSize":0.2},
 "step2":{"templateId":0},"timestampLevel":1700000000123,"levelVersion":4})";

TEST(LevelData, ReadsAnAuthoredLevel) {
  LevelGameModel level;
  ASSERT_TRUE(engine::ReadRecordJson(kLevelText, level)) << engine::ReadRecordJson(kLevelText, level).error;
  EXPECT_EQ(level.level, 3);
  // Too large for 32 bits, so this also holds the field to a wider type.
  EXPECT_EQ(level.timestampLevel, 1700000000123);
  const StageLevelModel& s = level.step1;
  ASSERT_EQ(s.holeModels.size(), 2u);
  EXPECT_TRUE(s.holeModels[0].hasZidud);
  EXPECT_EQ(s.holeModels[1].iceUnlockNuber, 3);
  EXPECT_FLOAT_EQ(s.holeModels[1].transModel.localScale.x, 1.f) << "an unwritten scale is 1";
  ASSERT_EQ(s.ironModes.size(), 1u);
  EXPECT_EQ(s.ironModes[0].polygonColliderPoints.size(), 4u);
  EXPECT_FLOAT_EQ(s.ironModes[0].transModel.rotation.z, 15.f);
  EXPECT_EQ(s.keyModels[0].holeId, 2);
  EXPECT_EQ(s.itemRopeModels[0].LastSegment.ironHingeId, 11);
  EXPECT_FALSE(s.stickyBombModels[0].countsMoves()) << "any kind but 1 counts seconds";
  EXPECT_EQ(s.zidudChocolateItems[0].Positions(), (std::vector<int>{2, 5}));
  EXPECT_FLOAT_EQ(s.boardIncreaseSize, 0.2f);
}

TEST(LevelData, RoundTripsThroughItsText) {
  LevelGameModel level;
  ASSERT_TRUE(engine::ReadRecordJson(kLevelText, level));
  const std::string text = engine::WriteRecordJson(level);
  LevelGameModel again;
  ASSERT_TRUE(engine::ReadRecordJson(text, again));
  // Compares the two written texts; kLevelText has its own line breaks and omitted fields, so it
  // needn't match them.
  EXPECT_EQ(engine::WriteRecordJson(again), text);
  // rfind with position 0 is a starts-with test; it pins the field order and the lack of spaces.
  EXPECT_EQ(text.rfind(R"({"level":3,"step1":{"templateId":7,"holeModels":[{"id":1,)", 0), 0u) << text.substr(0, 80);
}

TEST(LevelData, GetDataStepGivesStepOneOnlyForOne) {
  LevelGameModel level;
  level.step1.templateId = 1;
  level.step2.templateId = 2;
  for (const auto& [step, expected] : {std::pair{1, 1}, {0, 2}, {2, 2}, {3, 2}})
    EXPECT_EQ(level.GetDataStep(step).templateId, expected) << "step " << step;
}

TEST(LevelData, ElementSummaryStartsWithKeysThenRopes) {
  StageLevelModel step;
  step.keyModels.resize(1);
  step.itemRopeModels.resize(1);
  step.templateId = 7;
  EXPECT_EQ(step.GetLeveItems(), "ItemKey,ItemRope,");
  // Template id 0 gives no summary at all, even with elements present, while a step that has an id
  // but no elements gives an empty one.
  step.templateId = 0;
  EXPECT_EQ(step.GetLeveItems(), std::nullopt);
  StageLevelModel plain;
  plain.templateId = 1;
  EXPECT_EQ(plain.GetLeveItems(), "");
}

TEST(LevelData, ChocolateChainsSkipWhatIsNotANumber) {
  struct Case {
    const char* text;
    std::vector<int> positions;
  };
  // A piece counts when the whole of it is a number: "1x" is dropped, not read as 1, and so are
  // the empty pieces around "#".
  for (const Case& c : {Case{"2#a#5", {2, 5}}, Case{"", {}}, Case{"7", {7}}, Case{"#3##4#", {3, 4}},
                        Case{"1x#2", {2}}}) {
    ZidudChocolateModel chain;
    chain.i = c.text;
    EXPECT_EQ(chain.Positions(), c.positions) << c.text;
  }
}

TEST(LevelData, AWrongTypeLeavesTheLevelUntouched) {
  LevelGameModel level;
  level.level = 9;
  const auto result = engine::ReadRecordJson(R"({"level":1,"step1":{"holeModels":[{"id":"one"}]}})", level);
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("id"), std::string::npos) << result.error;
  // The text sets level to 1 ahead of the bad id, so a 9 here shows that the good fields before an
  // error aren't stored either.
  EXPECT_EQ(level.level, 9);
}

TEST(LevelDataAsset, FindsALevelByItsNumber) {
  LevelDataAsset asset;
  asset.levelGameModels.resize(3);
  // Levels 10 to 12 sit at positions 0 to 2, so a lookup by position would fail here.
  for (int i = 0; i < 3; ++i) asset.levelGameModels[static_cast<std::size_t>(i)].level = 10 + i;
  ASSERT_NE(asset.GetDataLevel(11), nullptr);
  EXPECT_EQ(asset.GetDataLevel(11)->level, 11);
  EXPECT_EQ(asset.GetDataLevel(99), nullptr);
}

}  // namespace
}  // namespace game
