// The screw skins' saved state, catalogue lookups, event skins and unlock rules.

#include "game/progression/zidud_skin_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using nembrix::testing::TestApp;

// Compared character for character with the stored text, so the order of the keys and the lack of
// spaces matter too.
constexpr const char* kDefaultState = R"({"curSkin":0,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true}]})";

ZidudSkinData Skin(std::int32_t id) {
  ZidudSkinData skin;
  skin.zidudId = id;
  skin.zidudName = "Skin " + std::to_string(id);
  return skin;
}

// What v1 and v2 mean depends on the type. For Level, v1 is the level to reach; for EventPack, v1
// is the event's ID and v2 the gold price the skin takes once that event is past.
ZidudSkinUnlockData Rule(std::int32_t id, ZidudSkinUnlockType type, std::int32_t v1 = 0, std::int32_t v2 = 0) {
  ZidudSkinUnlockData rule;
  rule.id = id;
  rule.t = type;
  rule.v1 = v1;
  rule.v2 = v2;
  return rule;
}

// A skin manager on a small catalogue of skins 0, 5, 7, 8 and 9, with the save record it reads.
class ZidudSkins : public ::testing::Test {
 protected:
  // The save record and the running event, ID 2, are in place before the skin manager is created.
  // OnStart is left to each test, so that a test can first store a state or change the tables.
  // Against event 2, skin 7 belongs to a past event, skin 8 to a future one and skin 9 to the
  // running one.
  void SetUp() override {
    auto& data = app.ctx().CreateGameObject("DataManager").AddComponent<DataManager>();
    data.dataSaved = std::make_shared<SaveData>();
    app.ctx().CreateGameObject("GameConfig").AddComponent<GameConfig>().eventID = 2;
    manager = &app.ctx().CreateGameObject("ZidudSkinManager").AddComponent<ZidudSkinManager>();
    manager->originZidudDataScript = {Skin(0), Skin(5), Skin(7), Skin(8), Skin(9)};
    manager->zidudSkinUnlockLocal = {Rule(0, ZidudSkinUnlockType::Free), Rule(5, ZidudSkinUnlockType::Level, 10),
                                     Rule(7, ZidudSkinUnlockType::EventPack, 1, 500),
                                     Rule(8, ZidudSkinUnlockType::EventPack, 3, 700),
                                     Rule(9, ZidudSkinUnlockType::EventPack, 2, 900)};
  }

  engine::PreferenceStore& prefs() { return *app.ctx().GetSubsystem<engine::PreferenceStore>(); }
  // Reads the preference text itself, not the manager's memory, so a check on it proves that the
  // state was saved.
  std::string Stored() { return prefs().GetString(ZidudSkinManager::ZIDUD_SKIN_DATA); }
  void Store(const std::string& text) { prefs().SetString(ZidudSkinManager::ZIDUD_SKIN_DATA, text); }
  SaveData& data() { return *DataManager::LiveData(); }

  TestApp app;
  // Not owned here: the component belongs to the app's context, so the pointer is good only as
  // long as `app` lives.
  ZidudSkinManager* manager = nullptr;
};

// Used for loads and for restores alike: `stored` is the text handed in, and `loaded` the exact
// text that must be saved afterwards.
struct LoadCase {
  const char* name;
  const char* stored;
  const char* loaded;
};

// GoogleTest finds this overload by its name and signature and prints the case's name in its
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface and not TestWithParam, because ZidudSkins already derives from Test and a
// second Test base would make the class ambiguous. Loads and restores are two suites so that each
// can have its own cases.
class ZidudSkinLoads : public ZidudSkins, public ::testing::WithParamInterface<LoadCase> {};
class ZidudSkinRestores : public ZidudSkins, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ZidudSkinLoads, TheStoredStateIsReadMergedAndSavedAgain) {
  // An empty text stands for a first launch: the key is left unset instead of being set to an
  // empty string.
  if (*GetParam().stored) Store(GetParam().stored);
  manager->OnStart();
  EXPECT_EQ(Stored(), GetParam().loaded);
}

