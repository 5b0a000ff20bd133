// The level-id pool ordering over its built-in lists and over small fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/tools/separate_group.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::GroupElement;
using game::SeparateGroup;

// Runs SeparateGroup on its built-in id lists and on small lists assigned straight to its fields.
// The constructor takes a seed and fills the bands; CheckGroup then builds groups of five, repairs
// them and, when that succeeds, leaves the final sequence in allLevelIds. Verdicts and findings
// are read back as log text, so a LogCapture is created before the call whose lines a test reads.
// The later tests run the smaller actions one at a time on hand-set lists. Built in are 80 + 160 +
// 160 = 400 ids, which is 200 to 600 inclusive without 599.
TEST(SeparateGroupLists, TheBandsHoldEveryIdFrom200To600But599OnceInAscendingOrder) {
  SeparateGroup tool(1);
  EXPECT_EQ(tool.under_50.size(), 80u);
  EXPECT_EQ(tool.from50_80.size(), 160u);
  EXPECT_EQ(tool.over_80.size(), 160u);
  std::multiset<std::int32_t> all;
  for (const auto* band : {&tool.under_50, &tool.from50_80, &tool.over_80}) {
    // is_sorted accepts equal neighbours, so it is the multiset comparison below that catches an
    // id held twice, within a band or across two.
    EXPECT_TRUE(std::is_sorted(band->begin(), band->end()));
    all.insert(band->begin(), band->end());
  }
  std::multiset<std::int32_t> expected;
  for (std::int32_t id = 200; id <= 600; ++id)
    if (id != 599) expected.insert(id);
  EXPECT_EQ(all, expected);

  // The check lists hold the bands' ids in another order: the easy band alone in one, both harder
  // bands merged in the other.
  std::multiset<std::int32_t> under(tool.under_50.begin(), tool.under_50.end());
  std::multiset<std::int32_t> over(tool.from50_80.begin(), tool.from50_80.end());
  over.insert(tool.over_80.begin(), tool.over_80.end());
  EXPECT_EQ(std::multiset<std::int32_t>(tool.check_under50.begin(), tool.check_under50.end()), under);
  EXPECT_EQ(std::multiset<std::int32_t>(tool.check_over50.begin(), tool.check_over50.end()), over);
  EXPECT_FALSE(std::is_sorted(tool.check_under50.begin(), tool.check_under50.end()));
}

// The parameter is the seed handed to SeparateGroup.
class SeededGeneration : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SeededGeneration, GroupsOfFiveOpenWithAnEasyIdAndNoNeighboursAreCloserThan40) {
  SeparateGroup tool(GetParam());
  // Copied before CheckGroup runs, so telling easy ids apart below does not depend on what the
  // call does to the band.
  const std::vector<std::int32_t> easy = tool.under_50;
  LogCapture log;
  tool.CheckGroup();

  EXPECT_TRUE(log.Has({"SUCCESSFULLY GENERATED"})) << log.Text();
  // The failure text contains the success text, so this second expectation is the one that rules
  // out a failed run.
  EXPECT_FALSE(log.Has({"UNSUCCESSFULLY"})) << log.Text();
  ASSERT_EQ(tool.allLevelIds.size(), 400u);
  std::set<std::int32_t> seen;
  for (std::size_t i = 0; i < tool.allLevelIds.size(); ++i) {
    const game::LevelIdModel& entry = tool.allLevelIds[i];
    EXPECT_EQ(entry.index, static_cast<std::int32_t>(i));
    EXPECT_EQ(entry.levelStep1Id, entry.levelStep2Id);
    seen.insert(entry.levelStep1Id);
    // 400 ids make 80 groups, one for each easy id, opening at positions 0, 5, ... 395. Comparing
    // the two flags for equality also fails on an easy id at any other position.
    const bool opensGroup = i % 5 == 0;
    const bool isEasy = std::find(easy.begin(), easy.end(), entry.levelStep1Id) != easy.end();
    EXPECT_EQ(isEasy, opensGroup) << "position " << i << ": " << entry.levelStep1Id;
    // The spacing holds across group borders too: positions 4 and 5 are compared like any other
    // pair.
    if (i > 0) {
      EXPECT_GE(std::abs(entry.levelStep1Id - tool.allLevelIds[i - 1].levelStep1Id), 40) << "position " << i;
    }
  }
  // 400 entries with 400 distinct values means that no id is used twice.
  EXPECT_EQ(seen.size(), 400u);
}

