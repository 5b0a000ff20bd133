// Pictures of the boards that used to run off the screen's edges: the level
// screen on the 13th and the 305th level, each step.

#include "tests/game/ui/gallery.h"
#include "tests/game/ui/level_step_launch.h"

namespace game {
namespace {

void LevelBoard(GalleryRun& run, std::int32_t level, bool secondStep) { PlayLevelStep(OpenOnTheBoard(run), level, secondStep); }

const GalleryEntry kBoards[] = {
    {"board_level_13", [](GalleryRun& run) { LevelBoard(run, 12, false); }},
    {"board_level_13_step_2", [](GalleryRun& run) { LevelBoard(run, 12, true); }},
    {"board_level_305", [](GalleryRun& run) { LevelBoard(run, 304, false); }},
    {"board_level_305_step_2", [](GalleryRun& run) { LevelBoard(run, 304, true); }},
};

INSTANTIATE_TEST_SUITE_P(Boards, Gallery, ::testing::ValuesIn(kBoards), GalleryName);

}  // namespace
}  // namespace game
