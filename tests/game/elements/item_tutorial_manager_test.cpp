// The element tutorials' done list at start-up: the remote list marks what a
// player is already past, and an unreadable saved list starts over, stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "game/core/data_manager.h"
#include "game/elements/item_tutorial_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::ItemTutorialManager;

// Checks how the tutorial manager builds its done list from the saved level, the remote list and
// the stored preference. Each test starts the game through StartUp, changes the saved level or
// preference after loading but before the manager has read its lists, then steps time until isInit
// is set. Only then are the results read, through the manager's static instance, which is
// dereferenced without a test and so must already exist.
ItemTutorialManager& Tutorials() { return *ItemTutorialManager::instance; }

// The done list is compared as a whole vector, so both the order and the number of entries matter.
struct DoneAtStart {
  const char* name;
  std::int32_t savedLevel;
  std::vector<std::int32_t> done;
};

class TutorialDoneRule : public ::testing::TestWithParam<DoneAtStart> {};

// A kind unlocking at level 30 is passed from saved index 31 on, not at 30; a kind listed twice is marked once.
TEST_P(TutorialDoneRule, MarksTheKindsUnlockingBelowTheSavedLevel) {
  StartUpPeer peer;
  // The list is JSON text inside a JSON string, hence the escaped quotes. Kind 5 appears with
  // levels 10 and 12, both below either tested saved level, to provoke a double entry.
  peer.remoteValues =
      R"({"item_tut_remote":"{\"status\":1,\"itemsRemote\":[{\"type\":11,\"level\":30},{\"type\":5,\"level\":10},{\"type\":5,\"level\":12}]}"})";
  StartUp s({.settings = peer.Settings(true)});
  ASSERT_TRUE(s.StartAndLoad());
  ASSERT_FALSE(Tutorials().isInit) << "the lists are read a second after start-up";
  // This has to happen in the gap before the delayed reading, because the level decides which
  // kinds count as done.
  s.data().dataSaved->level = GetParam().savedLevel;
  ASSERT_TRUE(StepUntil(s.t, [] { return Tutorials().isInit; }));
  ASSERT_TRUE(Tutorials().listItemTutorialRemote.has_value());
  EXPECT_EQ(Tutorials().listItemTutorialRemote->status, 1);
  EXPECT_EQ(Tutorials().itemTutorialModel->finishTut, GetParam().done) << "each kind once";
  const std::string stored = s.prefs().GetString(ItemTutorialManager::kSaveKey);
  EXPECT_NE(stored.find("\"finishTut\""), std::string::npos) << "stored even when nothing was added: " << stored;
}

// At 30, kind 11 stays out because 30 is not below 30, while 10 and 12 are, leaving {5}. At 31
// kind 11 joins, and it stands first because the result follows the remote list's order.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialDoneRule,
                         ::testing::Values(DoneAtStart{"AtTheUnlockLevel", 30, {5}},
                                           DoneAtStart{"PastIt", 31, {11, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialDoneList, AnUnreadableSavedListStartsEmptyAndIsStoredAtOnce) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  // The text stops before its closing bracket and brace. It is written after loading so that it is
  // what the manager finds when it reads.
  s.prefs().SetString(ItemTutorialManager::kSaveKey, R"({"finishTut":[2,5)");
  ASSERT_TRUE(StepUntil(s.t, [] { return Tutorials().isInit; }));
  EXPECT_TRUE(Tutorials().itemTutorialModel->finishTut.empty());
  // The whole text is compared, so adding a field to the saved model changes the expected string.
  EXPECT_EQ(s.prefs().GetString(ItemTutorialManager::kSaveKey), R"({"finishTut":[]})");
  ASSERT_TRUE(Tutorials().listItemTutorialRemote.has_value());
  EXPECT_EQ(Tutorials().listItemTutorialRemote->status, 0) << "no remote list: the schedule is off";
}

TEST(TutorialDoneList, AnUnreadableRemoteListSwitchesTheScheduleOffAndKeepsTheSavedList) {
  StartUpPeer peer;
  // The outer JSON is whole and only the inner list is cut off. Its status of 1 comes before the
  // break, so a status of 0 below shows that nothing from a half-read list is kept.
  peer.remoteValues = R"({"item_tut_remote":"{\"status\":1,\"itemsRemote\":[{\"type\":"})";
  StartUp s({.settings = peer.Settings(true)});
  ASSERT_TRUE(s.StartAndLoad());
  s.prefs().SetString(ItemTutorialManager::kSaveKey, R"({"finishTut":[2,5,11]})");
  ASSERT_TRUE(StepUntil(s.t, [] { return Tutorials().isInit; }));
  EXPECT_EQ(Tutorials().listItemTutorialRemote->status, 0);
  EXPECT_TRUE(Tutorials().listItemTutorialRemote->itemsRemote.empty());
  EXPECT_EQ(Tutorials().itemTutorialModel->finishTut, (std::vector<std::int32_t>{2, 5, 11}));
}

}  // namespace
}  // namespace nembrix::testing
