// The hammer's impact: which plates break, how hard the loose ones are pushed
// and when, and the level's pulse.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/context.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/board/board_prefabs.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/object_shaker.h"
#include "game/board/range_check_iron.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

using game::ObjectShaker;

// The shaker sits on the level root's own object, so its transform is the whole board's. Plate 0
// is the pinned one and the loose plates follow in the order given, which the indexes in the tests
// rely on.
class ShakerTest : public BoardControllerTest {
 protected:
  // Plates on their own layers, all at y = 2: one pinned by two screws at x = 0,
  // and loose ones (no screw) at the given x.
  void PlayLoosePlates(const std::vector<float>& xs) {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.3f, 2, true), HoleAt(2, 0.3f, 2, true), HoleAt(3, 2.2f, -3.5f, false)};
    step.ironModes = {PlateAt(1, 0, 2, 1, 0.6f, 1)};
    int layer = 2;
    // The counter serves as both id and layer, starting at 2 because the pinned plate has 1. The
    // first x given becomes plate(1) on layer 2, the next plate(2) on layer 3.
    for (float x : xs) step.ironModes.push_back(PlateAt(layer, x, 2, 0.4f, 0.4f, layer)), ++layer;
    Play(step);
    // The loose plates hang still until the impact, heavy enough to stay on the board after it.
    for (std::size_t i = 1; i < root().irons.size(); ++i) {
      plate(i).rb->SetGravityScale(0);
      // A push of 6 gives a plate of mass 10 a speed of only 0.6, and without gravity nothing else
      // sets it moving.
      plate(i).rb->SetMass(10);
    }
    shaker = &root().gameObject().AddComponent<ObjectShaker>();
    // Adds up the numbers handed over, so two plates claimed together or one after the other both
    // give 2.
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
  }
  // Asks for this very plate in the root's list, not whether its object is active: a plate about
  // to break has left the list but is still on screen.
  bool OnBoard(const game::Iron& p) {
    return std::any_of(root().irons.begin(), root().irons.end(), [&p](const auto& r) { return r.get() == &p; });
  }

  ObjectShaker* shaker = nullptr;
  int claims = 0;
};

