// The ad front over the simulated network: an interstitial's continuation
// always runs once, failed loads retry with growing delays, a rewarded ad pays
// out only when watched, and the app-open ad keeps its gates.

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/save_data.h"
#include "game/store/ads_manager.h"
#include "game/store/app_open_ads_manager.h"
#include "game/store/max_manager.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::AdsManager;
using game::MaxManager;
using platform::AdFormat;

// Launches the game over a simulated ad network whose fill and display failure each test picks,
// then drives shows, closes and pauses and watches callbacks, analytics events and saved values.
// An outcome comes back only after latency or a later frame, so tests step or advance time between
// an action and its check. Start has to run first, since the other helpers reach into the running
// launch.
class AdFront : public ::testing::Test {
 protected:
  void Start(double fill = 1, double displayFailure = 0, std::vector<std::string> extra = {},
             double settleSeconds = 160) {
    std::vector<std::string> settings = peer.Settings();
    settings.insert(settings.end(), extra.begin(), extra.end());
    s = std::make_unique<StartUp>(TestAppOptions{.settings = settings, .adFrontMarketing = false});
    // Set before loading, so the first ad requests already meet it. Fill 0 makes loads fail; fill
    // 1 with displayFailure 1 lets an ad load and then fail on show.
    ads().SetDef({.fill = fill, .latencySeconds = 0.5, .displayFailure = displayFailure});
    ASSERT_TRUE(s->StartAndLoad());
    // High enough for the interstitial rule's level threshold, so a test that sees no ad sees it
    // for the reason it set up.
    data().level = 10;
    // Past the rule's start delay and time since the launch.
    s->t.advance(settleSeconds);
  }
  platform::Ads& ads() { return *s->t.ctx().GetSubsystem<platform::Ads>(); }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  AdsManager& front() { return *AdsManager::Ins; }
  bool Blocked() { return front().panelBlockControl->activeSelf(); }
  std::int64_t InterExit() { return s->prefs().GetInt(game::FirebaseManager::kAdsInterExitKey); }

  // Declared before the launch and so destroyed after it: the peer still stands while the game
  // shuts down.
  StartUpPeer peer;
  std::unique_ptr<StartUp> s;
};

TEST_F(AdFront, AnInterstitialsContinuationRunsOnceWhateverHappens) {
  struct Case {
    const char* what;
    double fill, displayFailure;
    bool close;
  };
  // The three ways an interstitial can end. Only the first reaches the screen and needs a close;
  // the other two must find their way to the continuation alone.
  const Case cases[] = {{"closed", 1, 0, true}, {"no fill", 0, 0, false}, {"display failure", 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.fill, c.displayFailure);
    int finished = 0;
    front().ShowInterstitial("inter_win", [&] { ++finished; }, true);
    s->t.step(3);
    if (c.close) {
      ASSERT_TRUE(ads().showing().has_value());
      EXPECT_EQ(InterExit(), 1) << "while the ad is on screen";
      // The continuation waits for the close; running it while the ad is up would move the game on
      // behind the ad.
      EXPECT_EQ(finished, 0);
      ads().Close();
    }
    s->t.advance(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Blocked()) << "the touch block ends down";
    EXPECT_EQ(InterExit(), 0);
  }
}

TEST_F(AdFront, WithoutFocusOnIosNoAdShowsButTheFlowGoesOn) {
  Start(1, 0, {"device.platform=ios"});
  // Focus goes only after the settle time, when the rule would let an ad show, so the missing
  // focus is what holds it back.
  s->t.app().SetFocused(false);
  int finished = 0;
  front().ShowInterstitial("inter_win", [&] { ++finished; }, true);
  s->t.step(3);
  EXPECT_FALSE(ads().showing().has_value());
  EXPECT_EQ(finished, 1);
}

