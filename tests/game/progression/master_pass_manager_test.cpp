// The wood pass manager in the running game: a tier is paid once whatever the
// presses and kills, the season end is read from internet time only and paid
// once across closed apps, and a remote tier table is taken field by field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/pass/pass_rules.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::MasterPassManager;
using game::RewardPass;
using game::SaveData;

// A start-up on a data directory the test owns, with internet time from the peer's date.
class PassLaunches : public ::testing::Test {
 protected:
  // Starts the app again on the same directory, so what one launch saved is what the next one
  // loads. The old app is destroyed before the new one opens the store. The checks inside are
  // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  StartUp& Launch(bool online = true, bool withRemoteConfig = false) {
    s.reset();
    TestAppOptions options;
    options.dataDir = dir.path();
    if (online) options.settings = peer.Settings(withRemoteConfig);
    s = std::make_unique<StartUp>(std::move(options));
    EXPECT_TRUE(s->StartAndLoad());
    if (online) {
      // Internet time arrives some frames after loading. Without this wait a season check could
      // run before the date is known.
      EXPECT_TRUE(StepUntil(s->t, [this] { return s->TimeKnown(); }));
    }
    s->t.step(2);
    return *s;
  }
  // Goes through the current app on each call, so it is valid after a Launch, and a reference kept
  // from before another Launch would dangle.
  SaveData& data() { return *s->data().dataSaved; }
  MasterPassManager& pass() { return *MasterPassManager::ins; }
  /// The record as the store holds it now: what a kill at this moment would leave.
  SaveData Stored() {
    // Filled from the stored text and kept apart from the live record, so later changes in memory
    // do not reach it.
    SaveData record;
    EXPECT_TRUE(engine::ReadRecordJson(s->prefs().GetString(game::DataManager::DATA_SAVED), record));
    return record;
  }

  // The app is declared last and so destroyed first, while the peer and the directory it uses
  // still exist.
  StartUpPeer peer;
  TempDir dir;
  std::unique_ptr<StartUp> s;
};

TEST_F(PassLaunches, ATierIsPaidOnceAndItsClaimIsStoredWithItsGrant) {
  Launch();
  // Reaches tiers 0 to 2, which is why tier 3 is refused below.
  data().levelPass = 2;
  const std::int32_t gold = data().gold;
  // Tier 2's free reward is 50 gold.
  ASSERT_EQ(pass().passDatas[2].rewardPassDatas_free, (std::vector<game::RewardPassData>{{RewardPass::gold, 50}}));
  // The second argument picks the side: false is the free reward, true the one that needs the
  // pass.
  const game::PassClaim first = pass().ClaimTier(2, false);
  EXPECT_TRUE(first.claimed);
  EXPECT_EQ(first.gold, 50);
  EXPECT_FALSE(pass().ClaimTier(2, false).claimed) << "a second press pays nothing";
  EXPECT_EQ(data().gold, gold + 50);
  const SaveData stored = Stored();
  EXPECT_TRUE(stored.rewardPass_free[2]);
  EXPECT_EQ(stored.gold, gold + 50) << "the claim and its gold reach the store together";

  EXPECT_FALSE(pass().ClaimTier(3, false).claimed) << "tier 3 is not reached";
  // Tier 1 is within reach, so the missing pass is the one reason left for the refusal.
  EXPECT_FALSE(pass().ClaimTier(1, true).claimed) << "the pass side needs the pass";
  data().boughtMasterPass = true;
  const std::int32_t keys = data().tl_punching;
  // The free side of tier 2 was claimed above, so this also shows that the two sides keep separate
  // claims.
  EXPECT_TRUE(pass().ClaimTier(2, true).claimed);
  EXPECT_EQ(data().tl_punching, keys + 1);
}

TEST_F(PassLaunches, ThePassSideOfTierZeroRaisesTheLivesCapAndGivesTheFrame) {
  Launch();
  data().boughtMasterPass = true;
  data().life = 5;
  // The lives go from 5 to 8 together with the cap: the claim fills them instead of just making
  // room.
  ASSERT_TRUE(pass().ClaimTier(0, true).claimed);
  EXPECT_EQ(data().maxLive, 8);
  EXPECT_EQ(data().life, 8);
  EXPECT_TRUE(data().claimFramePass);
  EXPECT_TRUE(Stored().claimFramePass);
}

