// How the board reads on screen: plates of neighbouring depth layers and the
// three woods told apart, a plate's shadow on what lies below, and a step's
// plates inside the camera's view. The frames are drawn on the offscreen
// surface; set NEMBRIX_TEST_SCREENSHOTS to a folder to keep them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_sprites.h"
#include "game/board/cam_control.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "tests/game/level/board_fixture.h"

namespace {

using engine::Rgba8;
using engine::Vec2;

const std::filesystem::path kFixtures = std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests" / "fixtures" / "levels";

game::LevelGameModel Fixture(const std::string& name) {
  std::ifstream in(kFixtures / (name + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  game::LevelGameModel level;
  EXPECT_TRUE(engine::ReadRecordJson(text.str(), level)) << name;
  return level;
}

// Perceived brightness 0 ... 255.
float Luma(Rgba8 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

int ChannelGap(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class BoardLooksTest : public nembrix::testing::BoardTest {
 protected:
  /// Builds `level` on the offscreen surface, at its second step when asked, and lets the camera settle.
  void Show(game::LevelGameModel level, bool secondStep) {
    WriteLevel("LevelData_0", level);
    Start(/*offscreen=*/true);
    app().step();
    auto data = std::make_shared<game::SaveData>();
    data->level = 3;  // past the first levels, which are seen from further out
    data->isNextLevel = secondStep;
    ctx().CreateGameObject("DataManager").AddComponent<game::DataManager>().dataSaved = data;
    ctx().CreateGameObject("GameConfig").AddComponent<game::GameConfig>();
    if (beforeBuild_) beforeBuild_();
    ASSERT_TRUE(BuildReady(0));
    app().advance(1.5);  // the second step's swoop ends
    std::string error;
    ASSERT_TRUE(renderer().SaveScreenshot(shot_.path() / "board.png", &error)) << error;
    const auto image = engine::Image::LoadPng(shot_.path() / "board.png", &error);
    ASSERT_TRUE(image) << error;
    frame_ = *image;
  }
  void Keep(const std::string& name) {
    if (const char* keep = std::getenv("NEMBRIX_TEST_SCREENSHOTS"))
      std::filesystem::copy_file(shot_.path() / "board.png", std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  /// The frame's pixel at a world point.
  Rgba8 At(Vec2 world) {
    const engine::Vec3 p = camera().WorldToScreenPoint({world, 0});
    return frame_.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  engine::Camera& camera() { return *game::CamControl::instance->cam; }
  engine::Renderer2D& renderer() { return *ctx().GetSubsystem<engine::Renderer2D>(); }

  std::function<void()> beforeBuild_;
  engine::Image frame_;

 private:
  nembrix::testing::TempDir shot_;
};

// Points on each plate's face that no other plate, screw or hole covers.
constexpr Vec2 kFaces[] = {{-0.5f, 1.45f}, {0, 0}, {0.5f, -1.0f}};

TEST_F(BoardLooksTest, PlatesOfNeighbouringLayersReadApartInOneWood) {
  Show(Fixture("three_layers"), false);
  Keep("three_layers");
  for (int i = 0; i + 1 < 3; ++i) {
    const Rgba8 lower = At(kFaces[i]), upper = At(kFaces[i + 1]);
    EXPECT_GE(std::abs(Luma(upper) - Luma(lower)), 15) << "layers " << i + 1 << " and " << i + 2;
  }
  // The top plate's shadow darkens the backboard just below and right of it.
  const Rgba8 shaded = At({0.6f, -1.8f}), bare = At({0.6f, -2.8f});
  EXPECT_LT(Luma(shaded), Luma(bare) - 8) << "no shadow under the top plate";
}

TEST_F(BoardLooksTest, TheThreeWoodsLookDifferentUnderOneShade) {
  game::LevelGameModel level = Fixture("three_layers");
  const char* woods[] = {game::woods::kWood, game::woods::kWoodLight, game::woods::kWoodDark};
  for (int i = 0; i < 3; ++i) level.step1.ironModes[static_cast<std::size_t>(i)].spriteName = woods[i];
  beforeBuild_ = [] {
    auto& builder = *game::CreateLevelManager::instance;
    builder.ironMaterials = {std::make_shared<engine::Material>("Plain")};  // every layer the same shade
  };
  Show(level, false);
  Keep("three_woods");
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_GE(ChannelGap(At(kFaces[i]), At(kFaces[j])), 30) << woods[i] << " and " << woods[j];
}

TEST_F(BoardLooksTest, ASecondStepPlateAtTheLeftEdgeIsWhollyOnScreen) {
  Show(Fixture("wide_step"), true);
  Keep("wide_step_two");
  const engine::ScreenSize screen = camera().pixelSize();
  for (const auto& plate : root().irons) {
    const engine::Bounds2 box = plate->spriteRenderer->bounds();
    for (const Vec2 corner : {box.min, box.max}) {
      const engine::Vec3 p = camera().WorldToScreenPoint({corner, 0});
      EXPECT_GE(p.x, 0) << "plate " << plate->ID;
      EXPECT_LE(p.x, screen.width) << "plate " << plate->ID;
      EXPECT_GE(p.y, 0) << "plate " << plate->ID;
      EXPECT_LE(p.y, screen.height) << "plate " << plate->ID;
    }
  }
  EXPECT_GT(ChannelGap(At({-3.25f, 0.3f}), At({-3.25f, 2.5f})), 30) << "the plate's left edge is drawn";
}

}  // namespace
