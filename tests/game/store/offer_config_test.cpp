// The offer configuration: remote records over the scene defaults, the VIP
// passes' clocks and their level-time bonus, the limited-offer schedule, the
// rating gate and the clock texts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/save_data.h"
#include "game/store/max_manager.h"
#include "game/store/qa_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::QAManager;

// Fixture that starts the game against a peer serving remote configuration. Start must come first,
// since the other helpers reach into the running app.
class OfferConfig : public ::testing::Test {
 protected:
  // Each remote value is itself a string of JSON, which is why the tests dump the inner record
  // before passing it in. An empty object leaves the scene defaults in force.
  void Start(nlohmann::json remote = nlohmann::json::object()) {
    // Set before the app starts, so the values are in place when the game asks for them.
    peer.remoteValues = remote.dump();
    s = std::make_unique<StartUp>(TestAppOptions{.settings = peer.Settings(true), .adFrontMarketing = false});
    ASSERT_TRUE(s->StartAndLoad());
  }
  // Steps until the readers have run on internet time.
  void WaitReady() {
    ASSERT_TRUE(StepUntil(s->t, [] { return QAManager::instance->isVipReady && QAManager::instance->isLimitedOfferReady; }));
  }
  QAManager& qa() { return *QAManager::instance; }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  engine::DateTime Now() { return s->central().GetTimeLocal(); }

  // Declared before the app, so it is destroyed after it and outlives every use the app makes of
  // it.
  StartUpPeer peer;
  std::unique_ptr<StartUp> s;
};

TEST_F(OfferConfig, APassEndingInAnHourRunsGivesItsBonusAndEndsOneTickAfterZeroWhenTheBannerComesBack) {
  nlohmann::json vip = {{"vipPackOpenBtnLevel", 5},
                        {"allVipPassData", {{{"timeBonus", 1.25}}, {{"timeBonus", 1.4}}, {{"timeBonus", 1.6}}}}};
  Start({{"vip_config", vip.dump()}});
  // The end time below is built from the central clock, so that clock has to be known first.
  ASSERT_TRUE(StepUntil(s->t, [&] { return s->TimeKnown(); }));
  // Stored before the readers run, so they find a pass in progress. An OLE date counts in days, so
  // one hour is 1/24, about 0.0417.
  data().timeEndRemoveAdsVip7 = Now().AddSeconds(3600).ToOADate();
  WaitReady();
  EXPECT_TRUE(qa().isVip7);
  EXPECT_FALSE(qa().isVip3);
  EXPECT_FLOAT_EQ(qa().GetTimeVipExtra(), 1.4f) << "the remote row of the running pass";
  EXPECT_EQ(qa().shopVipOrder, 2) << "the home rotation starts after the best running pass";

  auto& ads = *s->t.ctx().GetSubsystem<platform::Ads>();
  // A banner that was never set up is also not visible, so the check for a hidden one means
  // something only after initialisation.
  ASSERT_TRUE(StepUntil(s->t, [] { return game::MaxManager::instance->isBannerInitialized; }));
  s->t.step(2);
  ASSERT_FALSE(ads.bannerVisible(platform::AdFormat::Banner)) << "hidden while the pass runs";

  // Down to a second left, then the last ticks.
  data().timeEndRemoveAdsVip7 = Now().AddSeconds(1).ToOADate();
  // Takes the shortened end time over into the running countdown, which would otherwise continue
  // from the hour.
  qa().SetupTimeVip7();
  // After 1.5 seconds the countdown has reached zero but the pass still holds. It takes the next
  // tick, within the further 1.2 seconds, to end it.
  s->t.advance(1.5);
  EXPECT_EQ(qa().timeEndVip7, 0);
  EXPECT_TRUE(qa().isVip7) << "still one tick at zero";
  s->t.advance(1.2);
  EXPECT_FALSE(qa().isVip7);
  EXPECT_FLOAT_EQ(qa().GetTimeVipExtra(), 1.0f);
  s->t.step(2);
  EXPECT_TRUE(ads.bannerVisible(platform::AdFormat::Banner)) << "ads are back once no pass runs";
}

TEST_F(OfferConfig, AnEmptyRemoteListKeepsTheDefaultsAndAnUnreadableRecordIsLoggedAndIgnored) {
  // The level 99 comes with an empty pass list and must not be taken over either: the whole record
  // is dropped, not just its list.
  Start({{"vip_config", R"({"vipPackOpenBtnLevel": 99, "allVipPassData": []})"},
         {"limited_offer_config", "not json"},
         {"rate_config", R"({"rateOpenLevel": 7})"}});
  WaitReady();
  s->t.step(2);
  EXPECT_EQ(qa().vipPassDatas.allVipPassData.size(), 3u);
  EXPECT_NE(qa().vipPassDatas.vipPackOpenBtnLevel, 99);
  EXPECT_EQ(qa().limitedOfferDatas.allLimitedOfferData.size(), 3u);
  // The rating record still takes effect, so one unreadable record does not stop the others.
  EXPECT_EQ(qa().rateConfigData.rateOpenLevel, 7);
  if (game::GameConfig::isMkt)
    EXPECT_TRUE(qa().rateConfigData.allowRate) << "a marketing build always allows the rating prompt";
  else
    EXPECT_FALSE(qa().rateConfigData.allowRate) << "a rating record without the switch turns rating off";
}