TEST_F(PassLaunches, TheSeasonEndIsPaidOnceAfterTheAppWasClosedOverTheMonthsTurn) {
  // Ten seconds before the month turns, so the launch still falls in January.
  peer.date = "Sat, 31 Jan 2026 23:59:50 GMT";
  Launch();
  data().level = 20;
  // This first check also records the month the season belongs to, and the February check is
  // decided against that.
  ASSERT_FALSE(pass().CheckSeasonEnd()) << "January is the season";
  EXPECT_EQ(data().currentMonthPass, 1);
  data().boughtMasterPass = true;
  data().levelPass = 30;
  data().woodsPass = 1250;
  // Tiers 0 to 30 make 31 marks. All are set first and three are then cleared, so the unclaimed
  // rewards paid at the end are known exactly.
  data().rewardPass_free.assign(31, true);
  data().rewardPass_vip.assign(31, true);
  data().rewardPass_free[4] = false;  // 1800 s of lives
  data().rewardPass_vip[1] = false;   // 100 gold
  data().rewardPass_vip[6] = false;   // 2 hourglasses
  data().maxLive = 8;
  data().life = 8;
  // The fields above were set in memory, so they have to be saved for the next launch to find
  // them.
  s->data().SaveData();
  const std::int32_t gold = data().gold;
  const std::int32_t hourglasses = data().tl_hourGlass;

  // Opened again four days into February.
  peer.date = "Wed, 04 Feb 2026 09:00:00 GMT";
  Launch();
  EXPECT_TRUE(pass().CheckSeasonEnd());
  EXPECT_TRUE(Stored().waitingEndPass) << "the end waits in the store before anything is paid";
  // Killed before the end popup: the next launch finds the end still waiting.
  Launch();
  // The answer now comes from the stored waiting mark, and asking again does not use it up.
  ASSERT_TRUE(pass().CheckSeasonEnd());
  const game::PassSeasonEnd paid = pass().PaySeasonEnd();
  EXPECT_TRUE(paid.ended);
  EXPECT_EQ(paid.bank, 200);
  // The unclaimed amounts are totals indexed by reward kind, with lives in seconds.
  EXPECT_EQ(paid.unclaimed[static_cast<std::size_t>(RewardPass::gold)], 100);
  EXPECT_EQ(paid.unclaimed[static_cast<std::size_t>(RewardPass::live)], 1800);
  EXPECT_EQ(paid.unclaimed[static_cast<std::size_t>(RewardPass::hourglass)], 2);
  // The bank's 200 and the 100 gold left unclaimed on the pass side of tier 1.
  EXPECT_EQ(data().gold, gold + 300);
  EXPECT_EQ(data().tl_hourGlass, hourglasses + 2);
  EXPECT_GE(data().tl_live, 1800);
  EXPECT_FALSE(pass().PaySeasonEnd().ended) << "a second press pays nothing";
  // The new season: "8 lives -> 5", nothing claimed, no pass.
  const SaveData stored = Stored();
  EXPECT_EQ(stored.gold, gold + 300);
  EXPECT_EQ(stored.levelPass, 0);
  EXPECT_EQ(stored.woodsPass, 0);
  EXPECT_FALSE(stored.boughtMasterPass);
  EXPECT_FALSE(stored.waitingEndPass);
  EXPECT_EQ(stored.maxLive, 5);
  EXPECT_EQ(stored.life, 5);
  EXPECT_EQ(stored.currentMonthPass, 2);
  EXPECT_EQ(std::count(stored.rewardPass_vip.begin(), stored.rewardPass_vip.end(), true), 0);

  // The date is still in February and the stored month is now 2, so there is no turn left to act
  // on.
  Launch();
  EXPECT_FALSE(pass().CheckSeasonEnd()) << "February's season does not end again";
  EXPECT_EQ(data().gold, gold + 300);
}

TEST_F(PassLaunches, OnlyInternetTimeEndsASeason) {
  Launch();
  ASSERT_FALSE(pass().CheckSeasonEnd());
  ASSERT_EQ(data().currentMonthPass, 1);
  // The device clock set a month ahead: internet time still says January.
  s->t.wallClock().Advance(40 * 86400.0);
  EXPECT_FALSE(pass().CheckSeasonEnd());
  // Keeps the recorded month for the offline launch, which would otherwise have nothing to compare
  // with.
  s->data().SaveData();

  // Offline, with the device clock in March: nothing is decided.
  Launch(false);
  s->t.wallClock().Advance(50 * 86400.0);
  EXPECT_FALSE(pass().CheckSeasonEnd());
  EXPECT_FALSE(data().waitingEndPass);
  EXPECT_EQ(data().currentMonthPass, 1);
  // With no end waiting, paying is refused, so a stray call cannot reset the season.
  EXPECT_FALSE(pass().PaySeasonEnd().ended);
}

TEST_F(PassLaunches, TheRemoteTableReachesThePassOnceConfigurationIsDone) {
  // The position in the array is the tier. The empty object leaves tier 0 as it is, and the next
  // one changes a single field of tier 1.
  nlohmann::json remote = nlohmann::json::array();
  remote.push_back(nlohmann::json::object());
  remote.push_back({{"woodRequied", 12}});
  // The table is dumped twice: the configuration value is itself a string that holds JSON. It must
  // be set before Launch.
  peer.remoteValues = nlohmann::json{{game::kPassTableKey, remote.dump()}}.dump();
  Launch(true, true);
  // The remote values arrive after start-up, so the test steps until the manager has taken them
  // over.
  ASSERT_TRUE(StepUntil(s->t, [this] { return pass().passDatas[1].woodRequied == 12; }));
  EXPECT_EQ(pass().passDatas[2], game::DefaultPassDatas()[2]);
}