TEST_F(AdFront, FailedLoadsRetryAfterTwoFourEightThenEverySixteenSeconds) {
  // No settle time here: 160 s of failing loads would use up the short delays before the counting
  // starts.
  Start(0, 0, {}, 0);
  auto& sdk = *s->t.ctx().GetSubsystem<platform::Analytics>();
  auto failures = [&] { return sdk.EventsNamed("ads_inter_fail").size(); };
  std::vector<double> at;
  const double start = s->t.ctx().time.time;
  std::size_t seen = failures();
  // Each gap between failures is the delay, then the 0.5-s load.
  while (at.size() < 6 && s->t.ctx().time.time - start < 120) {
    s->t.step();
    if (failures() > seen) {
      seen = failures();
      at.push_back(s->t.ctx().time.time);
    }
  }
  ASSERT_EQ(at.size(), 6u);
  // Turns times into gaps in place; each slot is overwritten only after its last use. Times 1, 3.5
  // and 8 become 2.5 and 4.5, with the 8 left over, which is why the last entry is dropped
  // afterwards.
  for (std::size_t i = 1; i < at.size(); ++i) at[i - 1] = at[i] - at[i - 1];
  at.pop_back();
  EXPECT_NEAR(at[0], 2.5, 0.1);
  EXPECT_NEAR(at[1], 4.5, 0.1);
  EXPECT_NEAR(at[2], 8.5, 0.1);
  EXPECT_NEAR(at[3], 16.5, 0.1);
  EXPECT_NEAR(at[4], 16.5, 0.1) << "and every 16 s from then on";
}

TEST_F(AdFront, ARewardedAdPaysOutOnlyWhenWatchedAndOneFrameAfterItsClose) {
  Start();
  data().level = 20;  // the watch-ads quest counts from level index 15
  const std::int32_t shares = data().rewardShareCount;
  int paid = 0;
  front().ShowRewardedAd("popup_win", "btn_x2_bonus", [&] { ++paid; });
  s->t.step(2);
  // Closed without having been watched: neither the callback nor the share count may move.
  ads().Close(false);
  s->t.advance(1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(data().rewardShareCount, shares);

  s->t.advance(2);  // the next one loads
  front().ShowRewardedAd("popup_win", "btn_x2_bonus", [&] { ++paid; });
  s->t.step(2);
  ads().Close(true);
  s->t.step();
  EXPECT_EQ(paid, 0) << "a frame after the close";
  s->t.step();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(data().rewardShareCount, shares + 1);
  // One after two shows, so the ad closed early did not count for the quest either.
  EXPECT_EQ(data().quest_watchAds, 1);
  EXPECT_FALSE(Blocked());
}

TEST_F(AdFront, TheAppOpenAdShowsOnAReturnAfterTwentySecondsAwayOnly) {
  Start();
  s->prefs().SetString("FirstInGame", "done");
  game::AppOpenAdsManager& appOpen = *game::AppOpenAdsManager::Instance;
  ASSERT_TRUE(StepUntil(s->t, [&] { return appOpen.IsAdAvailable(); }));
  // Leaves and returns. Only the wall clock moves during the pause, so the time away has to be
  // measured on it and not in game time. The format is checked too, as an ad of another kind on
  // screen is no app-open ad.
  auto away = [&](double seconds) {
    s->t.app().SetPaused(true);
    s->t.wallClock().Advance(seconds);
    s->t.app().SetPaused(false);
    s->t.advance(6);
    const bool shown = ads().showing().has_value() && ads().showing()->format == AdFormat::AppOpen;
    if (shown) {
      ads().Close();
      s->t.advance(20);  // past the hold and the timers' caps again
    }
    return shown;
  };
  // The bound is inclusive: 19 s is too short and exactly 20 s is enough.
  EXPECT_FALSE(away(19));
  EXPECT_TRUE(away(20));
  data().level = 3;
  EXPECT_FALSE(away(30)) << "never at level index 3";
  // Back to a level that allows the ad, so that the next refusal can only come from the flag.
  data().level = 10;
  MaxManager::instance->showingVideoAds = true;
  EXPECT_FALSE(away(30)) << "the return from a rewarded ad";
  // The return uses the flag up; left set, it would hold back later returns as well.
  EXPECT_FALSE(MaxManager::instance->showingVideoAds);
}

}  // namespace
}  // namespace nembrix::testing
