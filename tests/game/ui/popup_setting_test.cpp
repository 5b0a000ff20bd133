// The settings popup on Home and in a level: each switch acts on the audio
// or the haptics and is kept across a restart; the social page pays its gold
// once and falls back to the web when no app takes its link; in a level the
// pause button opens it over a still board, and leaving asks first.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/level/create_level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/check_internet_lien_tuc.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_continue_quit.h"
#include "game/ui/popups/popup_setting.h"
#include "platform/haptics/haptics.h"
#include "platform/links/link_opener.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::PopupSetting;

// Element paths for Tap. The switch lies inside the popup, so the gear has to be tapped before it.
constexpr const char* kHomeGear = "Canvas/Home/Settings";
constexpr const char* kHomeMusic = "Canvas/PopupSetting/Panel/Content/Music/Switch";

// Runs on a launched game from HomeLaunch. The helpers look up their object on each call and keep
// no reference, so they still work after a relaunch or a scene change; popup() reaches the level's
// popup in the same way as Home's.
class Settings : public HomeLaunch {
 protected:
  PopupSetting& popup() {
    return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupSetting>();
  }
  void Tap(const char* path) {
    const std::optional<engine::Vec2> at = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path);
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller whose next
    // lines depend on the tap has to check its result itself.
    ASSERT_TRUE(at) << path << " is not shown";
    app->ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    // The tap is only injected above; the frames run here deliver it, so the caller can look at
    // the effect straight away.
    app->step(2);
  }
  engine::Audio& audio() { return *app->ctx().GetSubsystem<engine::Audio>(); }
  int taps() { return app->ctx().GetSubsystem<platform::Haptics>()->taps(); }
  platform::LinkOpener& links() { return *app->ctx().GetSubsystem<platform::LinkOpener>(); }
};