TEST(PassTable, ARemoteTableIsTakenFieldByFieldOverTheShippedOne) {
  const game::PassTable& shipped = game::DefaultPassDatas();
  ASSERT_EQ(shipped.size(), 31u);
  nlohmann::json remote = nlohmann::json::array();
  // Kind 4 is gold, and a tier that sends just this list keeps its other fields.
  remote.push_back({{"rewardPassDatas_free", {{{"RewardPass", 4}, {"value", 500}}}}});
  remote.push_back({{"woodRequied", 12}, {"rewardPassDatas_free", {{{"RewardPass", 99}, {"value", 1}}}},
                    {"rewardPassDatas_vip", {{{"RewardPass", 0}, {"value", -3}}}}});
  // Kind 5 is lives, counted in seconds: 90 is a minute and a half and is refused. The negative
  // requirement is refused separately.
  remote.push_back({{"woodRequied", -5}, {"rewardPassDatas_vip", {{{"RewardPass", 5}, {"value", 90}}}}});
  // Neither field is usable: the requirement is text, and an empty list does not clear the shipped
  // rewards.
  remote.push_back({{"woodRequied", "many"}, {"rewardPassDatas_free", nlohmann::json::array()}});
  // Rewards sent without a value are accepted and read as 0.
  remote.push_back({{"woodRequied", 60}, {"rewardPassDatas_vip", {{{"RewardPass", 14}}, {{"RewardPass", 7}}}}});
  LogCapture log;
  const game::PassTable table = game::ReadPassTable(remote.dump());
  ASSERT_EQ(table.size(), 31u) << "missing tiers keep the shipped ones";
  EXPECT_EQ(table[0].rewardPassDatas_free, (std::vector<game::RewardPassData>{{RewardPass::gold, 500}}));
  EXPECT_EQ(table[1].woodRequied, 12);
  EXPECT_EQ(table[1].rewardPassDatas_free, shipped[1].rewardPassDatas_free) << "an unknown kind is refused";
  EXPECT_EQ(table[1].rewardPassDatas_vip, shipped[1].rewardPassDatas_vip) << "a negative amount is refused";
  EXPECT_EQ(table[2].woodRequied, shipped[2].woodRequied);
  EXPECT_EQ(table[2].rewardPassDatas_vip, shipped[2].rewardPassDatas_vip) << "lives must be whole minutes";
  EXPECT_EQ(table[3], shipped[3]);
  EXPECT_EQ(table[4].woodRequied, 60);
  EXPECT_EQ(table[4].rewardPassDatas_vip,
            (std::vector<game::RewardPassData>{{RewardPass::packCard_3, 0}, {RewardPass::spin, 0}}));
  for (std::size_t tier = 5; tier < table.size(); ++tier) EXPECT_EQ(table[tier], shipped[tier]);
  EXPECT_TRUE(log.Has({"master_pass_config", "5 tiers of 31"})) << log.Text();
  EXPECT_TRUE(log.Has({"tier 1", "rewardPassDatas_free", "unknown"})) << log.Text();
  EXPECT_TRUE(log.Has({"tier 2", "woodRequied"})) << log.Text();

  // Valid JSON of the wrong shape, unreadable text and an array of non-objects must all still give
  // a full table.
  for (const char* text : {"{}", "not json", "[1, 2]"}) EXPECT_EQ(game::ReadPassTable(text).size(), 31u) << text;
  EXPECT_EQ(game::ReadPassTable("{\"a\":1}"), shipped);
}

TEST(PassTable, TheShippedTableHasPositiveRequirementsAndGrantableRewards) {
  const game::PassTable& shipped = game::DefaultPassDatas();
  ASSERT_EQ(shipped.size(), static_cast<std::size_t>(game::kLastPassTier) + 1);
  // The shipped table passes the remote check whole.
  nlohmann::json asRemote = nlohmann::json::array();
  for (const game::PassData& tier : shipped) {
    auto list = [](const std::vector<game::RewardPassData>& rewards) {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& r : rewards) out.push_back({{"RewardPass", static_cast<int>(r.RewardPass)}, {"value", r.value}});
      return out;
    };
    // A shipped 0 is sent as 1 and would come back as 1, so the equality below fails unless the
    // shipped requirements are non-zero.
    asRemote.push_back({{"woodRequied", tier.woodRequied == 0 ? 1 : tier.woodRequied},
                        {"rewardPassDatas_free", list(tier.rewardPassDatas_free)},
                        {"rewardPassDatas_vip", list(tier.rewardPassDatas_vip)}});
  }
  LogCapture log;
  EXPECT_EQ(game::ReadPassTable(asRemote.dump()), shipped);
  // Equality alone would not be enough, because a refused field falls back to the same shipped
  // value. The empty log shows that nothing was refused.
  EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace nembrix::testing
