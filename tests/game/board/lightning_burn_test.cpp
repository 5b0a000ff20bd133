// The lightning burn: a marked plate tapped, or come free, burns away on its
// timeline, earns one wood for the pass and leaves the board.

#include <algorithm>

#include "engine/core/context.h"
#include "engine/render/dissolve_effect.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/progression/master_pass_manager.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// Burns are started either by a tap on a marked plate or by taking away its screws. Two counters
// follow the reward: the pass's own wood, and the claims reported by the fall zone's event.
class LightningBurnTest : public BoardControllerTest {
 protected:
  // Two 2 x 1 plates on layers 1 and 2, each held by two screws.
  void PlayTwoPlates() {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 2, true), HoleAt(2, 0.6f, 2, true), HoleAt(3, -0.6f, -2, true),
                       HoleAt(4, 0.6f, -2, true), HoleAt(5, 2.2f, 3.5f, false)};
    step.ironModes = {PlateAt(7, 0, 2), PlateAt(8, 0, -2, 2, 1, 2)};
    Play(step);
    pass = &ctx().CreateGameObject("Pass").AddComponent<game::MasterPassManager>();
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
  }
  // Compares addresses, so it asks whether this very plate object is listed, whatever its id or
  // shape.
  bool OnBoard(const game::Iron& p) {
    return std::any_of(root().irons.begin(), root().irons.end(), [&p](const auto& r) { return r.get() == &p; });
  }

  game::MasterPassManager* pass = nullptr;
  int claims = 0;
};

TEST_F(LightningBurnTest, ATappedMarkedPlateBurnsAwayOnItsTimelineWithOneWood) {
  PlayTwoPlates();
  game::Iron& p = plate(0);
  p.hasLightning = true;
  Tap(0, 2);
  EXPECT_FALSE(p.hasLightning);
  EXPECT_TRUE(board().blockPlay) << "play is blocked until the fireball bursts";
  // The checks at 0.4 s and 0.6 s lie on either side of the burst, which unblocks play, earns the
  // wood and starts the dissolve. The plate stays listed until the burn ends.
  app().advance(0.4);
  EXPECT_TRUE(board().blockPlay);
  EXPECT_EQ(pass->woodClaimForPass, 0);
  app().advance(0.2);
  EXPECT_FALSE(board().blockPlay);
  EXPECT_EQ(pass->woodClaimForPass, 1);
  ASSERT_NE(p.gameObject().GetComponent<engine::DissolveEffect>(), nullptr);
  EXPECT_TRUE(OnBoard(p));
  // Brings the total to 2.1 s, just past the end of the burn.
  app().advance(1.5);
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_FALSE(OnBoard(p));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(manager().objectLeft, 2) << "the burn does not pass the plate through the fall zone";
  EXPECT_EQ(p.gameObject().GetComponent<engine::DissolveEffect>(), nullptr) << "the plate goes back to its pool intact";
  // Taps the spot where the plate was and waits longer than a whole burn, so a second reward would
  // have time to appear.
  Tap(0, 2);
  app().advance(3);
  EXPECT_EQ(claims, 1) << "a burnt plate burns once";
  EXPECT_EQ(pass->woodClaimForPass, 1);
}

TEST_F(LightningBurnTest, AMarkedPlateComingFreeBurnsASecondLater) {
  PlayTwoPlates();
  game::Iron& p = plate(0);
  p.hasLightning = true;
  // Clearing the links frees the plate without moving a screw, so no tap is involved in starting
  // this burn.
  for (auto& link : p.screws_holes) link.hasZidud = false;
  app().step();
  // The burn is due one second after the plate comes free: 0.9 s is too early and 1.1 s is past
  // it.
  app().advance(0.9);
  EXPECT_FALSE(board().blockPlay) << "not burning yet";
  app().advance(0.2);
  EXPECT_TRUE(board().blockPlay) << "burning";
  // About 3.2 s after the release, which covers the one-second wait and the two-second burn.
  app().advance(2.1);
  EXPECT_FALSE(OnBoard(p));
  EXPECT_FALSE(p.gameObject().activeSelf());
}

