/*
 * Checks the catalogue look-ups of DataHelper and how the battle pass frame is put on and taken
 * off a save. The look-up tests use a helper alone, filled with the default catalogues, and then
 * shrink or empty one of them to reach the fallbacks. A bad id gives a substitute entry, and an
 * empty catalogue gives an empty name or null. The last test goes through the central state after
 * a full start-up.
 */
#include <gtest/gtest.h>

#include "game/core/data_helper.h"
#include "game/core/save_data.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

// The app is declared before the helper because the helper is created in the app's context.
struct DataHelperTest : ::testing::Test {
  nembrix::testing::TestApp t;
  DataHelper& helper = t.ctx().CreateGameObject("DataHelper").AddComponent<DataHelper>();
  DataHelperTest() { FillDefaultCatalogues(helper); }
};

TEST_F(DataHelperTest, IdsOutsideACatalogueFallBackToEntryZero) {
  EXPECT_EQ(helper.GetFrameSprite(2), "frame_2");
  // The size is the first id past the end, the nearest one that must fall back.
  EXPECT_EQ(helper.GetFrameSprite(static_cast<int>(helper.dataFrames.size())), "frame_0");
  EXPECT_EQ(helper.GetAvatarSprite(-1), "avatar_0");
  helper.dataTheme.clear();
  EXPECT_EQ(helper.GetThemeSprite(3), "") << "an empty catalogue gives no picture rather than a crash";
}

TEST_F(DataHelperTest, VipIconsByPass) {
  struct Case {
    VipType type;
    const char* icon;
  };
  for (const Case& c : {Case{VipType::VIP3, "vip_icon_3"}, Case{VipType::VIP7, "vip_icon_7"},
                        Case{VipType::VIP30, "vip_icon_30"}, Case{VipType::NONE, "vip_icon_none"}})
    EXPECT_EQ(helper.GetVipIcon(c.type), c.icon);
}

TEST_F(DataHelperTest, BattleFrameFallbacksClampToTheCatalogue) {
  EXPECT_TRUE(helper.IsBattleFrame(5));
  EXPECT_FALSE(helper.IsBattleFrame(99));
  helper.dataFrames[5].isBattlePass = false;
  ASSERT_NE(helper.GetBattleFrameSkin(), nullptr);
  EXPECT_EQ(helper.GetBattleFrameSkin()->skinID, 5) << "entry 5 when no frame is the pass's";
  // Entries 0 to 2 remain, so the fallback index 5 is cut to 2.
  helper.dataFrames.resize(3);
  EXPECT_EQ(helper.GetBattleFrameSkin()->skinID, 2) << "a shorter catalogue gives its last entry";
  helper.dataFrames.clear();
  EXPECT_EQ(helper.GetBattleFrameSkin(), nullptr);
}

TEST_F(DataHelperTest, CountryScrewsMatchBySubstringElseAtRandomAmongWhatThereIs) {
  helper.dataCountryZidud = {{"US", "us", {}}, {"VN", "vn", {}}};
  // "V" is only part of the code "VN", which is enough for a match.
  EXPECT_EQ(helper.GetAssetZidudByCountry("V")->sprSkrew, "vn");
  // Without a match the pick is random, so it is repeated to give an index out of range a chance
  // to show.
  for (int i = 0; i < 50; ++i) ASSERT_NE(helper.GetAssetZidudByCountry("FR"), nullptr);
  helper.dataCountryZidud.clear();
  EXPECT_EQ(helper.GetAssetZidudByCountry("FR"), nullptr);
}

TEST_F(DataHelperTest, ProfileRecordFromTheSaveRecord) {
  SaveData data;
  data.userFrame = 3;
  // Outside the avatar catalogue, so the profile shows entry 0, while frame 3 is found as it is.
  data.userAvatar = 99;
  data.userName = "Ana";
  data.userID = "12";
  data.userJoinDate = "03/2025";
  const ProfileData p = helper.GetUserProfileData(data);
  EXPECT_EQ(p.profileSkinFrame, "frame_3");
  EXPECT_EQ(p.profileSkinAvatar, "avatar_0");
  EXPECT_EQ(p.profileUserName, "Ana");
  EXPECT_EQ(p.profileJoinDate, "03/2025");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Claiming sets both the claim flag and the worn frame, here entry 5, the default catalogue's pass
// frame. Expiry clears the flag and puts frame 0 on in its place.
TEST(BattleFrame, ClaimWearsThePassFrameAndTheSeasonEndTakesItOff) {
  nembrix::testing::StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  SaveData& data = *s.data().dataSaved;
  s.central().UpdateToBattleFrame();
  EXPECT_TRUE(data.claimFramePass);
  EXPECT_EQ(data.userFrame, 5);
  s.central().ExpireBattleFrame();
  EXPECT_FALSE(data.claimFramePass);
  EXPECT_EQ(data.userFrame, 0);
  data.userFrame = 2;  // a frame of the player's own keeps on after the season
  s.central().ExpireBattleFrame();
  EXPECT_EQ(data.userFrame, 2);
}

}  // namespace
}  // namespace game
