// The badges' saved state: the grant rules, the worn badge, and the new mark
// that never outlives a load or a restore.

#include "game/progression/badge_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using nembrix::testing::TestApp;

// Builds the manager by hand in an app that has not started the game, with a catalogue small
// enough that known and unknown ids are obvious.
class Badges : public ::testing::Test {
 protected:
  // A manager on badges 1, 2 and 3 that has read `stored` (nothing when empty) at the end of its first frame.
  BadgeManager& Launch(const std::string& stored = "") {
    // Empty text leaves the key untouched rather than clearing it. The restart test relies on this
    // to let a second manager find what the first one saved.
    if (!stored.empty()) prefs().SetString(BadgeManager::BADGE_SAVE_DATA, stored);
    BadgeManager& manager = app.ctx().CreateGameObject("BadgeManager").AddComponent<BadgeManager>();
    // The catalogue is filled before the first step because the saved state is read in that frame,
    // and UnlockBadge refuses ids the catalogue lacks.
    for (std::int32_t id : {1, 2, 3}) manager.badgeAssetData.push_back({id, "Badge " + std::to_string(id), "", {}});
    app.step();
    return manager;
  }
  engine::PreferenceStore& prefs() { return *app.ctx().GetSubsystem<engine::PreferenceStore>(); }
  std::string Stored() { return prefs().GetString(BadgeManager::BADGE_SAVE_DATA); }

  TestApp app;
};

TEST_F(Badges, ANewPlayersFirstBadgeIsWornAndALaterOneIsMarkedNew) {
  BadgeManager& badges = Launch();
  ASSERT_TRUE(badges.badgeSaveModel.has_value()) << "read at the end of the first frame";
  EXPECT_EQ(Stored(), R"({"curBadge":-1,"badgeUnlock":[],"notiUnlock":0})") << "a new state is saved at once";
  EXPECT_EQ(badges.GetCurrentEquipBadge(), nullptr);
  badges.UnlockBadge(9);
  EXPECT_TRUE(badges.State().badgeUnlock.empty()) << "a badge the catalogue lacks is not granted";

  badges.UnlockBadge(2);
  ASSERT_NE(badges.GetCurrentEquipBadge(), nullptr);
  EXPECT_EQ(badges.GetCurrentEquipBadge()->badgeID, 2);
  // The mark was 0 in the new state, so -1 shows that wearing the first badge sets it to "none"
  // actively.
  EXPECT_EQ(badges.State().notiUnlock, -1) << "the first badge is worn, not marked";
  badges.UnlockBadge(3);
  EXPECT_EQ(badges.State().curBadge, 2);
  EXPECT_EQ(badges.State().notiUnlock, 3);
  badges.UnlockBadge(2);
  EXPECT_EQ(badges.State().notiUnlock, 3) << "an owned badge is not new again";
  EXPECT_EQ(Stored(), R"({"curBadge":2,"badgeUnlock":[2,3],"notiUnlock":3})");
  // Wearing a badge clears the new mark; here the worn badge is also the marked one.
  badges.EquipBadge(3);
  EXPECT_EQ(badges.State().notiUnlock, -1);
  EXPECT_EQ(badges.GetCurrentEquipBadge()->badgeID, 3);
}

TEST_F(Badges, ZeroCountsAsNoBadgeWornAndAnUnknownWornBadgeShowsNone) {
  // 0 is treated like -1: the next unlocked badge is put on, where a real id would have been kept
  // and the new badge marked.
  BadgeManager& badges = Launch(R"({"curBadge":0,"badgeUnlock":[],"notiUnlock":-1})");
  badges.UnlockBadge(1);
  EXPECT_EQ(badges.State().curBadge, 1);
  // Badge 7 is not in the catalogue, so the lookup of the worn badge must give null rather than a
  // stale or default entry.
  badges.EquipBadge(7);
  EXPECT_EQ(badges.GetCurrentEquipBadge(), nullptr);
}

// The new mark is cleared by every load and every restore, whatever the stored or restored text says.
TEST_F(Badges, TheNewMarkIsClearedOnLoad) {
  BadgeManager& badges = Launch(R"({"curBadge":1,"badgeUnlock":[1,3],"notiUnlock":3})");
  EXPECT_EQ(badges.State().notiUnlock, -1);
  EXPECT_EQ(badges.State().badgeUnlock, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(badges.GetCurrentEquipBadge()->badgeID, 1);
}

TEST_F(Badges, TheNewMarkIsClearedOnEveryRestore) {
  BadgeManager& badges = Launch();
  badges.UnlockBadge(1);
  badges.UnlockBadge(2);
  ASSERT_EQ(badges.State().notiUnlock, 2);
  // The restore brings nothing, yet it still clears the mark and saves, so the stored text changes
  // from 2 to -1 in that field alone.
  badges.SetSaveData("");
  EXPECT_EQ(Stored(), R"({"curBadge":1,"badgeUnlock":[1,2],"notiUnlock":-1})") << "an empty text keeps the badges";
  // A readable text replaces the state as a whole: badges 1 and 2 are gone afterwards, not merged
  // with 3.
  badges.SetSaveData(R"({"curBadge":3,"badgeUnlock":[3],"notiUnlock":3})");
  EXPECT_EQ(Stored(), R"({"curBadge":3,"badgeUnlock":[3],"notiUnlock":-1})");
  badges.SetSaveData("{oops");
  EXPECT_EQ(badges.State().curBadge, 3) << "an unreadable text keeps the device's";
}

TEST_F(Badges, TheNewMarkDoesNotOutliveARestart) {
  {
    BadgeManager& badges = Launch();
    badges.UnlockBadge(1);
    badges.UnlockBadge(2);
    ASSERT_EQ(badges.State().notiUnlock, 2);
    // Only the manager goes away; the app and its preferences stay, which is what makes this a
    // restart. The inner block also ends the reference to the destroyed manager.
    app.ctx().Destroy(badges.gameObject());
    app.step();
  }
  BadgeManager& again = Launch();
  EXPECT_EQ(again.State().notiUnlock, -1);
  EXPECT_EQ(again.State().badgeUnlock, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(Badges, ARandomBadgeComesFromTheCatalogue) {
  BadgeManager& badges = Launch();
  badges.UnlockRandomBadge();
  ASSERT_EQ(badges.State().badgeUnlock.size(), 1u);
  // The pick is random, so the test asks just that the granted id can be found in the catalogue.
  EXPECT_NE(badges.GetBadge(badges.State().badgeUnlock.front()), nullptr);
}

}  // namespace
}  // namespace game
