// The reward-claim service: the check of rewards from outside, the grant of a
// list before any tile moves, the refusal of unlimited lives without internet
// time, the chest and the tiles, and the card packs queued on close.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/progression/collection_manager.h"
#include "game/progression/reward_claim.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/views/reward_vip.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::BonusItems;
using game::OutsideReward;
using game::PopupClaimItemControl;
using game::RewardChestType;
using game::RewardType;

// A claim is followed through its stages: CheckRewards filters what comes from outside,
// ClaimListItem pays and saves the list at once, and the popup then animates what has already been
// paid. CheckRow feeds the first stage, and its amount is compared just for rows that are kept.
// The ClaimPopup fixture opens the popup for the later stages and compares live data with the
// stored record. Those tests claim on an opened popup and wait for the close button before
// CloseAction, which puts card packs in CollectionManager's queue.
struct CheckRow {
  const char* name;
  OutsideReward given;
  bool kept;
  std::int32_t amount;
};

TEST(RewardCheck, RewardsFromOutsideAreSkippedOrClampedOneByOne) {
  // kBig is 2147483648, one above the 32-bit maximum, and -kBig - 1 is -2147483649, one below the
  // minimum. Cut to 32 bits, the second would turn into 2147483647, a huge grant, so the range has
  // to be checked before the value is narrowed.
  constexpr std::int64_t kBig = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  const std::int32_t last = game::LastRewardLevel();
  // Amounts of zero or less drop a counted reward, but a level is pulled into range instead: -4
  // becomes 0 and 1,000,000 becomes the last level. Kind 16 is kept with 0 because it carries no
  // amount.
  const CheckRow rows[] = {
      {"gold", {7, 100}, true, 100},
      {"no gold", {7, 0}, false, 0},
      {"negative hammers", {6, -3}, false, 0},
      {"beyond 32 bits", {7, kBig}, false, 0},
      {"below 32 bits", {7, -kBig - 1}, false, 0},
      {"an unknown kind", {99, 5}, false, 0},
      {"a negative kind", {-1, 5}, false, 0},
      {"a kind that grants nothing", {3, 5}, false, 0},
      {"a level below the first", {15, -4}, true, 0},
      {"a level past the last", {15, 1'000'000}, true, last},
      {"no ads, which has no amount", {16, 0}, true, 0},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<BonusItems> checked = game::CheckRewards(std::vector<OutsideReward>{row.given});
    // An ASSERT, since the next lines index the first element of the result.
    ASSERT_EQ(checked.size(), row.kept ? 1u : 0u);
    if (row.kept) {
      EXPECT_EQ(checked[0].itemValue1, row.amount);
    }
  }
  // The same check takes typed rewards too; the bad one sits in the middle to show that its
  // neighbours close up without changing places.
  const std::vector<BonusItems> order = game::CheckRewards(
      std::vector<BonusItems>{{RewardType::HAMMER, 2}, {RewardType::COIN, -1}, {RewardType::UNDO, 1}});
  EXPECT_EQ(order, (std::vector<BonusItems>{{RewardType::HAMMER, 2}, {RewardType::UNDO, 1}})) << "order is kept";
}

TEST(RewardCheck, TilesLandLargerTheFewerThereAre) {
  // The scale falls from 1.5 to 1.2 and stays at 1 from three tiles on.
  EXPECT_FLOAT_EQ(PopupClaimItemControl::LandingScale(1), 1.5f);
  EXPECT_FLOAT_EQ(PopupClaimItemControl::LandingScale(2), 1.2f);
  EXPECT_FLOAT_EQ(PopupClaimItemControl::LandingScale(3), 1.f);
  EXPECT_FLOAT_EQ(PopupClaimItemControl::LandingScale(5), 1.f);
  EXPECT_EQ(PopupClaimItemControl::ChestState(2, false), "OpenChest2");
  EXPECT_EQ(PopupClaimItemControl::ChestState(1, true), "OpenChest_SkyRace_1");
}

class ClaimPopup : public HomeLaunch {
 protected:
  /// The popup as every caller makes and shows it.
  PopupClaimItemControl& Open() {
    // The shell, its controller and the claim control are reached through one another as
    // components. The popup is shown first, and the caller then hands it the list.
    auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::PopupSystemClaimBonusItem>(app->ctx());
    EXPECT_NE(shell, nullptr);
    shell->GetComponent<game::BaseGame::PopupController>()->ShowPopup();
    return *shell->GetComponent<PopupClaimItemControl>();
  }
  // Reads the record back from the preference store, which is what a new launch would find.
  // Comparing it with data() tells a grant that was saved from one that is still in memory.
  game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  /// Steps until the close button shows, the end of the fly-in.
  void UntilClosable(PopupClaimItemControl& claim) {
    ASSERT_TRUE(StepUntil(*app, [&claim] { return claim.btnClose->gameObject().activeSelf(); }));
  }
};

