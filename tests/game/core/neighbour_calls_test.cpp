// The life loss, the day check and the profile-restore check reach the
// feature managers that the first scene builds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/progression/collection_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/store/qa_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::SaveData;

// 2026-01-15 10:00 is a Thursday: the screw treasure's window runs to 23:59:59.
constexpr double kToThursdayEnd = 14 * 3600 - 1;
// To 2026-02-01 00:00, the next pass season.
constexpr double kToFebruary = 17 * 86400 - 10 * 3600;
// To 2026-02-03 23:59:59, the end of the collection's seventh 60-day season.
constexpr double kToSeasonEnd = 19 * 86400 + 14 * 3600 - 1;
// The clocks run a few seconds past the peer's date by the time the check runs.
constexpr double kSlack = 10;

// One case in three steps: arrange writes the save or the managers' static instances, act makes a
// single call on the central manager, and check looks for the effect. Two of the checks ignore the
// record because their results are held by the managers themselves.
struct NeighbourCall {
  const char* name;
  std::function<void(SaveData&)> arrange;
  std::function<void(game::GameManager&)> act;
  std::function<void(const SaveData&)> check;
};

class NeighbourCalls : public ::testing::TestWithParam<NeighbourCall> {};

TEST_P(NeighbourCalls, ReachTheirManagers) {
  const NeighbourCall& c = GetParam();
  // Declared before the game so that it is destroyed after it; the game's settings come from this
  // peer.
  StartUpPeer peer;
  StartUp s({.settings = peer.Settings()});
  ASSERT_TRUE(s.StartAndLoad());
  // Both waits come before the save is arranged, so the call under test meets managers that have
  // finished their start-up and a known time. They are asserted because the cases dereference the
  // static instances and compare times to within seconds.
  ASSERT_TRUE(StepUntil(s.t, [&] { return s.TimeKnown(); }));
  // The tutorials' lists are read a second after start-up, once the remote configuration is in.
  ASSERT_TRUE(StepUntil(s.t, [] { return game::ItemTutorialManager::instance->isInit; }));
  s.t.step(2);
  SaveData& data = *s.data().dataSaved;
  c.arrange(data);
  c.act(s.central());
  c.check(data);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, NeighbourCalls,
    ::testing::Values(
        NeighbourCall{"ALostLifeSetsTheLadderBackAndDropsTheBalloon",
                      [](SaveData&) {
                        auto& ladder = *game::EventSpaceMissionManager::instance;
                        ladder.spaceMissionAssetData = ladder.spaceMissionAssetDataOrigin;
                        ladder.spaceMissionSeasonData.rank = 1;
                        ladder.spaceMissionSeasonData.eventStatus = game::EventStatus::InProgress;
                        game::SpaceMissionPlayerData player;
                        player.playerType = game::PlayerType::Player;
                        player.rankPoint = 2;
                        // The list is replaced, leaving this player as the sole entry. The 0
                        // points expected after the loss are therefore its own 2 points being
                        // dropped.
                        ladder.spaceMissionSeasonData.listPlayerdata = {player};
                        ladder.isInit = true;
                        auto& balloon = *game::BalloonRiseManager::instance;
                        game::BalloonRiseModel stage;
                        stage.winStreak = 5;
                        auto& stages = balloon.balloonRiseAssetsData.balloonRiseAssetsModel.balloonRiseModels;
                        // Both stages are copies that ask for 5 wins, matching the maximum of 10
                        // set below. The second needs its own id, since the copies share
                        // everything else.
                        stages = {stage, stage};
                        stages[1].id = 1;
                        balloon.maxEventPoint = 10;
                        game::BalloonRiseSaveModel record;
                        record.eventStatus = game::EventStatus::InProgress;
                        // The player has 5 points and 2 more pending. The loss has to clear the
                        // pending 2 and still leave 5, so neither a total of 7 nor a fall to 0
                        // passes.
                        record.curPoint = 5;
                        record.tempPoint = 2;
                        balloon.balloonRiseSaveModel = record;
                      },
                      [](game::GameManager& central) { central.ReduceLife(false); },
                      [](const SaveData&) {
                        EXPECT_EQ(game::EventSpaceMissionManager::instance->GetCurrentPlayer()->rankPoint, 0);
                        const auto& record = *game::BalloonRiseManager::instance->balloonRiseSaveModel;
                        EXPECT_EQ(record.curPoint, 5) << "banked, then back to its stage";
                        EXPECT_EQ(record.tempPoint, 0);
                        EXPECT_TRUE(record.isLose);
                      }},
        NeighbourCall{"TheDayCheckRunsThePassTreasureAndCollectionClocks",
                      [](SaveData& d) {
                        // These values are chosen to be visibly out of date: season 2 must become
                        // 7, and both the card entry and the treasure score must return to zero.
                        // Starting from zeros would let the check pass without any clearing.
                        d.level = 30;
                        d.collectionSeason = 2;
                        d.status_cardCollection[0] = 1;
                        d.zidudTreasureScore = 40;
                      },
                      [](game::GameManager& central) { central.CheckFollowTime(); },
                      [](const SaveData& d) {
                        // The tolerance works in both directions. February is 17 days less 10
                        // hours away, or 1432800 seconds, so a reading from 1432790 to 1432810
                        // passes.
                        EXPECT_NEAR(game::MasterPassManager::ins->timeLeft, kToFebruary, kSlack);
                        const auto& treasures = *game::BigEventTreasureManager::ins;
                        EXPECT_TRUE(treasures.checkMotLan);
                        EXPECT_NEAR(treasures.timeLeftZidudTreasure, kToThursdayEnd, kSlack);
                        EXPECT_EQ(treasures.timeLeftSpecialTreasure, 0);
                        EXPECT_EQ(d.zidudTreasureScore, 0) << "the first check of a new week clears the tracks";
                        EXPECT_EQ(d.collectionSeason, 7);
                        EXPECT_EQ(d.status_cardCollection[0], 0) << "a new season clears the album";
                        EXPECT_NEAR(game::CollectionManager::ins->secondsUntilTarget, kToSeasonEnd, kSlack);
                      }},
        NeighbourCall{"AProfileRestoreSetsUpTheLimitedOfferAndTheTutorials",
                      [](SaveData& d) {
                        d.level = 10;
                        // The end is stored as a day count in a double, so one day ahead of the
                        // game's local time keeps the offer open when the check runs.
                        d.timeEndLimitedOfferNoAds =
                            game::GameManager::instance->GetTimeLocal().AddDays(1).ToOADate();
                        // Each pair is a kind and its unlock level. At saved level 10, kind 5
                        // unlocks at 3 and counts as finished; kind 7 unlocks at exactly 10 and
                        // does not, because the comparison is strict; kind 9 at 40 is still ahead.
                        game::ItemTutorialManager::instance->listItemTutorialRemote =
                            game::ListItemTutorialRemote{1, {{5, 3}, {7, 10}, {9, 40}}};
                      },
                      [](game::GameManager& central) { central.CheckFirstStart(); },
                      [](const SaveData&) {
                        EXPECT_TRUE(game::QAManager::instance->isLimitedOfferNoAds);
                        EXPECT_EQ(game::ItemTutorialManager::instance->itemTutorialModel->finishTut,
                                  std::vector<std::int32_t>{5})
                            << "only kinds unlocking below the saved level";
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