TEST_F(ShakerTest, AShakerAddedByCodeBreaksTheChosenPlateATenthOfASecondLaterAndPushesByDistance) {
  // Loose plates 1, 2.5 and 3 units right of the impact at the origin plus (0, 2).
  PlayLoosePlates({-2, 1, 2.5f, 3});
  game::Iron& chosen = plate(1);
  // A static body takes no push, so the impact has to wait until the loose plate has become
  // dynamic.
  ASSERT_TRUE(StepUntil(app(), [&chosen] { return chosen.rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
  shaker->Explosion(0, 2, &chosen);
  EXPECT_FALSE(OnBoard(chosen)) << "off the plate list at once";
  EXPECT_TRUE(chosen.gameObject().activeSelf());
  app().advance(0.12);
  EXPECT_FALSE(chosen.gameObject().activeSelf()) << "broken 0.1 s after the impact";
  EXPECT_EQ(claims, 1);
  app().advance(0.3);
  struct Case {
    std::size_t index;
    float push;
  };
  for (const Case c : {Case{2, 6}, Case{3, 0}, Case{4, 0}}) {
    SCOPED_TRACE(c.index);
    // Cases are numbered as the plates stood before the impact. With plate 1 gone from the list,
    // the old plate 2 is now plate(1), hence the minus one.
    game::Iron& p = plate(c.index - 1);  // the chosen plate left the list
    EXPECT_TRUE(p.gameObject().activeSelf()) << "only the chosen plate breaks";
    // Speed times mass gives back the push, 0.6 x 10 = 6, whatever mass the fixture chose. The
    // plate 1 unit away gets all of it, those at 2.5 and 3 units none.
    EXPECT_NEAR(p.rb->velocity().x * p.rb->mass(), c.push, 0.05);
  }
  EXPECT_EQ(plate(0).rb->velocity().x, 0) << "the pinned plate is not pushed";
  EXPECT_EQ(root().transform().localScale().x, 1) << "the pulse ends at scale 1";
}

TEST_F(ShakerTest, WithoutAChoiceAtMostTwoLoosePlatesWithinThreeUnitsBreakAndTheWinIsTestedAfter) {
  PlayLoosePlates({0.5f, 1, 1.5f, 3.5f});
  ASSERT_TRUE(StepUntil(app(), [this] { return plate(1).rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
  // References are taken before the impact because broken plates leave the list and the later
  // indexes move down.
  game::Iron& pinned = plate(0);
  game::Iron& nearest = plate(1);
  game::Iron& second = plate(2);
  game::Iron& third = plate(3);
  shaker->Explosion(0, 2, nullptr);
  // The first look, at 0.03 s, comes before the wave has covered the half unit to the nearest
  // plate, and the second, at 0.08 s, after it.
  app().advance(0.03);
  EXPECT_TRUE(nearest.gameObject().activeSelf()) << "the wave reaches 0.5 units in 0.05 s";
  app().advance(0.05);
  EXPECT_FALSE(nearest.gameObject().activeSelf());
  app().advance(0.5);
  EXPECT_FALSE(second.gameObject().activeSelf());
  // At 1.5 units this plate is within reach of the break, so only the limit of two spares it. The
  // plate at 3.5 units is out of reach in any case.
  EXPECT_TRUE(third.gameObject().activeSelf()) << "two plates at most";
  EXPECT_GT(third.rb->velocity().x, 0) << "pushed instead";
  EXPECT_TRUE(pinned.gameObject().activeSelf()) << "a pinned plate neither breaks nor moves";
  EXPECT_EQ(pinned.rb->velocity().x, 0);
  // The pinned plate and four loose ones make five, less the two broken.
  EXPECT_EQ(root().irons.size(), 3u);
  EXPECT_EQ(claims, 2);
}

TEST_F(ShakerTest, BreakingTheStepsLastLoosePlateWinsTheStepAQuarterSecondLater) {
  PlayLoosePlates({1});
  root().irons.erase(root().irons.begin());  // only the loose plate is left to clear
  ASSERT_TRUE(StepUntil(app(), [this] { return plate(0).rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
  shaker->Explosion(0, 2, &plate(0));
  // The plate breaks at 0.1 s and the win follows a quarter second later, at 0.35 s. The looks at
  // 0.3 and 0.4 s lie on either side.
  app().advance(0.3);
  EXPECT_FALSE(data().isNextLevel);
  app().advance(0.1);
  EXPECT_TRUE(data().isNextLevel) << "won";
}

// Chips of a broken plate sort just above the plates of its own depth: the plates over it still cover them.
TEST_F(ShakerTest, EachBrokenPlateScattersTheChipsOfItsOwnDepth) {
  PlayLoosePlates({0.5f, 1});  // loose plates on depths 2 and 3
  // The break effects are assigned by hand here; the tests that only watch plates, pushes and
  // claims run without this.
  shaker->ironDestroyAssetData = game::PlateBreakEffects();
  ASSERT_TRUE(StepUntil(app(), [this] { return plate(2).rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
  shaker->Explosion(0, 2, nullptr);
  app().advance(0.3);
  std::vector<std::pair<std::string, int>> chips;
  for (const engine::ParticleSystem* effect : ctx().FindObjectsOfType<engine::ParticleSystem>())
    // The break effects stand alone; the pools keep their stopped copies under their filler.
    if (!effect->transform().parent() && effect->gameObject().name().starts_with("IronDestroyFX"))
      chips.emplace_back(effect->gameObject().name(), effect->sortingOrder);
  // Sorted by name, so the comparison does not depend on the order in which the effects are found.
  std::sort(chips.begin(), chips.end());
  // One depth further up raises the sorting order by 2, from 8 to 10, which leaves room for each
  // depth's chips between its plates and those above.
  const std::vector<std::pair<std::string, int>> expected = {{"IronDestroyFX2", 8}, {"IronDestroyFX3", 10}};
  EXPECT_EQ(chips, expected);
}

TEST_F(ShakerTest, WithBreakingOffTheImpactOnlyPushes) {
  PlayLoosePlates({1});
  // The switch outranks the choice: the plate passed to the impact below is not broken but pushed
  // like any other, with the full 6 for its distance of 1 unit.
  shaker->destroyIron = false;
  ASSERT_TRUE(StepUntil(app(), [this] { return plate(1).rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
  shaker->Explosion(0, 2, &plate(1));
  app().advance(0.5);
  EXPECT_EQ(root().irons.size(), 2u);
  EXPECT_EQ(claims, 0);
  EXPECT_NEAR(plate(1).rb->velocity().x * plate(1).rb->mass(), 6, 0.05);
}

TEST_F(ShakerTest, APlatesUndoPutsThePinnedPlatesUnderTheShakerAndTheLooseOnesAtTheSceneRoot) {
  PlayLoosePlates({1.5f});
  game::Iron& pinned = plate(0);
  game::Iron& loose = plate(1);
  // A copy, not a reference, so it still holds the old place after the undo has moved the plate to
  // another parent.
  const engine::Vec3 looseAt = loose.transform().position();
  loose.AddDataUndo();
  // Nothing changes between taking the snapshot and undoing it, so the new parents are the undo's
  // own work. The call on the loose plate also moves the pinned one under the shaker.
  loose.UnDo();
  EXPECT_EQ(pinned.transform().parent(), &shaker->transform());
  EXPECT_EQ(loose.transform().parent(), nullptr);
  EXPECT_NEAR(loose.transform().position().x, looseAt.x, 1e-4) << "the undo puts it back where it was";
  EXPECT_NEAR(loose.transform().position().y, looseAt.y, 1e-4);
}

TEST_F(ShakerTest, ABoardShakeTakesTheFixedBoardAlongAndLeavesTheMovingPlatesBehind) {
  PlayLoosePlates({1.5f});
  game::Iron& pinned = plate(0);
  game::Iron& loose = plate(1);
  ASSERT_TRUE(StepUntil(app(), [&loose] { return loose.rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
  shaker->SetupShake();
  engine::Transform* board = &shaker->transform();
  EXPECT_EQ(pinned.transform().parent(), board);
  EXPECT_EQ(loose.transform().parent(), nullptr) << "a swinging or falling plate moves on its own";
  // Screws and holes must hang under the same transform as the pinned plates, or a shake would
  // pull them apart.
  for (const auto& screw : root().screws) EXPECT_EQ(screw->transform().parent(), board);
  for (const auto& hole : root().holes) EXPECT_EQ(hole->transform().parent(), board);
}

// Each shake is sampled at chosen moments, among them the extremes of its turn and a point after
// its end. The last sample of each expects the board back at the origin and upright.
TEST_F(ShakerTest, EachBoardShakeRunsItsCourseAndEndsAtRest) {
  struct Sample {
    float at;  // seconds after the start
    engine::Vec2 position;
    float degrees;
  };
  const struct {
    const char* name;
    void (*start)(ObjectShaker&);
    std::vector<Sample> samples;
  } shakes[] = {
      {"turn", [](ObjectShaker& s) { s.ShakeRotation(); },
       {{0.32f, {0, 0}, 18}, {2.2f, {0, 0}, 18}, {2.82f, {0, 0}, -18}, {5.1f, {0, 0}, 0}}},
      {"half turn", [](ObjectShaker& s) { s.Rotate360(); }, {{2.07f, {0, 0}, 180}, {2.9f, {0, 0}, 180}, {5.1f, {0, 0}, 0}}},
      {"random shake", [](ObjectShaker& s) { s.ShakePosition(1); }, {{1.05f, {0, 0}, 0}}},
  };
  for (const auto& shake : shakes) {
    SCOPED_TRACE(shake.name);
    // The board is built anew for each shake, which also replaces the shaker, so the transform is
    // fetched only after this.
    PlayLoosePlates({1.5f});
    engine::Transform& board = shaker->transform();
    shake.start(*shaker);
    float now = 0;
    for (const Sample& sample : shake.samples) {
      // Sample times count from the start of the shake, so only the difference is run: 0.32 s,
      // then 1.88 s to reach 2.2.
      app().advance(sample.at - now);
      now = sample.at;
      SCOPED_TRACE(sample.at);
      EXPECT_NEAR(board.position().x, sample.position.x, 0.02f);
      EXPECT_NEAR(board.position().y, sample.position.y, 0.02f);
      // Compares angles around the circle: a rotation read as 342 against an expected -18 differs
      // by 360, which the remainder turns into 0.
      EXPECT_NEAR(std::remainder(board.localRotation() - sample.degrees, 360.f), 0, 0.5f);
    }
  }
}

TEST_F(ShakerTest, TheRattleSwingsAQuarterEachWayOnBothAxesAndEndsAtRest) {
  PlayLoosePlates({1.5f});
  engine::Transform& board = shaker->transform();
  shaker->Shake();
  engine::Vec2 low{}, high{};
  for (int frame = 0; frame < 60; ++frame) {
    app().step();
    const engine::Vec2 at = board.position().xy();
    // Keeps the outermost position on each axis separately, since the two need not be reached in
    // the same frame.
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  }
  EXPECT_NEAR(low.x, -0.25f, 0.01f);
  EXPECT_NEAR(high.x, 0.25f, 0.01f);
  EXPECT_NEAR(low.y, -0.25f, 0.01f);
  EXPECT_NEAR(high.y, 0.25f, 0.01f);
  // Checked far more tightly than the swing itself, because a board that ends slightly off would
  // carry the error into the next shake.
  EXPECT_NEAR(board.position().x, 0, 1e-4);
  EXPECT_NEAR(board.position().y, 0, 1e-4);
}

TEST_F(ShakerTest, TheRandomShakeMovesTheBoardWhileItLasts) {
  PlayLoosePlates({1.5f});
  engine::Transform& board = shaker->transform();
  shaker->ShakePosition(1);
  // The largest distance over the run is kept because a single frame of a random shake may happen
  // to lie near the centre.
  float farthest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    app().step();
    farthest = std::max(farthest, board.position().xy().Length());
  }
  EXPECT_GT(farthest, 0.05f);
  // The strength of 0.5 holds for each axis, so the corner of the square is the farthest point:
  // 0.5 x 1.414, about 0.71 units, plus a little for rounding.
  EXPECT_LE(farthest, 0.5f * std::sqrt(2.f) + 1e-3f) << "within the shake's strength";
}

}  // namespace
}  // namespace nembrix::testing
