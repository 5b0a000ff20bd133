// The screw-rope tutorial's panel over the first level: its rope tied between
// two screws, and the same rope in its warning red.

#include "game/elements/popup_tutorial_item_ui.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// The presentation started on the first level's board, `seconds` on.
void ScrewRopeTutorialAt(GalleryRun& run, double seconds) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  TutorialItemInGameControl::instance->GetPopupTutorialItemUI().ShowTutItemZidudRope({});
  app.advance(seconds);
}

const GalleryEntry kScrewRopeScreens[] = {
    {"element_tutorial_screw_rope", [](GalleryRun& run) { ScrewRopeTutorialAt(run, 1.6); }},
    {"element_tutorial_screw_rope_warning", [](GalleryRun& run) { ScrewRopeTutorialAt(run, 2.2); }},
};

INSTANTIATE_TEST_SUITE_P(ScrewRope, Gallery, ::testing::ValuesIn(kScrewRopeScreens), GalleryName);

}  // namespace
}  // namespace game