// Rows with the same ID become one in the place of the first, and an owned row wins over ad
// progress: skin 5 as (2 ads, locked) and (0 ads, owned) ends as (0 ads, owned). An empty list
// gives the default, and the equipped 5 is lost with it. A list with only ad progress is not
// empty, so skin 0 is not added to it.
INSTANTIATE_TEST_SUITE_P(
    States, ZidudSkinLoads,
    ::testing::Values(
        LoadCase{"first_launch", "", kDefaultState},
        LoadCase{"empty_list", R"({"curSkin":5,"skinUnlock":[]})", kDefaultState},
        LoadCase{
            "duplicates_merge_into_the_owned_row_in_the_first_place",
            R"({"curSkin":5,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":5,"numbAds":2,"unlock":false},{"zidudID":5,"numbAds":0,"unlock":true}]})",
            R"({"curSkin":5,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":5,"numbAds":0,"unlock":true}]})"},
        LoadCase{
            "a_skin_gone_from_the_catalogue_is_dropped",
            R"({"curSkin":0,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":42,"numbAds":0,"unlock":true}]})",
            kDefaultState},
        LoadCase{"ad_progress_only_stays_without_skin_0",
                 R"({"curSkin":0,"skinUnlock":[{"zidudID":5,"numbAds":3,"unlock":false}]})",
                 R"({"curSkin":0,"skinUnlock":[{"zidudID":5,"numbAds":3,"unlock":false}]})"},
        LoadCase{"unreadable_gives_the_default", "{not json", kDefaultState}));

TEST_F(ZidudSkins, AnUnreadableStoredStateIsKeptAside) {
  Store("{not json");
  manager->OnStart();
  // The key the text is kept under is built from the preference key and a time, so the test has to
  // take that time from the app's own clock.
  const std::string kept =
      nembrix::testing::KeptAsideKey(ZidudSkinManager::ZIDUD_SKIN_DATA, engine::DateTime::UtcNow(app.wallClock()));
  EXPECT_EQ(prefs().GetString(kept), "{not json");
}

TEST_F(ZidudSkins, EventSkinsFollowTheRunningEvent) {
  manager->OnStart();
  // Skin 7's event 1 is before the running event 2, so OnStart has turned its rule (1, 500) into a
  // Gold rule with v1 = 500.
  const ZidudSkinUnlockData& past = *manager->GetZidudUnlockSkinWithID(7);
  EXPECT_TRUE(past.a);
  EXPECT_EQ(past.t, ZidudSkinUnlockType::Gold);
  EXPECT_EQ(past.v1, 500);
  EXPECT_EQ(manager->GetZidudSkinWithID(7)->GetZidudSkinDes(), "Unlock by <color=yellow>Gold</color>");
  EXPECT_FALSE(manager->GetZidudUnlockSkinWithID(8)->a) << "a future event's skin is hidden";
  EXPECT_EQ(manager->GetZidudUnlockSkinWithID(9)->t, ZidudSkinUnlockType::EventPack);
  // OnStart converts a working copy, so the local table can be judged afresh against another
  // event.
  EXPECT_EQ(manager->zidudSkinUnlockLocal[2].t, ZidudSkinUnlockType::EventPack) << "the editor's table stays";
  // More than the 900 in skin 9's rule, so a lack of gold cannot be the reason for the refusal.
  data().gold = 10000;
  EXPECT_FALSE(manager->CheckZidudCanUnLock(*manager->GetZidudSkinWithID(9))) << "only the event pack grants it";
}

TEST_F(ZidudSkins, EachRuleHasItsUnlockText) {
  struct TextCase {
    ZidudSkinUnlockType kind;
    const char* des;
    const char* text;
  };
  const TextCase cases[] = {
      {ZidudSkinUnlockType::Free, "", "Free"},
      {ZidudSkinUnlockType::Gold, "", "Unlock by <color=yellow>Gold</color>"},
      {ZidudSkinUnlockType::Level, "", "Unlock at level <color=green>12</color>"},
      {ZidudSkinUnlockType::DailyLogin, "", "Unlock in <color=green> Daily Login</color>"},
      {ZidudSkinUnlockType::DailyChallenger, "", "Unlock in <color=green> Daily Challenger</color>"},
      {ZidudSkinUnlockType::EventPack, "", "Unlock in <color=green> Special Event</color>"},
      {ZidudSkinUnlockType::EventPack, "In the spring pack", "In the spring pack"},
      {ZidudSkinUnlockType::WinStreak, "", "Unlock at Winstreak <color=green>12</color>"},
      {static_cast<ZidudSkinUnlockType>(42), "", ""},
  };
  manager->OnStart();
  // Row 1 is skin 5's in the working table, which OnStart fills; the reference is therefore taken
  // after it. Changing this row changes the text at the next call.
  ZidudSkinUnlockData& rule = manager->zidudSkinUnlockAssetAble[1];
  for (const TextCase& c : cases) {
    // A text in `des` replaces the built one. When it is empty, the kind and v1 decide, and a kind
    // outside the enum gives an empty string.
    rule.t = c.kind;
    rule.des = c.des;
    rule.v1 = 12;
    EXPECT_EQ(manager->GetZidudSkinWithID(5)->GetZidudSkinDes(), c.text) << static_cast<int>(c.kind);
  }
}

