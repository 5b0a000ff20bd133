// The gallery's pictures of the spins and the daily challenge: the two
// wheels and the lucky spin's result, the calendar with its reward preview,
// the challenge's booster offer and the colour-sort scene with its popups
// and its photo.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/create_level_manager.h"
#include "engine/render/renderer_2d.h"
#include "engine/ui/ui_image.h"
#include "game/progression/challenge_board.h"
#include "game/ui/form_challenge.h"
#include "game/ui/popup_challenge_ss.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_daily_challenge.h"
#include "game/ui/popups/popup_spin.h"
#include "game/ui/popups/popup_super_spin.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// Drives the app to one screen per function and leaves it standing there, and the table at the end
// feeds those functions to the Gallery suite as parameters. Nearly all of them start with OnHome,
// which launches twice because the first launch lands in the Game scene and the next one on Home,
// then closes an ad if one is showing. State is written to the live managers after the launch and
// before the popup opens. The challenge offer stays in the first launch's level, and the
// colour-sort scenes go on from Home through ChallengeScene.
TestApp& OnHome(GalleryRun& run) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);
  return app;
}

// Fetches the popup through the home popup manager and dereferences it unchecked, so call it after
// OnHome.
template <class T>
T& Registered() {
  return *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
}

void LuckySpin(GalleryRun& run) {
  TestApp& app = OnHome(run);
  // Set before Show, so the wheel opens with the free spin waiting and the ad button hidden.
  DataManager::instance->freeSpin = true;
  PopupSpin& wheel = Registered<PopupSpin>();
  EXPECT_FALSE(wheel.gameObject().activeSelf()) << "placed hidden";
  wheel.Show();
  app.advance(1);
  EXPECT_TRUE(wheel.obj_btnSpin->activeSelf());
  EXPECT_FALSE(wheel.obj_btnSpin_ads->activeSelf()) << "no ad spin while the free one waits";
  EXPECT_FALSE(wheel.obj_time_remainAds->activeSelf());
}

void LuckySpinResult(GalleryRun& run) {
  TestApp& app = OnHome(run);
  DataManager::instance->freeSpin = true;
  PopupSpin& wheel = Registered<PopupSpin>();
  wheel.Show();
  // The wheel gets two frames on screen before the button is pressed.
  app.step(2);
  wheel.Btn_spin();
  // Waits one second beyond the result delay, so the picture shows the result and not the turning
  // wheel.
  app.advance(kSpinResultSeconds + 1);
}

void SuperSpin(GalleryRun& run) {
  TestApp& app = OnHome(run);
  Registered<PopupSuperSpin>().gameObject().SetActive(true);
  app.advance(1);
}

void DailyChallengeCalendar(GalleryRun& run) {
  TestApp& app = OnHome(run);
  SaveData& data = *DataManager::LiveData();
  data.level = 20;
  // Marks cells 5, 6 and 8 before the calendar is activated; cell 7 is left alone, so the marked
  // days are not one unbroken run.
  for (std::int32_t cell : {5, 6, 8}) data.allDailyChallengeStatus[cell] = true;
  Registered<PopupDailyChallenge>().gameObject().SetActive(true);
  app.advance(1.5);
}

void DailyChallengeRewards(GalleryRun& run) {
  TestApp& app = OnHome(run);
  PopupDailyChallenge& calendar = Registered<PopupDailyChallenge>();
  calendar.gameObject().SetActive(true);
  app.advance(1.5);
  // Pressed only after the calendar has had 1.5 s to open.
  calendar.Btn_XemTruoc(4);
  app.step(2);
}

void ChallengeBoosterOffer(GalleryRun& run) {
  TestApp& app = Open(run, true);
  // Leaves the function on a timeout, before the level's managers are used. ASSERT_TRUE needs a
  // void function, which is why OnHome, returning a reference, uses EXPECT_TRUE.
  ASSERT_TRUE(StepUntil(app, CreateLevelManager::StepReady));
  // The challenge flag and the undo count must both be in place before Btn_Undo runs, since the
  // press is what brings up the offer.
  GameManager::instance->isChallenge = true;
  DataManager::LiveData()->tl_undo = 2;
  UIManager::instance->formGame_2->Btn_Undo(false);
  app.advance(0.5);
}

// The Challenge scene, reached from Home; `then` sets the picture up.
void ChallengeScene(GalleryRun& run, void (*then)(FormChallenge&, TestApp&)) {
  TestApp& app = OnHome(run);
  DataManager::LiveData()->isTutChallenge = true;
  UIManager::instance->ChangeScene(Scene::Challenge);
  // The instance is read again on every poll and may be null while scenes change. A timeout
  // returns here, so `then` never gets a null form.
  ASSERT_TRUE(StepUntil(app, [] { return UIManager::instance && UIManager::instance->formChallenge; }));
  app.advance(1.5);
  then(*UIManager::instance->formChallenge, app);
}

void ColourSortBoard(GalleryRun& run) {
  ChallengeScene(run, [](FormChallenge&, TestApp& app) { app.advance(3); });
}

void ColourSortLose(GalleryRun& run) {
  ChallengeScene(run, [](FormChallenge& screen, TestApp& app) {
    // Outlasts the level's own time: with the 1.5 s ChallengeScene has already spent, timePerLevel
    // + 3.5 s pass in all.
    app.advance(screen.timePerLevel + 2);
  });
}

void ColourSortWin(GalleryRun& run) {
  ChallengeScene(run, [](FormChallenge& screen, TestApp& app) {
    // The game is paused first, then the win popup is opened directly, without solving the puzzle.
    screen.PauseGame();
    screen.OpenPopupWin();
    app.advance(0.5);
  });
}

void ColourSortTutorial(GalleryRun& run) {
  ChallengeScene(run, [](FormChallenge& screen, TestApp& app) {
    screen.OpenPopupChallengeTut();
    app.advance(0.5);
  });
}

// The photo button pressed mid-puzzle: the board's picture settled in its popup.
void ColourSortPhoto(GalleryRun& run) {
  ChallengeScene(run, [](FormChallenge& screen, TestApp& app) {
    app.advance(1);
    screen.TakeScreenShot();
    app.step(2);
    app.advance(1.5);
    // A failure here leaves only this lambda, which is enough to keep the checks below from
    // running on a popup that did not open.
    ASSERT_TRUE(screen.popSS->gameObject().activeSelf());
    EXPECT_TRUE(screen.popSS->imgSS->gameObject().activeSelf()) << "the frame was read into a sprite";
    EXPECT_TRUE(app.ctx().GetSubsystem<engine::Renderer2D>()->sprites().Has(ChallengeLevelManager::kScreenShotSprite));
  });
}

// The first field names the picture and must be unique in the table; the second sets it up.
const GalleryEntry kSpinsGallery[] = {
    {"lucky_spin", LuckySpin},
    {"lucky_spin_result", LuckySpinResult},
    {"super_spin", SuperSpin},
    {"daily_challenge_calendar", DailyChallengeCalendar},
    {"daily_challenge_rewards", DailyChallengeRewards},
    {"challenge_booster_offer", ChallengeBoosterOffer},
    {"colour_sort_board", ColourSortBoard},
    {"colour_sort_lose", ColourSortLose},
    {"colour_sort_win", ColourSortWin},
    {"colour_sort_tutorial", ColourSortTutorial},
    {"colour_sort_photo", ColourSortPhoto},
};

INSTANTIATE_TEST_SUITE_P(Spins, Gallery, ::testing::ValuesIn(kSpinsGallery), GalleryName);

}  // namespace
}  // namespace game