TEST_P(SeededGeneration, TheSameSeedGivesTheSameOrder) {
  SeparateGroup first(GetParam()), second(GetParam()), other(GetParam() + 1);
  first.CheckGroup();
  second.CheckGroup();
  other.CheckGroup();
  const auto ids = [](const SeparateGroup& tool) {
    std::vector<std::int32_t> ids;
    for (const game::LevelIdModel& entry : tool.allLevelIds) ids.push_back(entry.levelStep1Id);
    return ids;
  };
  EXPECT_EQ(ids(first), ids(second));
  // Seeds next to each other, such as 42 and 43, must still give different sequences.
  EXPECT_NE(ids(first), ids(other));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededGeneration, ::testing::Values(1u, 7u, 42u, 2024u, 99991u));

TEST(SeparateGroupGeneration, TheFirstGroupTakesTheFirstIdsFortyAboveEachOther) {
  SeparateGroup tool(1);
  LogCapture log;
  tool.CheckGroup();
  ASSERT_FALSE(log.lines().empty());
  // The steps are 41, 42, 41 and 44, each at least 40, and the harder ids alternate between the
  // middle and the top band.
  EXPECT_EQ(log.lines().front(),
            "205 *(<50)*  - 246 (50-80)  - 288 (>80)  - 329 (50-80)  - 373 (>80)  - Qualified");
}

TEST(SeparateGroupGeneration, TheHighestEasyIdsFailBeforeTheRepairAndPassAfterIt) {
  SeparateGroup tool(1);
  LogCapture log;
  tool.CheckGroup();
  // The first 80 lines are the groups as built, before the repair.
  int failing = 0;
  for (std::size_t i = 70; i < 80; ++i) failing += log.lines()[i].ends_with("Disqualified") ? 1 : 0;
  EXPECT_GE(failing, 5) << log.Text();
  for (const game::LevelGroup& group : tool.allGroups) EXPECT_TRUE(SeparateGroup::IsGroupQualified(group));
}

TEST(SeparateGroupGeneration, AClosePairAtTheStartOfTheSequenceWithholdsTheOutput) {
  SeparateGroup tool(1);
  // One group whose four harder ids are all within 39 of each other: no repair can part them.
  tool.under_50 = {100};
  // The harder ids span only 140 - 110 = 30. Just 100 beside 140 reaches 40, so any order of the
  // five leaves pairs that are too close.
  tool.from50_80 = {110, 130};
  tool.over_80 = {120, 140};
  LogCapture log;
  tool.CheckGroup();
  EXPECT_TRUE(log.Has({"UNSUCCESSFULLY GENERATED"}));
  EXPECT_TRUE(log.Has({"Need Swap: "}));
  EXPECT_TRUE(log.Has({"UNSUCCESSFULLY REORDERED"}));
  EXPECT_TRUE(tool.allLevelIds.empty());
}

TEST(SeparateGroupGeneration, TooFewHarderIdsLeaveNoneMarkers) {
  SeparateGroup tool(1);
  tool.under_50 = {100};
  tool.from50_80 = {140};
  tool.over_80 = {};
  LogCapture log;
  tool.CheckGroup();
  ASSERT_EQ(tool.allGroups.size(), 1u);
  // One easy and one harder id fill two of the five places; the other three hold the marker {-1,
  // 4}.
  EXPECT_EQ(std::count(tool.allGroups[0].begin(), tool.allGroups[0].end(), GroupElement{-1, 4}), 3);
  EXPECT_TRUE(log.Has({"-1 (None) "}));
}

// The second number of an element picks its label: 0 is <50, 1 is 50-80, 2 is >80 and 4 is None. A
// gap of 40 passes and 39 fails. Exactly one easy id is required, so two of them get the "Missing
// <50" verdict as well, while its place in the group does not matter: the last case has it second.
TEST(SeparateGroupText, TheVerdictNamesAMissingEasyIdBeforeTheSpacing) {
  struct Case {
    game::LevelGroup group;
    const char* verdict;
  };
  const Case cases[] = {
      {{{200, 0}, {240, 1}, {280, 2}}, "200 *(<50)*  - 240 (50-80)  - 280 (>80)  - Qualified"},
      {{{200, 0}, {239, 1}}, "200 *(<50)*  - 239 (50-80)  - Disqualified"},
      {{{200, 1}, {300, 2}}, "200 (50-80)  - 300 (>80)  - Disqualified - Missing <50"},
      {{{200, 0}, {300, 0}}, "200 *(<50)*  - 300 *(<50)*  - Disqualified - Missing <50"},
      {{{-1, 4}, {300, 0}}, "-1 (None)  - 300 *(<50)*  - Qualified"},
  };
  for (const Case& c : cases) EXPECT_EQ(SeparateGroup::GetTextAllElements(c.group), c.verdict);
}

