// The gallery's picture of Home's info bubble: below its opening level, the
// daily challenge's bubble names the level it opens at.

#include <gtest/gtest.h>

#include "game/core/save_data.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"

namespace game {
namespace {

void ChallengeInfo(GalleryRun& run) {
  TestApp& app = OpenOnHome(run, [](SaveData& d) { d.level = 2; });
  UIManager::instance->formHome->OpenPopupDailyChallenge();
  app.step(2);
}

const GalleryEntry kHomeInfo[] = {{"home_challenge_info", ChallengeInfo}};

INSTANTIATE_TEST_SUITE_P(HomeInfo, Gallery, ::testing::ValuesIn(kHomeInfo), GalleryName);

}  // namespace
}  // namespace game