TEST_F(ZidudSkins, UnlockRulesWaitForTheirValueAndAnOwnedSkinIsNeverUnlockable) {
  manager->OnStart();
  ZidudSkinData& levelSkin = *manager->GetZidudSkinWithID(5);
  // The saved level is one behind the level being played, so 8 means level 9, one short of skin
  // 5's level 10. With no gold, skin 7 is out of reach too, and nothing can be unlocked.
  data().level = 8;
  data().gold = 0;
  EXPECT_FALSE(manager->CheckZidudCanUnLock(levelSkin));
  EXPECT_FALSE(manager->CheckAnyZidudCanUnLock());
  data().level = 9;  // the player is on level 10
  EXPECT_TRUE(manager->CheckZidudCanUnLock(levelSkin));
  EXPECT_TRUE(manager->CheckAnyZidudCanUnLock());
  // Back below skin 5's level, so that only skin 7 and its price of 500 can make the next check
  // true.
  data().level = 8;
  data().gold = 500;
  EXPECT_TRUE(manager->CheckAnyZidudCanUnLock()) << "the past event's skin is now a Gold skin of 500";
  // UnlockSkin grants without asking the rule: the level is still 8, and skin 5 becomes owned all
  // the same.
  manager->UnlockSkin(5);
  EXPECT_FALSE(manager->CheckZidudCanUnLock(levelSkin));
  EXPECT_EQ(manager->zidudSkinSaveData.curSkin, 5) << "a granted skin is equipped";
  EXPECT_TRUE(manager->CheckZidudUnLock(5));
}

TEST_F(ZidudSkins, AnUnknownEquippedSkinFallsBackToSkin0AndIsRepaired) {
  // The list itself is sound; only the equipped ID is missing from the catalogue.
  Store(R"({"curSkin":42,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true}]})");
  manager->OnStart();
  ZidudSkinData* shown = manager->GetCurrentSkin();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->zidudId, 0);
  EXPECT_EQ(Stored(), kDefaultState);
}

TEST_F(ZidudSkins, ARestoreReplacesTheStateOnlyWithAReadableText) {
  manager->OnStart();
  manager->UnlockSkin(5);
  const std::string owned = Stored();
  // Neither an empty text nor broken JSON may cost the player the skins already owned.
  manager->SetSaveData("");
  manager->SetSaveData("[1,2");
  EXPECT_EQ(Stored(), owned);
  // This text can be read, so it does replace the state, and its empty list then gives the
  // default, just as on a load.
  manager->SetSaveData(R"({"curSkin":5,"skinUnlock":[]})");
  EXPECT_EQ(Stored(), kDefaultState);
  EXPECT_EQ(manager->GetSaveData(), kDefaultState);
}

// A restore is cleaned as a load is: duplicates merged, skins the catalogue lacks dropped, and the
// equipped skin kept while the catalogue has it, else skin 0.
INSTANTIATE_TEST_SUITE_P(
    Restores, ZidudSkinRestores,
    ::testing::Values(
        LoadCase{
            "duplicates_and_unknown_ids_out_equipped_kept",
            R"({"curSkin":5,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":42,"numbAds":0,"unlock":true},{"zidudID":5,"numbAds":1,"unlock":false},{"zidudID":0,"numbAds":0,"unlock":false},{"zidudID":5,"numbAds":0,"unlock":true}]})",
            R"({"curSkin":5,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":5,"numbAds":0,"unlock":true}]})"},
        LoadCase{
            "an_unknown_equipped_skin_falls_back_to_skin_0",
            R"({"curSkin":42,"skinUnlock":[{"zidudID":42,"numbAds":0,"unlock":true},{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":9,"numbAds":2,"unlock":false}]})",
            R"({"curSkin":0,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":9,"numbAds":2,"unlock":false}]})"},
        LoadCase{"only_unknown_skins_give_the_default",
                 R"({"curSkin":42,"skinUnlock":[{"zidudID":42,"numbAds":0,"unlock":true},{"zidudID":43,"numbAds":0,"unlock":true}]})",
                 kDefaultState}));

