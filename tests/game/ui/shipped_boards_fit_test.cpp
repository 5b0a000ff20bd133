// Every step of every shipped level, built on the real level screen: each
// plate lies wholly between the HUD's top bar and its booster bar, on a
// 360 x 640 phone and on a 9:19.5 one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/layout_check.h"
#include "tests/game/ui/level_step_launch.h"

namespace game {
namespace {

// The shipped pool's length: its levels repeat after it.
constexpr int kShippedLevels = 22;

struct BoardCase {
  engine::ScreenSize screen;
  int level;
};

std::string CaseName(const ::testing::TestParamInfo<BoardCase>& info) {
  return "Level" + std::to_string(info.param.level + 1) + "On" + std::to_string(info.param.screen.height);
}

class ShippedBoard : public ::testing::TestWithParam<BoardCase> {};

TEST_P(ShippedBoard, EveryPlateIsBetweenTheBars) {
  GalleryRun run;
  run.screen = GetParam().screen;
  TestApp& app = OpenOnTheBoard(run);
  for (const bool secondStep : {false, true}) {
    PlayLevelStep(app, GetParam().level, secondStep);
    EXPECT_EQ(PlatesOutsideTheBand(app.ctx()), std::vector<std::string>{}) << (secondStep ? "step 2" : "step 1");
  }
}

std::vector<BoardCase> AllBoards() {
  std::vector<BoardCase> cases;
  for (const engine::ScreenSize screen : {engine::ScreenSize{360, 640}, engine::ScreenSize{360, 780}})
    for (int level = 0; level < kShippedLevels; ++level) cases.push_back({screen, level});
  // The pool repeats: the 305th level is the 19th shipped one again, as players meet it.
  cases.push_back({{360, 640}, 304});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedBoard, ::testing::ValuesIn(AllBoards()), CaseName);

}  // namespace
}  // namespace game
