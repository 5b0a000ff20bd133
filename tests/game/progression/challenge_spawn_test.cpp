// A pixel-art picture made into a colour-sort board: a sample cell a pixel,
// a hole on every opaque one with its colour's palette id, the palette in
// first-seen order; a second spawn replaces the first board.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/progression/challenge_board.h"
#include "game/progression/challenge_spawn.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::ChallengeHole;
using game::ChallengeSampleHole;
using game::ChallengeSpawn;

constexpr engine::Rgba8 kRed{255, 0, 0, 255};
constexpr engine::Rgba8 kBlue{0, 0, 255, 255};
constexpr engine::Rgba8 kClear{0, 0, 0, 0};

class ChallengeSpawns : public ::testing::Test {
 protected:
  ChallengeSpawns() {
    engine::Context& ctx = app.ctx();
    board = &ctx.CreateGameObject("Board").AddComponent<game::ChallengeLevel>();
    spawn = &ctx.CreateGameObject("Spawn").AddComponent<ChallengeSpawn>();
    spawn->sampleHolder = &ctx.CreateGameObject("Samples").transform();
    spawn->levelHoler = &board->transform();
    spawn->currentChallengeLevel = board;
    spawn->holeTemplate = [&ctx](engine::Transform& parent) -> ChallengeHole& {
      return ctx.CreateGameObject("Hole", &parent).AddComponent<ChallengeHole>();
    };
    spawn->sampleHoleTemplate = [&ctx](engine::Transform& parent) -> ChallengeSampleHole& {
      return ctx.CreateGameObject("Sample", &parent).AddComponent<ChallengeSampleHole>();
    };
    // Bottom row: blue, clear, red; top row: red, red, blue (image rows run top down).
    engine::Image picture(3, 2);
    const engine::Rgba8 pixels[2][3] = {{kRed, kRed, kBlue}, {kBlue, kClear, kRed}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) picture.Set(x, y, pixels[y][x]);
    spawn->pixelArt = picture;
  }

  TestApp app;
  game::ChallengeLevel* board = nullptr;
  ChallengeSpawn* spawn = nullptr;
};

TEST_F(ChallengeSpawns, EveryOpaquePixelGetsAHoleOfItsColoursPaletteId) {
  spawn->Spawn();
  EXPECT_EQ(spawn->widthCount, 3);
  EXPECT_EQ(spawn->heightCount, 2);
  ASSERT_EQ(spawn->allChallengeSampleHole.size(), 6u);
  EXPECT_EQ(spawn->allPixelColor, (std::vector<engine::Rgba8>{kBlue, kRed})) << "first seen from the bottom row";
  ASSERT_EQ(spawn->allChallengeHoles.size(), 5u) << "the clear pixel has none";
  EXPECT_EQ(board->allChallengeHoles.size(), 5u);
  EXPECT_EQ(spawn->allChallengeSampleHole[1]->currentHole.get(), nullptr);
  // Pixel k sits on sample cell k: rows from the bottom, left to right.
  const std::int32_t ids[] = {0, 1, 1, 1, 0};  // blue, red | red, red, blue
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const ChallengeHole& hole = *spawn->allChallengeHoles[i];
    EXPECT_EQ(hole.holeTypeId, ids[i]);
    EXPECT_EQ(hole.gameObject().name(), "Hole_" + std::to_string(ids[i]));
  }
  const engine::Vec3 topRight = spawn->allChallengeSampleHole[5]->transform().position();
  EXPECT_NEAR(topRight.x, 2 * ChallengeSpawn::kStepX, 1e-4);
  EXPECT_NEAR(topRight.y, ChallengeSpawn::kStepY, 1e-4);
  EXPECT_NEAR(spawn->allChallengeHoles[4]->transform().position().x, topRight.x, 1e-4) << "on its cell";
  EXPECT_NEAR(board->widthCount, 3 * 1.4f, 1e-4);
}

TEST_F(ChallengeSpawns, ASecondSpawnReplacesTheFirstBoard) {
  spawn->Spawn();
  const engine::Ref<ChallengeHole> old = spawn->allChallengeHoles.front();
  spawn->Spawn();
  app.step(1);
  EXPECT_FALSE(old) << "the first board's holes are gone";
  EXPECT_EQ(spawn->allChallengeHoles.size(), 5u);
  EXPECT_EQ(board->allChallengeHoles.size(), 5u);
  EXPECT_EQ(spawn->allChallengeSampleHole.size(), 6u);
  EXPECT_EQ(spawn->allPixelColor.size(), 2u);
  spawn->ClearLevel();
  EXPECT_TRUE(spawn->allChallengeHoles.empty());
  EXPECT_TRUE(board->allChallengeHoles.empty());
  EXPECT_TRUE(spawn->allPixelColor.empty());
}

}  // namespace
}  // namespace nembrix::testing