// OnStart runs first, so the restore has to replace a live state. In the first case the rows 0,
// 42, 5, 0, 5 come out as 0, 5: the locked second row of skin 0 does not take its ownership away,
// and the owned row of skin 5 wins over the one with an ad watched. When every row is unknown, the
// list ends up empty and the default takes its place.
TEST_P(ZidudSkinRestores, TheRestoredStateIsCleanedAsALoadCleansIt) {
  manager->OnStart();
  manager->SetSaveData(GetParam().stored);
  EXPECT_EQ(Stored(), GetParam().loaded);
  EXPECT_EQ(manager->GetSaveData(), GetParam().loaded) << "the next backup carries the clean list";
}

TEST_F(ZidudSkins, TheBoardWearsTheEquippedSkinsHead) {
  // Index 2 is skin 7 in the catalogue from SetUp. No other skin is given a head there, so this
  // text can only come from skin 7.
  manager->originZidudDataScript[2].zidudSpr = "seven_head";
  manager->OnStart();
  GameConfig& config = *GameConfig::instance;
  EXPECT_EQ(config.zidudSkinSpr, manager->GetZidudSkinWithID(0)->zidudSpr);
  manager->UnlockSkin(7);
  EXPECT_EQ(config.zidudSkinSpr, "seven_head");
  // Puts skin 0's head back, so that the restore below has something to change.
  manager->EquipSkin(0);
  EXPECT_EQ(config.zidudSkinSpr, manager->GetZidudSkinWithID(0)->zidudSpr);
  manager->SetSaveData(R"({"curSkin":7,"skinUnlock":[{"zidudID":7,"numbAds":0,"unlock":true}]})");
  EXPECT_EQ(config.zidudSkinSpr, "seven_head") << "a restore dresses the board too";
}

TEST_F(ZidudSkins, AdsWatchedCountTowardTheSkinAndTheCounterCountsOwnedRowsOnly) {
  // Row 1 is skin 5's rule: it may also be earned with ads, three of them by v3. Both are set
  // before OnStart, which makes the working copy.
  manager->zidudSkinUnlockLocal[1].ads = true;
  manager->zidudSkinUnlockLocal[1].v3 = 3;
  manager->OnStart();
  // Skin 0 is the one owned, and the active ones are 0, 5, 7 and 9.
  EXPECT_EQ(manager->CollectionCount(), "1/4") << "the future event's skin is not active";
  // After this call the store holds a row for skin 5 with no ads and not owned, which is where the
  // progress is counted.
  ASSERT_NE(manager->AdsRow(5), nullptr);
  EXPECT_EQ(Stored(), R"({"curSkin":0,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":5,"numbAds":0,"unlock":false}]})");
  // The result tells whether this ad completed the skin: false for the first and second, true for
  // the third, which also makes it owned.
  EXPECT_FALSE(manager->AddAdsWatched(5));
  EXPECT_FALSE(manager->AddAdsWatched(5));
  EXPECT_EQ(manager->CollectionCount(), "1/4") << "ad progress is not a skin";
  EXPECT_TRUE(manager->AddAdsWatched(5));
  EXPECT_TRUE(manager->CheckZidudUnLock(5));
  EXPECT_EQ(manager->CollectionCount(), "2/4");
}

TEST_F(ZidudSkins, EmptyTablesGiveSkin0AndNothingToShow) {
  manager->originZidudDataScript.clear();
  manager->zidudSkinUnlockLocal.clear();
  manager->OnStart();
  // With no rows to draw from, the answer is skin 0's ID even though the catalogue has no such
  // skin. GetCurrentSkin gives null in that state, so its callers have to check.
  EXPECT_EQ(manager->GetRandomSkinActive(), 0);
  EXPECT_EQ(manager->GetCurrentSkin(), nullptr);
  EXPECT_FALSE(manager->CheckAnyZidudCanUnLock());
}

TEST_F(ZidudSkins, ARandomActiveSkinIsDrawnFromTheActiveRowsOnly) {
  manager->OnStart();
  // Were all five skins drawn evenly, 50 draws would miss skin 8 only about once in 70,000 runs
  // (0.8 to the power of 50).
  for (int i = 0; i < 50; ++i) EXPECT_NE(manager->GetRandomSkinActive(), 8) << "the hidden future skin";
}

// Runs the game's whole start-up in place of the small catalogue above, so it also shows that the
// skin manager is started on that path.
TEST(ZidudSkinsAtStartUp, TheFirstLaunchStoresTheDefaultState) {
  nembrix::testing::StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  EXPECT_EQ(s.prefs().GetString(ZidudSkinManager::ZIDUD_SKIN_DATA), kDefaultState);
}

}  // namespace
}  // namespace game