TEST_F(OfferConfig, ANonPayersWinAtThirtyArmsAWindowThatOpensOnHomeClosesWithItsBundlesAndKeepsItsSpacing) {
  nlohmann::json limited = {{"limitedOfferOpenLevel", 30},
                            {"limitedOfferTriggerCapping", 10},
                            {"limitedOfferShowTime", 1},
                            {"limitedOfferShowCappingInHour", 5},
                            {"allLimitedOfferData", {nlohmann::json::object(), nlohmann::json::object(), nlohmann::json::object()}}};
  Start({{"limited_offer_config", limited.dump()}});
  WaitReady();
  EXPECT_EQ(data().timeStartLimitedOffer, game::GameConst::ORIGINAL_TIME.ToOADate()) << "first set-up";

  // Levels next to a trigger do not arm the offer: 29 and 31 surround the opening level 30, and 79
  // is one short of 80, which is used further down.
  for (std::int32_t level : {29, 31, 80 - 1}) {
    data().level = level;
    qa().CheckLimitedOfferWin();
  }
  EXPECT_FALSE(data().canShowLimited);
  data().level = 30;
  qa().CheckLimitedOfferWin();
  ASSERT_TRUE(data().canShowLimited);

  // Turns the armed flag into an open window and uses it up. The show time of 1 is in hours, hence
  // the 3600 seconds left.
  qa().CheckLimitedOfferNextSession();
  EXPECT_TRUE(data().allowShowLimited);
  EXPECT_FALSE(data().canShowLimited);
  EXPECT_NEAR(qa().timeLeftLimitedOffer, 3600, 1);
  s->t.step();
  EXPECT_TRUE(qa().CanShowLimitedOffer());
  // Marked as bought so that the closing of the window can be seen to clear it.
  data().isLimited1 = data().isLimited2 = true;

  // The window runs out: its bought flags go with it.
  qa().timeLeftLimitedOffer = 2;
  s->t.advance(3.5);
  EXPECT_FALSE(data().allowShowLimited);
  EXPECT_FALSE(data().isLimited1);
  EXPECT_FALSE(qa().CanShowLimitedOffer());

  // Armed again at once, but the next window waits for the spacing from the last opening.
  data().level = 80;
  qa().CheckLimitedOfferWin();
  qa().CheckLimitedOfferNextSession();
  // Only seconds have passed since the last opening, and the configured spacing is five hours. The
  // offer stays armed, so the win is not lost.
  EXPECT_FALSE(data().allowShowLimited);
  EXPECT_TRUE(data().canShowLimited);
}

TEST_F(OfferConfig, APayerArmsAtTenAndEveryFiftiethAndNoWindowOpensWhileAPassRuns) {
  Start();
  WaitReady();
  data().isIAPUser = true;
  for (const auto& [level, arms] : std::vector<std::pair<std::int32_t, bool>>{{10, true}, {30, false}, {100, true}}) {
    // Reset for every level, because a flag left from level 10 would make level 30 look as if it
    // armed.
    data().canShowLimited = false;
    data().level = level;
    qa().CheckLimitedOfferWin();
    EXPECT_EQ(data().canShowLimited, arms) << level;
  }
  // Level 100 has just armed the offer, so the running pass is what keeps the window shut.
  qa().isVip3 = true;
  qa().CheckLimitedOfferNextSession();
  EXPECT_FALSE(data().allowShowLimited);
}

TEST_F(OfferConfig, TheRatingPopupIsDueAtItsLevelUntilThePlayerRated) {
  Start({{"rate_config", R"({"allowRate": true, "rateOpenLevel": 6})"}});
  WaitReady();
  s->t.step(2);
  // The stored level is one behind the level the player is on: with an opening level of 6, a
  // stored 4 is too early and a stored 5 is due.
  data().level = 4;
  EXPECT_FALSE(qa().CanCheckPopupRate());
  data().level = 5;
  EXPECT_TRUE(qa().CanCheckPopupRate());
  data().isRate = true;
  EXPECT_FALSE(qa().CanCheckPopupRate());
}

TEST(OfferClockTexts, SecondsAndMinutesAsTheLabelsShowThem) {
  // 97389 is 86400 + 3 * 3600 + 3 * 60 + 9, so it reads as one day, 03:03:09. The day part appears
  // only from 86400 on and is not padded.
  const std::pair<std::int32_t, const char*> seconds[] = {
      {97389, "1:03:03:09"}, {3669, "01:01:09"}, {0, "00:00:00"}, {59, "00:00:59"}, {86400, "1:00:00:00"}};
  for (const auto& [sec, text] : seconds) EXPECT_EQ(QAManager::ConvertSecToTime(sec), text) << sec;
  // From 60 minutes on only whole hours are shown, so 90 gives 1h, and 1440 stays 24h instead of
  // turning into a day.
  const std::pair<std::int32_t, const char*> minutes[] = {{45, "45m"}, {59, "59m"}, {60, "1h"}, {90, "1h"}, {1440, "24h"}};
  for (const auto& [min, text] : minutes) EXPECT_EQ(QAManager::ConvertMinToTime(min), text) << min;
}

}  // namespace
}  // namespace nembrix::testing