// Each action's record field, what it does to the sound channels, and whether it gives a haptic tap.
TEST_F(Settings, EachSwitchSetsItsFieldItsChannelAndItsFeedback) {
  LaunchOnHome();
  // Member pointers let one loop call each action and read the field it changes. `channel` is
  // empty for vibration, which has no sound channel to mute.
  struct Case {
    const char* name;
    void (PopupSetting::*action)();
    bool game::SaveData::*field;
    bool value;
    std::optional<engine::AudioChannel> channel;
    int taps;
  };
  // The rows share one launch and their order matters. Each Btn_ row expects the opposite of what
  // an earlier row left: SoundOff leaves false, so Btn_sound gives true; MusicOn leaves true, so
  // Btn_music gives false. VibrateOff and Btn_vibrate expect 0 taps because vibration is already
  // off when the feedback would come, while VibrateOn expects 1.
  const Case cases[] = {
      {"MusicOff", &PopupSetting::MusicOff, &game::SaveData::isMusicOn, false, engine::AudioChannel::kMusic, 1},
      {"MusicOn", &PopupSetting::MusicOn, &game::SaveData::isMusicOn, true, engine::AudioChannel::kMusic, 1},
      {"SoundOff", &PopupSetting::SoundOff, &game::SaveData::isSoundOn, false, engine::AudioChannel::kEffects, 1},
      {"Btn_sound", &PopupSetting::Btn_sound, &game::SaveData::isSoundOn, true, engine::AudioChannel::kEffects, 1},
      {"VibrateOff", &PopupSetting::VibrateOff, &game::SaveData::isVibrate, false, std::nullopt, 0},
      {"VibrateOn", &PopupSetting::VibrateOn, &game::SaveData::isVibrate, true, std::nullopt, 1},
      {"Btn_music", &PopupSetting::Btn_music, &game::SaveData::isMusicOn, false, engine::AudioChannel::kMusic, 1},
      {"Btn_vibrate", &PopupSetting::Btn_vibrate, &game::SaveData::isVibrate, false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // taps() is a running total over the launch, so only the difference belongs to this row.
    const int before = taps();
    (popup().*c.action)();
    EXPECT_EQ(data().*c.field, c.value);
    if (c.channel) {
      EXPECT_EQ(audio().muted(*c.channel), !c.value);
    }
    EXPECT_EQ(taps() - before, c.taps) << "a tap is gone once vibration is off";
  }
  // The Btn_music row was the last to touch the music and left it off, so the off object must be
  // the visible one.
  EXPECT_TRUE(popup().musicOff->activeSelf());
  EXPECT_FALSE(popup().musicOn->activeSelf());
}

TEST_F(Settings, TheGearOpensThePopupAndASwitchSurvivesARestart) {
  // Past the first level, whose launches alternate between the board and Home.
  LaunchOnHome(true, [](game::SaveData& record) { record.level = 10; });
  Tap(kHomeGear);
  ASSERT_TRUE(popup().gameObject().activeInHierarchy());
  Tap(kHomeMusic);
  // Checked before the restart to show that the tap reached the switch; the same check afterwards
  // shows that the value was stored.
  EXPECT_FALSE(data().isMusicOn);
  RelaunchOnHome();
  EXPECT_FALSE(data().isMusicOn);
  EXPECT_TRUE(audio().muted(engine::AudioChannel::kMusic)) << "the saved setting is applied at start";
}

TEST_F(Settings, TheSocialPagePaysItsGoldOnceAndOpensOnTheWebWithoutTheApp) {
  LaunchOnHome();
  // Only the "fb" scheme loses its app. The page link therefore falls back to the web address,
  // while the "fb-messenger" link at the end of the test still opens as an app link.
  links().SetMissingApp("fb");
  const std::int32_t gold = data().gold;
  popup().OpenFaceBook();
  EXPECT_EQ(data().gold, gold + PopupSetting::kFollowGold);
  EXPECT_FALSE(popup().objFacebookBonus->activeSelf());
  EXPECT_TRUE(links().opened().empty()) << "the page opens 2 s after the gold";
  // Goes 0.1 s past the delay, so that the pending opening is certainly due.
  app->advance(PopupSetting::kPageOpenDelay + 0.1);
  ASSERT_EQ(links().opened().size(), 1u);
  EXPECT_EQ(links().opened().back(), "https://www.facebook.com/nembrixgame");

  // No time is advanced after this press, so the second link can only have been opened within the
  // call itself.
  popup().OpenFaceBook();
  EXPECT_EQ(data().gold, gold + PopupSetting::kFollowGold) << "paid once";
  EXPECT_EQ(links().opened().size(), 2u) << "a later press opens the page at once";
  popup().Btn_Messenger();
  EXPECT_EQ(links().opened().back(), "fb-messenger://user-thread/nembrixgame");
}

TEST_F(Settings, InALevelThePauseButtonStillsTheBoardAndLeavingAsksFirstThenBooksTheLoss) {
  LaunchOnHome(true, [](game::SaveData& record) { record.level = 10; });
  // A streak above zero makes the loss visible: it must still be 3 while the question is open and
  // 0 once the player has left.
  data().winStreak = 3;
  ASSERT_TRUE(game::UIManager::instance->formHome->StartGame());
  // The scene becoming active is not enough; the board's step must be ready too before the pause
  // button is used.
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Game" && game::CreateLevelManager::StepReady(); }));
  app->step(30);
  game::FormGame& screen = *game::UIManager::instance->formGame;
  Tap("Hud/Pause");
  ASSERT_TRUE(popup().gameObject().activeInHierarchy());
  EXPECT_TRUE(screen.isBlockPlay);
  EXPECT_TRUE(screen.isPause);
  // Closing must clear both flags that opening set, or the board would stay blocked with no popup
  // over it.
  popup().Close();
  EXPECT_FALSE(screen.isBlockPlay);
  EXPECT_FALSE(screen.isPause);

  Tap("Hud/Pause");
  popup().Btn_ExitGame();
  game::PopupContinueQuit& confirm = *popup().popupContinueQuit;
  EXPECT_TRUE(confirm.gameObject().activeInHierarchy()) << "leaving asks first";
  EXPECT_EQ(data().winStreak, 3);
  confirm.RealyQuit();
  auto* ads = app->ctx().GetSubsystem<platform::Ads>();
  // Leaving may show an ad before Home, so the wait accepts either. An ad that is showing has to
  // be closed here, since nothing else in the test closes it, and only then is Home awaited.
  ASSERT_TRUE(StepUntil(*app, [&] { return ads->showing() || ActiveSceneOf(*app) == "Home"; }));
  if (ads->showing()) ads->Close();
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Home"; }));
  EXPECT_EQ(data().winStreak, 0);
  EXPECT_TRUE(data().retryLevel);
}

TEST_F(Settings, HomeIsCoveredWhileTheNetworkIsGoneOnceALoss) {
  LaunchOnHome();
  auto& watcher = *app->ctx().FindObjectOfType<game::CheckInternetLienTuc>();
  auto* device = app->ctx().GetSubsystem<engine::Device>();
  EXPECT_FALSE(watcher.obj_checkInterNet->activeSelf());
  device->SetReachability(engine::NetworkReachability::NotReachable);
  // The watcher notices a change while frames run, so each change of reachability is followed by a
  // few steps. A carrier connection is enough to lift the cover.
  app->step(3);
  EXPECT_TRUE(watcher.obj_checkInterNet->activeSelf());
  EXPECT_TRUE(watcher.showingPopup);
  device->SetReachability(engine::NetworkReachability::ReachableViaCarrier);
  app->step(3);
  EXPECT_FALSE(watcher.obj_checkInterNet->activeSelf());
  EXPECT_FALSE(watcher.showingPopup);
}

}  // namespace
}  // namespace nembrix::testing
