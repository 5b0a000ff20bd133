/*
 * Checks the simulated ad subsystem through the callbacks it raises, without looking at the
 * screen. The fixture subscribes to its signals and turns each callback into a text line; tests
 * load, show, click, hide or close ads and compare the lines gathered since the previous Take with
 * the exact expected sequence. Time is moved by hand, so an ad becomes ready only when the
 * advances add up to more than the configured latency.
 */
#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::TestApp;
using platform::AdFormat;
using platform::AdInfo;
using platform::Ads;

// Records every callback as one line, in the order they came.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads = t.ctx().GetSubsystem<Ads>();
    ads->SetDef({.fill = 1, .latencySeconds = 0.5, .displayFailure = 0});
    ads->loaded.Add([this](AdFormat f) { Note("loaded", f); });
    ads->loadFailed.Add([this](AdFormat f, const std::string& e) { Note("load failed " + e, f); });
    ads->displayed.Add([this](const AdInfo& i) { Note("displayed " + i.placement, i.format); });
    ads->displayFailed.Add([this](const AdInfo& i, const std::string&) { Note("display failed", i.format); });
    ads->hidden.Add([this](const AdInfo& i) { Note("hidden", i.format); });
    ads->clicked.Add([this](const AdInfo& i) { Note("clicked", i.format); });
    // Zero revenue gets a different line, so an expected "paid" also proves that the amount was
    // positive.
    ads->revenuePaid.Add([this](const AdInfo& i) { Note(i.revenue > 0 ? "paid" : "paid nothing", i.format); });
    ads->rewardReceived.Add([this](const AdInfo& i) { Note("reward", i.format); });
  }
  void Note(const std::string& what, AdFormat f) { log.push_back(what + " " + platform::AdFormatName(f)); }
  // Hands over the lines so far and leaves the log empty, so the next check sees only what came
  // after this one.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  TestApp t;
  Ads* ads = nullptr;
  std::vector<std::string> log;
};

TEST_F(AdsTest, ALoadAnswersAfterTheLatencyAndAShownAdStaysUntilClosed) {
  ads->Load(AdFormat::Rewarded);
  t.advance(0.4);
  EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded));
  // 0.4 + 0.2 = 0.6 s is past the 0.5 s latency, while 0.4 s alone was not.
  t.advance(0.2);
  ASSERT_TRUE(ads->IsReady(AdFormat::Rewarded));
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded REWARDED"}));

  ads->Show(AdFormat::Rewarded, "revive");
  ASSERT_TRUE(ads->showing().has_value());
  EXPECT_EQ(ads->showing()->placement, "revive");
  t.step();
  ads->Click(AdFormat::Rewarded);
  ads->Close();
  EXPECT_FALSE(ads->showing().has_value());
  EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded));  // used up
  EXPECT_EQ(Take(), (std::vector<std::string>{"displayed revive REWARDED", "paid REWARDED", "clicked REWARDED",
                                              "reward REWARDED", "hidden REWARDED"}));
}

TEST_F(AdsTest, ARewardedAdClosedEarlyGrantsNothing) {
  ads->Load(AdFormat::Rewarded);
  t.advance(0.6);
  ads->Show(AdFormat::Rewarded);
  t.step();
  // Drops the load and display lines, so that the check below covers only what Close reports.
  Take();
  ads->Close(/*watchedToEnd=*/false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hidden REWARDED"}));
}

TEST_F(AdsTest, NoFillDisplayFailureAndShowingWithoutAnAdAreReported) {
  struct Case {
    double fill, displayFailure;
    std::vector<std::string> expected;
  };
  // With fill 0 the load fails and Show then has no ad to display; with fill 1 and displayFailure
  // 1 the load succeeds and the display itself fails.
  const Case cases[] = {
      {0, 0, {"load failed No fill INTER", "display failed INTER"}},
      {1, 1, {"loaded INTER", "display failed INTER"}},
  };
  for (const auto& c : cases) {
    ads->SetDef({.fill = c.fill, .latencySeconds = 0.1, .displayFailure = c.displayFailure});
    ads->Load(AdFormat::Interstitial);
    t.advance(0.2);
    ads->Show(AdFormat::Interstitial, "win");
    t.step();
    EXPECT_FALSE(ads->showing().has_value());
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(AdsTest, ABannerShowsInPlaceUntilHidden) {
  ads->Load(AdFormat::Banner);
  t.advance(0.6);
  EXPECT_EQ(ads->BannerHeight(), 0) << "loaded is not on screen";
  ads->Show(AdFormat::Banner);
  t.step();
  EXPECT_TRUE(ads->bannerVisible(AdFormat::Banner));
  EXPECT_EQ(ads->BannerHeight(), 50);
  EXPECT_FALSE(ads->showing().has_value());
  ads->Hide(AdFormat::Banner);
  EXPECT_FALSE(ads->bannerVisible(AdFormat::Banner));
  EXPECT_EQ(ads->BannerHeight(), 0);
  // The double space comes from the empty placement between "displayed " and the format. Hiding a
  // banner adds no "hidden" line, unlike closing a full-screen ad.
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded BANNER", "displayed  BANNER", "paid BANNER"}));
}

}  // namespace
