/*
 * Each fixture test starts the game's managers, waits for the save record, then calls one manager
 * through its static instance. The effect is read elsewhere: in an engine or platform subsystem
 * for haptics, sound and analytics, or in the save record for settings, gold and day counts. Time
 * moves only when a test advances the app or its wall clock, so delays and day changes need no
 * real waiting. The shared-wait and level-difficulty tests do not use this start-up; the latter
 * builds a bare app with one manager.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/network_checker.h"
#include "game/core/shared_waits.h"
#include "game/core/sound_manager.h"
#include "game/core/timer.h"
#include "game/core/vibration_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/haptics/haptics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::SaveData;

// Every test gets its own StartUp, so settings and gold changed by one test do not reach the next.
class SharedServices : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so data() is not dereferenced before the
  // record is loaded.
  void SetUp() override { ASSERT_TRUE(s.StartAndLoad()); }
  SaveData& data() { return *s.data().dataSaved; }
  StartUp s;
};

TEST_F(SharedServices, HapticsFollowTheVibrationSetting) {
  auto& haptics = *s.t.ctx().GetSubsystem<platform::Haptics>();
  auto& vibration = *game::VibrationManager::instance;
  vibration.TriggerWarning();
  EXPECT_EQ(haptics.lastImpact(), platform::HapticImpact::Heavy);
  // On the vibration manager this call flips the vibration setting: once turns it off, the second
  // call below turns it on again.
  vibration.ChangeMusicSetting();
  // The count is noted while vibration is off, so a tap of any strength in the next call would
  // show.
  const int taps = haptics.taps();
  vibration.TriggerVibrate();
  EXPECT_EQ(haptics.taps(), taps) << "vibration off: nothing";
  vibration.ChangeMusicSetting();
  vibration.TriggerVibrate();
  EXPECT_EQ(haptics.lastImpact(), platform::HapticImpact::Medium);
}

TEST_F(SharedServices, TheMusicSwitchesTrackOnlyWhenTheTrackChanges) {
  auto& audio = *s.t.ctx().GetSubsystem<engine::Audio>();
  auto& sound = *game::SoundManager::instance;
  sound.PlaySoundBackground(game::BACKGROUND_TYPE::GAME);
  EXPECT_EQ(audio.currentMusic(), "") << "the game track counts as current at start";
  sound.PlaySoundBackground(game::BACKGROUND_TYPE::HOME);
  EXPECT_EQ(audio.currentMusic(), sound.homeBgClip);
  // Switching music off has two effects to keep together: the choice goes into the save record and
  // the music channel is muted.
  sound.ChangeMusicSetting(false);
  EXPECT_FALSE(data().isMusicOn);
  EXPECT_TRUE(audio.muted(engine::AudioChannel::kMusic));
}

TEST_F(SharedServices, ADelayedCallDiesWithItsOwner) {
  // The two calls add different amounts, so the sum tells which ran: 1 for the kept owner only, 10
  // for the closed one only, 11 for both.
  int ran = 0;
  struct Popup final : engine::Component {};
  auto& kept = s.t.ctx().CreateGameObject("kept").AddComponent<Popup>();
  auto& closed = s.t.ctx().CreateGameObject("closed").AddComponent<Popup>();
  game::Timer::Schedule(kept, 0.5f, [&] { ran += 1; });
  game::Timer::Schedule(closed, 0.5f, [&] { ran += 10; });
  // The owner goes before its half second is up; the one-second advance then passes both due
  // times.
  s.t.ctx().Destroy(closed.gameObject());
  s.t.advance(1);
  EXPECT_EQ(ran, 1);
}

TEST(SharedWaits, RoutinesWaitingTheSameTimeShareOneWait) {
  // Addresses are compared, not values: equal durations must give the very same wait object.
  EXPECT_EQ(&game::GetWFS(1), &game::GetWFS(1));
  EXPECT_NE(&game::GetWFS(1), &game::GetWFS(0.5f));
  EXPECT_EQ(game::GetWFS(0.5f).seconds, 0.5f);
}

TEST_F(SharedServices, StartingOfflineIsAnnouncedOnceAndReportedToAnalytics) {
  s.t.ctx().GetSubsystem<engine::Device>()->SetReachability(engine::NetworkReachability::NotReachable);
  std::vector<bool> seen;
  // The handler writes to a local vector, so it is removed by its owner key before the test ends.
  // Six seconds give the checker time to announce, and one entry shows it does not repeat itself.
  game::NetworkChecker::OnNetworkStatusChanged.Add(this, [&](bool connected) { seen.push_back(connected); });
  s.t.advance(6);
  game::NetworkChecker::OnNetworkStatusChanged.RemoveAll(this);
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_EQ(s.t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("user_offline").size(), 1u);
}

TEST_F(SharedServices, GoldChangesAreReportedAsEarnedOrSpent) {
  auto& analytics = *s.t.ctx().GetSubsystem<platform::Analytics>();
  const int gold = data().gold;
  s.central().ChangeGold(0, "shop");
  EXPECT_TRUE(analytics.EventsNamed("coins_earn").empty());
  s.central().ChangeGold(-50, "offer_ingame", "hammer");
  EXPECT_EQ(data().gold, gold - 50);
  const auto spent = analytics.EventsNamed("coins_spend");
  ASSERT_EQ(spent.size(), 1u);
  // Parameters are read by position, amount at 1 and item at 2. std::get throws if the amount is
  // stored as another type, so a change of -50 must arrive as the integer 50.
  EXPECT_EQ(std::get<std::int64_t>(spent[0].parameters[1].value), 50) << "the amount without its sign, as a number";
  EXPECT_EQ(std::get<std::string>(spent[0].parameters[2].value), "hammer");
}

TEST_F(SharedServices, DaysPlayedCountFromTheSecondDistinctDay) {
  game::GameConfig& config = *game::GameConfig::instance;
  EXPECT_EQ(data().countDayPlayed, 0) << "the load's set-up only notes the first day";
  config.SetupDayPlayed();
  EXPECT_EQ(data().countDayPlayed, 0);
  // 86400 seconds is one day, so the wall clock lands on the next date and the count goes from 0
  // to 1.
  s.t.wallClock().Advance(86400);
  config.SetupDayPlayed();
  EXPECT_EQ(data().countDayPlayed, 1);

  data().allDailyChallengeRewardStatus.assign(2, true);
  // A calendar list shorter than the grid keeps its cells and is filled up: every cell is indexed.
  data().allDailyChallengeUnlockStatus.assign(3, true);
  // Short lists are extended with false and keep what they hold: 2 reward entries become 5, and 3
  // unlock entries become 42. Index 2 is the last kept cell and index 3 the first added one.
  config.SetupDailyChallenge();
  EXPECT_EQ(data().allDailyChallengeRewardStatus, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(data().allDailyChallengeStatus.size(), 42u);
  ASSERT_EQ(data().allDailyChallengeUnlockStatus.size(), 42u);
  EXPECT_TRUE(data().allDailyChallengeUnlockStatus[2]);
  EXPECT_FALSE(data().allDailyChallengeUnlockStatus[3]);
}

TEST(LevelDifficulty, ListsBelowLevel302AndEveryTenFromThere) {
  TestApp t;
  auto& central = t.ctx().CreateGameObject("GameManager").AddComponent<game::GameManager>();
  // Level 301 is hard because it is listed. From 302 on the number decides: 305 is hard without
  // being listed, and 310 is very hard but not also hard.
  central.listLevelHard = {301};
  EXPECT_TRUE(central.IsHardLevel(301));
  EXPECT_TRUE(central.IsHardLevel(305));
  EXPECT_FALSE(central.IsHardLevel(310));
  EXPECT_TRUE(central.IsVeryHardLevel(310));
  EXPECT_FALSE(central.IsWarningLevel(301));
  EXPECT_EQ(central.GetLevelRemoteConfig(3), nullptr);
}

}  // namespace
}  // namespace nembrix::testing
