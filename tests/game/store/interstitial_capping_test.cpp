// When an interstitial may show: the rule's start delay, time and level
// thresholds and loss count, and the pause after an offer taken.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "game/core/save_data.h"
#include "game/store/ads_capping_manager.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/qa_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::AdsCappingManager;
using game::AdsInterManager;

// Feeds the interstitial rule its inputs, namely game time, seconds since the last ad, level,
// losses and the pause after an offer, and reads the verdict from CheckCanShowAds. Start puts the
// remote rule and any stored state in place before the launch, then gives the managers three
// seconds to take them up. Tests change the live state only after that, because the launch resets
// the ad timer and the loss count.
class InterstitialCapping : public ::testing::Test {
 protected:
  void Start(nlohmann::json remote = nlohmann::json::object(), const std::string& storedState = {}) {
    peer.remoteValues = remote.dump();
    s = std::make_unique<StartUp>(TestAppOptions{.settings = peer.Settings(true), .adFrontMarketing = false});
    // Written before loading, so the launch finds it as if an earlier run had left it.
    if (!storedState.empty()) s->prefs().SetString(AdsInterManager::kSaveKey, storedState);
    ASSERT_TRUE(s->StartAndLoad());
    s->t.advance(3);  // both managers' start-ups
  }
  AdsInterManager& inter() { return *AdsInterManager::instance; }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  // The last full-screen ad this many seconds ago.
  void LastAdAgo(std::int32_t seconds) {
    // The reset sets the time to now and the subtraction moves it back. A negative argument puts
    // the last ad in the future: -400 means 400 s ahead.
    inter().ResetAdsInterCondition(false);
    inter().interAdsSaveModel->timeShowInter -= seconds;
  }

  StartUpPeer peer;
  std::unique_ptr<StartUp> s;
};

TEST_F(InterstitialCapping, TheRuleDecidesByTimeLevelAndLosses) {
  Start();
  data().level = 5;
  EXPECT_FALSE(inter().CheckCanShowAds(true)) << "the first 90 s of game time";
  // With the last ad 1000 s back, the time since it is no reason to refuse; only the start delay
  // is left.
  LastAdAgo(1000);
  EXPECT_FALSE(inter().CheckCanShowAds(false));
  // With the 3 s from Start this makes at least 91 s, just past the delay of 90 s.
  s->t.advance(88);

  struct Case {
    const char* what;
    bool isWin;
    std::int32_t ago, level, losses;
    bool shows;
  };
  // The rule here asks for 150 s and level 5. A win needs more than 150 s, so 150 fails and 151
  // passes, while a loss needs only 150. Three losses lift the wait, so 10 s is enough, but not
  // the level: nine losses at level 4 still show nothing.
  const Case cases[] = {
      {"a win at exactly the time", true, 150, 5, 0, false},
      {"a win a second later", true, 151, 5, 0, true},
      {"a win below the level", true, 1000, 4, 0, false},
      {"a loss at exactly the time", false, 150, 5, 0, true},
      {"a loss too soon", false, 100, 5, 2, false},
      {"three losses lift the time", false, 10, 5, 3, true},
      {"a loss below the level whatever the count", false, 1000, 4, 9, false},
      {"a clock set back counts as time gone by", true, -400, 5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LastAdAgo(c.ago);
    inter().interAdsSaveModel->numbLose = c.losses;
    data().level = c.level;
    EXPECT_EQ(inter().CheckCanShowAds(c.isWin), c.shows);
  }
  // The last case left level 5 and no losses, so after 1000 s a win would show an ad; the refusal
  // comes from the pass.
  game::QAManager::instance->isVip30 = true;
  LastAdAgo(1000);
  EXPECT_FALSE(inter().CheckCanShowAds(true)) << "a VIP pass removes ads";
  EXPECT_FALSE(inter().CheckCanLoadInterAdsAds());
}

TEST_F(InterstitialCapping, EveryLaunchStartsTheTimerAfreshAndTheStateIsStored) {
  Start({{"ads_inter_config", R"({"adsConfig":[{"active":true,"winActive":true,"levelWin":2,"timeWin":10}]})"}},
        R"({"numbLose":5,"timeShowInter":1000})");
  EXPECT_EQ(inter().interAdsSaveModel->numbLose, 0);
  // The stored stamp of 1000 is in Unix seconds and so lies decades back. The launch replaces it
  // with the present, give or take 5 s.
  EXPECT_NEAR(inter().interAdsSaveModel->timeShowInter, s->t.ctx().wallClock().NowUnixMillis() / 1000, 5);
  inter().CounterLose();
  inter().CounterLose();
  EXPECT_EQ(inter().interConfigModel.levelWin, 2) << "the remote rule";
  EXPECT_FALSE(inter().interConfigModel.loseActive) << "keys it lacks read as off";
  // Read from the preferences and not from memory, so the count must have been written out as the
  // losses came in.
  const std::string stored = s->prefs().GetString(AdsInterManager::kSaveKey);
  EXPECT_NE(stored.find("\"numbLose\":2"), std::string::npos) << stored;
  inter().ResetNumbLose();
  EXPECT_EQ(inter().interAdsSaveModel->numbLose, 0);
}

TEST_F(InterstitialCapping, AnOfferTakenPausesInterstitialsForItsSecondsAlsoAcrossARestart) {
  Start({{"IAP_Capping_ADS", R"({"AdsCapping":[{"s":1,"t":300}]})"}});
  // Takes game time past the start delay; with level 10 and an old last ad, the pause is then the
  // only thing left to refuse.
  s->t.advance(90);
  data().level = 10;
  AdsCappingManager& capping = *AdsCappingManager::instance;
  capping.ResetCappingTime();
  EXPECT_EQ(capping.GetTimeCapping(), 300);
  LastAdAgo(1000);
  EXPECT_FALSE(inter().CheckCanShowAds(true));
  s->t.advance(100);
  // 300 - 100 = 200 s remain.
  EXPECT_NEAR(capping.GetTimeCapping(), 200, 1);
  EXPECT_NEAR(s->prefs().GetInt(AdsCappingManager::IAP_Capping_ADS), 200, 1) << "stored as it counts";
  capping.Start();  // as a new launch does: the stored remainder goes on
  s->t.advance(2);
  // The two checks work together: above 190 means that the remainder was not dropped, and 0 after
  // 200 s more means that it did not begin again at 300, which would leave about 98.
  EXPECT_GT(capping.GetTimeCapping(), 190);
  s->t.advance(200);
  EXPECT_EQ(capping.GetTimeCapping(), 0);
  EXPECT_TRUE(inter().CheckCanShowAds(true));
}

TEST_F(InterstitialCapping, AnOffRuleNeverPauses) {
  Start({{"IAP_Capping_ADS", R"({"AdsCapping":[{"s":0,"t":300}]})"}});
  // The same 300 s as in the pausing rule, but switched off, so the call leaves no time to wait.
  AdsCappingManager::instance->ResetCappingTime();
  EXPECT_EQ(AdsCappingManager::instance->GetTimeCapping(), 0);
}

}  // namespace
}  // namespace nembrix::testing
