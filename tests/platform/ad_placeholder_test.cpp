/*
 * Puts simulated ads on screen in a test app and checks the picture shown for them: a full-screen
 * cover with a close button, and strips for the banner formats. Ads are loaded with a certain
 * fill, time is advanced past the latency, and a few frames are stepped after Show or Hide before
 * the scene is inspected. Checks go through object paths below AdPlaceholder, through taps
 * injected at screen points, and in the last test through pixels of a saved screenshot.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "platform/ads/ads.h"
#include "tests/support/test_app.h"

namespace {

using platform::AdFormat;

struct AdPlaceholderTest : ::testing::Test {
  nembrix::testing::TestApp t;
  platform::Ads& ads = *t.ctx().GetSubsystem<platform::Ads>();
  engine::GameObject* Part(const char* name) { return t.ctx().Find(std::string("AdPlaceholder/") + name); }
  // A missing object counts as not shown, so a false result does not tell an absent part from an
  // inactive one.
  bool Shown(const char* name) {
    engine::GameObject* go = Part(name);
    return go && go->activeInHierarchy();
  }
  void LoadAll() {
    ads.SetDef({.fill = 1, .latencySeconds = 0.1, .displayFailure = 0});
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Banner, AdFormat::MRec}) ads.Load(f);
    // The wait of 0.3 s is longer than the 0.1 s latency, so the three formats are ready on
    // return; Rewarded is not loaded here.
    t.advance(0.3);
  }
};

TEST_F(AdPlaceholderTest, AFullScreenAdCoversTheScreenUntilItsCloseButtonIsTapped) {
  LoadAll();
  t.step();
  EXPECT_FALSE(Shown("Cover"));
  ads.Show(AdFormat::Interstitial, "win");
  t.step(2);
  ASSERT_TRUE(Shown("Cover"));

  const auto close = t.ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("AdPlaceholder/Cover/Close");
  ASSERT_TRUE(close.has_value());
  t.ctx().GetSubsystem<engine::Input>()->InjectTap(*close);
  t.step(3);
  EXPECT_FALSE(ads.showing().has_value());
  EXPECT_FALSE(Shown("Cover"));
}

TEST_F(AdPlaceholderTest, ItsCloseButtonWorksWhileTheGameBlocksInput) {
  LoadAll();
  // Blocks the game's input before the ad is shown, so the tap below gets through only if the
  // cover is exempt.
  t.ctx().CreateGameObject("Blocker").AddComponent<engine::InputBlocker>();
  ads.Show(AdFormat::Interstitial, "inter_win");
  t.step(2);
  const auto close = t.ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("AdPlaceholder/Cover/Close");
  ASSERT_TRUE(close.has_value());
  t.ctx().GetSubsystem<engine::Input>()->InjectTap(*close);
  t.step(3);
  EXPECT_FALSE(ads.showing().has_value()) << "a real ad is a native overlay above the game's blockers";
}

TEST_F(AdPlaceholderTest, TheCoverTakesTouchesMeantForTheBoard) {
  LoadAll();
  ads.Show(AdFormat::Interstitial);
  t.step(2);
  auto& input = *t.ctx().GetSubsystem<engine::Input>();
  input.InjectTap({40, 40});  // far from the close button
  t.step();
  // The UI consumes the tap, yet a touch on the cover away from the button must not end the ad.
  EXPECT_TRUE(input.pointerTakenByUi());
  EXPECT_TRUE(ads.showing().has_value());
}

TEST_F(AdPlaceholderTest, BannersShowWhileTheyAreUp) {
  LoadAll();
  ads.Show(AdFormat::Banner);
  ads.Show(AdFormat::MRec);
  t.step(2);
  EXPECT_TRUE(Shown("Banner"));
  EXPECT_TRUE(Shown("MRec"));
  ads.Hide(AdFormat::Banner);
  t.step(2);
  EXPECT_FALSE(Shown("Banner"));
  EXPECT_TRUE(Shown("MRec"));
}

TEST_F(AdPlaceholderTest, TheBannerStripIsAsHighAsTheNetworkReportsAtTheBottomEdge) {
  platform::AdsDef tall{.fill = 1, .latencySeconds = 0.1, .displayFailure = 0};
  tall.bannerHeight = 90;
  ads.SetDef(tall);
  ads.Load(AdFormat::Banner);
  t.advance(0.3);
  ads.Show(AdFormat::Banner);
  t.step(2);
  const engine::ScreenRect strip = Part("Banner")->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(strip.height, 90);
  // Screen y grows downward, so the strip's lower edge is y + height: on a screen 800 high, a
  // strip of 90 must start at 710.
  EXPECT_FLOAT_EQ(strip.y + strip.height, static_cast<float>(t.ctx().GetSubsystem<engine::Ui>()->screenSize().height));
}

}  // namespace

#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"

namespace {

TEST(AdPlaceholderPicture, TheCoverIsDrawnOverTheFrame) {
  nembrix::testing::TestAppOptions options;
  options.offscreen = true;
  nembrix::testing::TestApp t(std::move(options));
  auto& ads = *t.ctx().GetSubsystem<platform::Ads>();
  ads.SetDef({.fill = 1, .latencySeconds = 0.1, .displayFailure = 0});
  ads.Load(AdFormat::Rewarded);
  t.advance(0.3);
  ads.Show(AdFormat::Rewarded);
  t.step(2);
  const auto png = t.dataDir() / "ad.png";
  ASSERT_TRUE(t.ctx().GetSubsystem<engine::Renderer2D>()->SaveScreenshot(png));
  std::string error;
  const auto image = engine::Image::LoadPng(png, &error);
  ASSERT_TRUE(image.has_value()) << error;
  // Well above and below the middle: the cover's dark blue, not the title or the button.
  for (int y : {40, image->height() - 40}) {
    // Pixels are stored row by row, so this picks the middle column of row y: with a width of 400,
    // row 40 gives 40 * 400 + 200 = 16200.
    const engine::Rgba8 p = image->pixels()[static_cast<std::size_t>(y * image->width() + image->width() / 2)];
    EXPECT_LT(p.r, 40) << "y " << y;
    EXPECT_LT(p.g, 45) << "y " << y;
    EXPECT_LT(p.b, 50) << "y " << y;
  }
}

}  // namespace