// Both step ids start equal, so a swap that moved only one of them would show.
game::LevelIdModel Entry(std::int32_t index, std::int32_t id) {
  game::LevelIdModel entry;
  entry.index = index;
  entry.levelStep1Id = entry.levelStep2Id = id;
  return entry;
}

std::vector<std::int32_t> StepOneIds(const SeparateGroup& tool) {
  std::vector<std::int32_t> ids;
  for (const game::LevelIdModel& entry : tool.allLevelIds) ids.push_back(entry.levelStep1Id);
  return ids;
}

TEST(SeparateGroupActions, FillerCopiesTheLastEntriesInFrontAndRenumbers) {
  for (const auto& [filler, expected] : std::vector<std::pair<int, std::vector<std::int32_t>>>{
           {0, {10, 20, 30}}, {2, {20, 30, 10, 20, 30}}, {5, {10, 20, 30, 10, 20, 30}}}) {
    SeparateGroup tool(1);
    // Indexes start at 7 so that renumbering from 0 shows even when the filler is 0. A filler of 5
    // exceeds the three entries and adds one full copy, without wrapping round.
    tool.allLevelIds = {Entry(7, 10), Entry(8, 20), Entry(9, 30)};
    tool.fillerLevel = filler;
    tool.CheckFiller();
    EXPECT_EQ(StepOneIds(tool), expected) << "filler " << filler;
    for (std::size_t i = 0; i < tool.allLevelIds.size(); ++i)
      EXPECT_EQ(tool.allLevelIds[i].index, static_cast<std::int32_t>(i));
  }
}

TEST(SeparateGroupActions, SwapLevelExchangesBothIdsEverywhereAndIsOffAtMinusOne) {
  SeparateGroup tool(1);
  tool.under_50 = {205, 300};
  tool.over_50 = {300, 400, 205};
  tool.allLevelIds = {Entry(0, 205), Entry(1, 400), Entry(2, 300)};
  tool.swapLevel1 = -1;
  tool.swapLevel2 = 300;
  tool.SwapLevel();
  EXPECT_EQ(StepOneIds(tool), (std::vector<std::int32_t>{205, 400, 300}));

  // swapLevel2 is still 300 from above, so this call exchanges 205 and 300.
  tool.swapLevel1 = 205;
  LogCapture log;
  tool.SwapLevel();
  EXPECT_EQ(tool.under_50, (std::vector<std::int32_t>{300, 205}));
  EXPECT_EQ(tool.over_50, (std::vector<std::int32_t>{205, 400, 300}));
  EXPECT_EQ(StepOneIds(tool), (std::vector<std::int32_t>{300, 400, 205}));
  EXPECT_EQ(tool.allLevelIds[0].levelStep2Id, 300);
  // Only replacements in the sequence are logged, by position; those in the two bands leave no
  // line.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Swap At: 0", "Swap At: 2"}));
}

TEST(SeparateGroupActions, TheChecksLogWhatTheyFind) {
  SeparateGroup tool(1);
  tool.under_50 = {205, 300};
  tool.over_50 = {250, 350};
  tool.check_under50 = {300};
  tool.check_over50 = {350, 250};
  tool.allLevelIds = {Entry(0, 205), Entry(1, 250), Entry(2, 300), Entry(3, 350)};
  tool.allOrderGroupElement = {{205, 0}, {250, 1}, {290, 2}, {300, 0}, {350, 1}};
  tool.dataFile.levelIdModels = {Entry(0, 7), Entry(1, 9), Entry(2, 7)};
  tool.levelCheck = 7;
  LogCapture log;
  tool.CheckOutput();
  tool.CheckDoc();
  tool.CheckTypingDoc();
  tool.FindLevelCheckIndex();
  // The whole log is compared, so the order of the four calls matters. The last two lines come
  // from levelCheck 7, found at indexes 0 and 2: the search goes on after its first match.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Count Hard: 0", "Count Hard: 2", "Level Group  0: ",
                                                   "Level Group  1: 205 - 250 - ", "Wrong Typing Doc: Missing 205",
                                                   "Checked out at index:0", "Checked out at index:2"}));
  // Both check lists started with ids that occur in the sequence, and the checks use them up.
  EXPECT_TRUE(tool.check_under50.empty());
  EXPECT_TRUE(tool.check_over50.empty());
}

}  // namespace
}  // namespace nembrix::testing