TEST_F(ClaimPopup, AListIsGrantedAndSavedBeforeAnyTileMovesThenLandsInItsLayout) {
  LaunchOnHome();
  // A copy, so it keeps the old amounts while the claim changes the live data.
  const game::SaveData before = data();
  PopupClaimItemControl& claim = Open();
  ASSERT_TRUE(claim.ClaimListItem({{RewardType::COIN, 100}, {RewardType::HAMMER, 2}, {RewardType::LIVE, 30}}, 2,
                                  "inbox_message", false));
  // No frame has run since the claim, so both records show that paying and saving happen inside
  // ClaimListItem. The 30 lives are minutes kept as seconds: 30 × 60 = 1800.
  for (const game::SaveData& record : {data(), Stored()}) {
    EXPECT_EQ(record.gold, before.gold + 100);
    EXPECT_EQ(record.tl_hammer, before.tl_hammer + 2);
    EXPECT_EQ(record.tl_live, before.tl_live + 1800);
  }
  app->step(3);
  EXPECT_TRUE(claim.chestAnim->IsInState("OpenChest2"));
  UntilClosable(claim);
  ASSERT_EQ(claim.numbGift, 3);
  // Layouts are indexed by the number of tiles less one, so three tiles use index 2.
  EXPECT_EQ(claim.curTrans.get(), claim.giftRewardTrans[2].get()) << "the three-slot layout";
  // The second lets the landing finish; three tiles end at scale 1, as LandingScale(3) gives.
  app->advance(1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(claim.rewards[i]->imgIcon->transform().localScale().x, 1.f, 1e-3);
  }
  EXPECT_EQ(claim.rewards[0]->kind, RewardChestType::gold);
  EXPECT_EQ(claim.rewards[2]->kind, RewardChestType::live);
}

TEST_F(ClaimPopup, UnlimitedLivesWithoutInternetTimeRefuseTheWholeClaim) {
  LaunchOnHome(false);
  ASSERT_FALSE(game::GameManager::instance->InternetTimeKnown());
  const game::SaveData before = data();
  PopupClaimItemControl& claim = Open();
  // The coins stand before the lives on purpose: paying item by item would hand out 100 gold
  // before the refusal, so the list must be checked as a whole first.
  EXPECT_FALSE(claim.ClaimListItem({{RewardType::COIN, 100}, {RewardType::LIVE, 30}}, 1, "inbox_message", false));
  EXPECT_EQ(data().gold, before.gold) << "nothing of the list is paid";
  EXPECT_EQ(data().tl_live, before.tl_live);
  app->step(2);
  EXPECT_FALSE(claim.gameObject().activeSelf()) << "the popup does not stay up";

  PopupClaimItemControl& offline = Open();
  EXPECT_TRUE(offline.ClaimListItem({{RewardType::COIN, 100}}, 1, "inbox_message", false)) << "gold needs no time";
  // Still measured from the first snapshot, which holds because the refused claim paid nothing.
  EXPECT_EQ(data().gold, before.gold + 100);
}

TEST_F(ClaimPopup, EveryCardPackOfAClaimIsQueuedInOrderOnClose) {
  LaunchOnHome();
  PopupClaimItemControl& claim = Open();
  int closes = 0;
  claim.OnClosePopupClaim.Add([&closes] { ++closes; });
  // The third value of the second pack selects its new variant: 6 with 1 becomes packCard_6new,
  // while plain 3 becomes packCard_3.
  ASSERT_TRUE(claim.ClaimListItem({{RewardType::CardCollection, 3}, {RewardType::CardCollection, 6, 1}}, 1,
                                  "inbox_message", false));
  UntilClosable(claim);
  claim.CloseAction();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(game::CollectionManager::ins->listPackNeedOpen,
            (std::vector<RewardChestType>{RewardChestType::packCard_3, RewardChestType::packCard_6new}));
}

TEST_F(ClaimPopup, AClaimsPackIsSavedWithItsGrantAndQueuedOnceOnClose) {
  LaunchOnHome();
  PopupClaimItemControl& claim = Open();
  ASSERT_TRUE(claim.ClaimListItem({{RewardType::CardCollection, 3}}, 1, "inbox_message", false));
  game::SaveData stored;
  ASSERT_TRUE(engine::ReadRecordJson(
      app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
  // Read before the close, so the pack has to be saved by the claim itself. The record keeps packs
  // as plain integers, hence the cast.
  EXPECT_EQ(stored.listPackNeedOpen, std::vector{static_cast<std::int32_t>(RewardChestType::packCard_3)})
      << "a kill before the close keeps the pack for the next Home";
  // Restored meanwhile (as Home does at a launch): the close does not queue it a second time.
  game::CollectionManager::ins->listPackNeedOpen.push_back(RewardChestType::packCard_3);
  UntilClosable(claim);
  claim.CloseAction();
  EXPECT_EQ(game::CollectionManager::ins->listPackNeedOpen, std::vector{RewardChestType::packCard_3});
}

TEST_F(ClaimPopup, MoreRewardsThanTilesAddTilesAndALightningReportsOne) {
  LaunchOnHome();
  const game::SaveData before = data();
  PopupClaimItemControl& claim = Open();
  const std::vector<BonusItems> seven = {{RewardType::Lighting, 3}, {RewardType::HourGlass, 1},
                                         {RewardType::UNDO, 1},     {RewardType::KEY, 1},
                                         {RewardType::UNSCREW, 1},  {RewardType::UnlimitedHourglass, 15},
                                         {RewardType::LEVEL, 4}};
  // The lightning is checked as a rise over the old amount, but LEVEL as the level itself: 4 means
  // level 4.
  ASSERT_TRUE(claim.ClaimListItem(seven, 1, "inbox_message", false));
  EXPECT_EQ(data().tl_lightning, before.tl_lightning + 3);
  EXPECT_EQ(data().level, 4);
  UntilClosable(claim);
  EXPECT_EQ(claim.rewards.size(), 7u);
  // The layout index stops at the last anchor, so seven tiles do not read past the end of the
  // list.
  EXPECT_EQ(claim.curTrans.get(), claim.giftRewardTrans.back().get()) << "past the last anchor, the last one";
}

}  // namespace
}  // namespace nembrix::testing