TEST_F(LightningBurnTest, AMarkedPlateFallingThroughTheStripWhileItBurnsIsCountedOnce) {
  // Freed high, the burn's wood comes before the strip; freed low, the strip comes first.
  for (float y : {2.f, -9.f}) {
    SCOPED_TRACE(y);
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, y, true), HoleAt(2, 0.6f, y, true), HoleAt(3, 2.2f, 3.5f, true),
                       HoleAt(4, 2.2f, 1.5f, true)};
    // The second plate stays pinned by its own two screws, so the board still holds a plate after
    // the first has gone.
    step.ironModes = {PlateAt(7, 0, y), PlateAt(8, 2.2f, 2.5f, 0.8f, 2.6f, 2)};
    Play(step);
    pass = &ctx().CreateGameObject("Pass").AddComponent<game::MasterPassManager>();
    // The fixture's counter outlives a pass of the loop, so it starts again from zero for each
    // height.
    claims = 0;
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
    game::Iron& p = plate(0);
    p.hasLightning = true;
    for (auto& link : p.screws_holes) link.hasZidud = false;
    app().advance(4);
    EXPECT_FALSE(OnBoard(p));
    EXPECT_TRUE(p.isTrigger) << "it went through the strip";
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(pass->woodClaimForPass, 1);
  }
}

TEST_F(LightningBurnTest, BurningTheStepsLastPlateWinsTheStepAtOnce) {
  PlayTwoPlates();
  // Unlists the second plate so that the burning one is the last.
  root().irons.erase(root().irons.begin() + 1);
  plate(0).hasLightning = true;
  Tap(0, 2);
  // The burn ends about 2 s after the tap: at 1.9 s the step is still open, at 2.1 s it must be
  // won.
  app().advance(1.9);
  EXPECT_FALSE(data().isNextLevel);
  app().advance(0.2);
  EXPECT_TRUE(data().isNextLevel) << "step one won without waiting for the periodic test";
}

TEST_F(LightningBurnTest, ABurnOutlivingItsStepLeavesThePlateThePoolHandsToTheNextStep) {
  PlayTwoPlates();
  game::Iron& p = plate(0);
  p.hasLightning = true;
  Tap(0, 2);
  // Stops half-way: the fireball has burst and the plate is dissolving, but it has not yet left
  // the board.
  app().advance(1);
  // Clears the step in mid-burn and builds it again, so the same plate object returns from the
  // pool while the old burn's time has not run out.
  builder().DespamAllItem();
  app().step();
  ASSERT_TRUE(BuildReady(0));
  // Goes well past the moment the old burn would have ended, when it could wrongly switch off the
  // reused plate.
  app().advance(2);
  EXPECT_TRUE(OnBoard(p)) << "the pool gave the plate back to the new step";
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_EQ(p.gameObject().GetComponent<engine::DissolveEffect>(), nullptr);
  EXPECT_FALSE(board().blockPlay);
  EXPECT_EQ(claims, 0);
}

TEST(HexToColor, ReadsThreeHexPairsIgnoringHashesAndReadsBadPairsAsZero) {
  struct Case {
    const char* hex;
    engine::Color expected;
  };
  // The cases cover a leading hash, hashes between pairs, a pair that is not hex (zz gives red 0)
  // and a string that ends early, where the absent green and blue also read as 0.
  const Case cases[] = {{"#CB7949", engine::Color::FromRgb(0xCB7949)},
                        {"7C#DE#02", engine::Color::FromRgb(0x7CDE02)},
                        {"#zz00FF", engine::Color::FromRgb(0x0000FF)},
                        {"#FF", engine::Color::FromRgb(0xFF0000)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const engine::Color got = game::Level::HexToColor(c.hex);
    EXPECT_FLOAT_EQ(got.r, c.expected.r);
    EXPECT_FLOAT_EQ(got.g, c.expected.g);
    EXPECT_FLOAT_EQ(got.b, c.expected.b);
    EXPECT_FLOAT_EQ(got.a, 1);
  }
}

}  // namespace
}  // namespace nembrix::testing
