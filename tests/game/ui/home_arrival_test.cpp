// Arriving on Home: what the screen sets up before internet time is known,
// what waits for it, the marketing build's purse, the share action and the
// feature buttons held while a treasure's reward run plays.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_sounds.h"
#include "game/core/sound_service.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/block_input_control.h"
#include "engine/ui/button.h"
#include "platform/haptics/haptics.h"
#include "platform/share/share_sheet.h"
#include "tests/game/ui/home_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::FormHome;
using game::FormHome_2;
using game::GameManager;
using game::UIManager;

// Drives the Home screen through whole arrivals and judges it by its visible state: active
// objects, stored preferences, the purse, haptic taps and shared items. Each test launches first,
// sets player data or manager flags, then arrives or presses and steps the app, because much of
// the work lands in later frames. The managers are reached through static instances, so a flag set
// on one is what the screen reads during the following steps. Named conditions are grouped into
// lists so that one stage of an arrival can be checked together.
struct Step {
  const char* what;
  std::function<bool()> holds;
};

// Conditions are evaluated here, not when the list is built, and a failed one does not stop the
// rest, so one run reports every broken step of the stage by name.
void ExpectSteps(const std::vector<Step>& steps, const char* stage) {
  for (const Step& step : steps) EXPECT_TRUE(step.holds()) << stage << ": " << step.what;
}

// A reference that was never filled counts as hidden. Only the object's own active flag is read,
// so an inactive parent does not matter.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// The accessors look their object up at each call and dereference it unchecked, so use them only
// once the app and its UI manager exist.
class HomeArrival : public HomeLaunch {
 protected:
  engine::Audio& audio() { return *app->ctx().GetSubsystem<engine::Audio>(); }
  engine::PreferenceStore& prefs() { return *app->ctx().GetSubsystem<engine::PreferenceStore>(); }
  FormHome& home() { return *UIManager::instance->formHome; }
};

TEST_F(HomeArrival, SetsUpAtOnceThenWaitsForInternetTimeForTheChecks) {
  LaunchOnHome();
  data().tutorialMasterPass = true;
  data().showEvent_crazysummer2024 = true;
  // Index 1 goes with the "2/3" expected of the event pack's text at the end of this test.
  data().index_crazysummer2024 = 1;
  // What the level screen leaves behind: its music, a lowered sound, a replay flag and retries counted.
  game::Sound().PlaySoundBackground(game::BACKGROUND_TYPE::GAME);
  // The leftovers must differ from what Home sets, or the checks below would pass without the
  // arrival doing anything: 0.2 against volume 1, 3 retries against 0.
  audio().SetVolume(engine::AudioChannel::kMusic, 0.2f);
  game::GameConfig::instance->dailyRetry = 3;
  GameManager& central = *GameManager::instance;
  central.retryStep2 = true;
  prefs().SetString(game::FirebaseManager::kCampaignKey, "spring");
  // Kept so that the wait can be ended later with the value the launch had produced; -1 puts the
  // game back to not knowing the time.
  const double timeKnownAt = central.realtimeGetInternet;
  central.realtimeGetInternet = -1;

  FormHome_2& bar = ArriveOnHome(20, 20);
  FormHome& screen = home();
  // Ten steps give the waiting parts a chance to run too early, which the negative checks below
  // would catch.
  app->step(10);
  ExpectSteps(
      {
          {"the shell turns the sound up", [&] { return audio().volume(engine::AudioChannel::kMusic) == 1; }},
          {"Home's music plays", [&] { return audio().currentMusic() == game::cues::kMusicHome; }},
          {"the day's challenge retries start again", [] { return game::GameConfig::instance->dailyRetry == 0; }},
          {"no replay is pending", [&] { return !central.retryStep2; }},
          {"the path is built", [&] { return !bar.uI_Level_Menus.empty(); }},
          {"the arrival's checks wait", [&] { return !screen.arrivalChecked; }},
          {"the menu bar's sequence waits", [&] { return !bar.loadDone; }},
          {"no treasure button yet", [&] { return !Shown(screen.obj_btnZidudTreasure) && !Shown(screen.obj_btnSpecialTreasure); }},
          {"the campaign is not reported yet", [&] { return prefs().GetInt("send_af_campaign") == 0; }},
      },
      "before internet time");

  central.realtimeGetInternet = timeKnownAt;
  // Fatal on a timeout, since the second list describes the state after the menu bar has finished
  // loading.
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  // Which treasure shows is left open: the two flags must differ, and each button must match its
  // own flag. This holds on either kind of day.
  ExpectSteps(
      {
          {"the arrival's checks ran", [&] { return screen.arrivalChecked; }},
          {"the treasure of the day shows, only it",
           [&] { return screen.showZidud != screen.showSpecial && Shown(screen.obj_btnZidudTreasure) == screen.showZidud &&
                        Shown(screen.obj_btnSpecialTreasure) == screen.showSpecial; }},
          {"the campaign is reported once", [&] { return prefs().GetInt("send_af_campaign") == 1; }},
          {"the event pack counts the packs left",
           [&] { return bar.txt_timeEventPack && bar.txt_timeEventPack->text == "2/3"; }},
      },
      "once internet time is known");
}

TEST_F(HomeArrival, AMarketingBuildFillsThePurseOnceARun) {
  LaunchOnHome();
  game::AdsManager::Ins->isMkt = true;
  ArriveOnHome(20, 20);
  app->step(2);
  EXPECT_EQ(data().gold, 500000);
  // An amount far from 500000 makes a second fill on the next arrival obvious.
  data().gold = 120;
  ArriveOnHome(20, 20);
  app->step(2);
  EXPECT_EQ(data().gold, 120) << "later visits of the run keep what was spent";
  // The checks above are non-fatal, so the flag is turned off even when one of them fails.
  game::AdsManager::Ins->isMkt = false;
}

// The counterpart of the marketing test: the same arrival with the flag untouched must not change
// the purse.
TEST_F(HomeArrival, ANormalBuildLeavesTheGoldAlone) {
  LaunchOnHome();
  data().gold = 120;
  ArriveOnHome(20, 20);
  app->step(2);
  EXPECT_EQ(data().gold, 120);
}

TEST_F(HomeArrival, ShareOpensTheSheetWithTheLinkAFrameLaterAndLogsTheOutcome) {
  LaunchOnHome();
  auto& sheet = *app->ctx().GetSubsystem<platform::ShareSheet>();
  // Set before the press, because the shared item must carry this exact link as its third field.
  app->ctx().GetSubsystem<engine::Settings>()->Set(engine::setting::kShareLink, "https://nembrix.example/go");
  LogCapture log;
  home().ShareGame();
  EXPECT_TRUE(sheet.shared().empty()) << "not in the press's own frame";
  app->step(2);
  ASSERT_EQ(sheet.shared().size(), 1u);
  EXPECT_EQ(sheet.shared()[0], (platform::SharedItem{"Try nembrix", "Nembrix share", "https://nembrix.example/go"}));
  EXPECT_TRUE(log.Has({"MShare Success"})) << log.Text();

  // A refused share must add nothing to the list, so its size stays at 1 from the first share. The
  // two outcomes log different texts, which lets one capture serve both.
  sheet.SetFailing(true);
  home().ShareGame();
  app->step(2);
  EXPECT_EQ(sheet.shared().size(), 1u);
  EXPECT_TRUE(log.Has({"MShare Fail"})) << log.Text();
}

TEST_F(HomeArrival, TheSettingsShareButtonShares) {
  LaunchOnHome();
  auto& sheet = *app->ctx().GetSubsystem<platform::ShareSheet>();
  home().OpenPopupSetting();
  engine::GameObject* share = nullptr;
  // The button is found by its object name, so renaming "Share" breaks this test. The popup has to
  // be opened before the search, and if several match, the last one is pressed.
  for (engine::Button* button : app->ctx().FindObjectsOfType<engine::Button>())
    if (button->gameObject().name() == "Share") share = &button->gameObject();
  ASSERT_NE(share, nullptr);
  share->GetComponent<engine::Button>()->onClick.Invoke();
  app->step(2);
  EXPECT_EQ(sheet.shared().size(), 1u);
}

TEST_F(HomeArrival, FeatureButtonsWaitForATreasuresRewardRun) {
  LaunchOnHome();
  data().tutorialMasterPass = true;
  data().showEvent_crazysummer2024 = true;
  FormHome_2& bar = ArriveOnHome(40, 40);
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  // Taps stand for a button's answer here, so vibration must be on; otherwise a button that
  // wrongly responds could leave the count unchanged.
  data().isVibrate = true;
  const platform::Haptics& haptics = *app->ctx().GetSubsystem<platform::Haptics>();
  game::BigEventTreasureManager::ins->runningAnim = true;
  const std::vector<std::pair<const char*, std::function<void()>>> presses = {
      {"Pass", [&] { bar.Btn_openMasterPass(); }},     {"Challenge", [&] { bar.Btn_openChallenge(); }},
      {"Quest", [&] { bar.Btn_openDailyQuest(); }},    {"Spin", [&] { bar.Btn_OpenSpin(); }},
      {"Vault", [&] { bar.Btn_openEndless(); }},       {"Lava", [&] { bar.Btn_openLavaQuest(); }},
      {"Lives", [&] { bar.Btn_openLife(); }},          {"Packs", [&] { bar.Btn_openEventPack(); }},
      {"No ads", [&] { bar.Btn_openRemoveAdsPack(); }}, {"Limited", [&] { bar.Btn_openLimitedOffer(); }},
      {"VIP", [&] { bar.Btn_openVipPass(0); }},        {"Shop", [&] { bar.Btn_shop(); }},
      {"Cards", [&] { bar.Btn_cardCollection(); }},    {"Settings", [&] { home().OpenPopupSetting(); }},
  };
  for (const auto& [name, press] : presses) {
    // Read afresh for each press, so one button that answers does not make the following ones fail
    // too.
    const int taps = haptics.taps();
    press();
    app->step(2);
    EXPECT_EQ(haptics.taps(), taps) << name << " answered during the reward run";
    // Catches a press that switches tabs without a tap, which the haptic count alone would miss.
    EXPECT_EQ(bar.currentTab, 1) << name;
  }
  game::BigEventTreasureManager::ins->runningAnim = false;
  bar.Btn_openEventPack();
  EXPECT_TRUE(bar.obj_popupValentine->activeSelf()) << "after the run the buttons work again";
  // Guards the loop above against passing for nothing: a counter stuck at zero would satisfy every
  // equality there.
  EXPECT_GT(haptics.taps(), 0);
}

TEST_F(HomeArrival, ABlockerThatLiftsItselfThreeSecondsAfterEachRaise) {
  LaunchOnHome();
  engine::GameObject& blocker = app->ctx().CreateGameObject("Blocker");
  auto& control = blocker.AddComponent<game::BlockInputControl>();
  engine::GameObject& popups = app->ctx().CreateGameObject("Popups");
  engine::GameObject& popup = app->ctx().CreateGameObject("PopupShown", &popups.transform());
  popup.SetActive(false);
  // The check looks at the children of this transform: with its only child inactive it allows
  // unblocking, and with that child active it refuses and logs the child's name.
  control.popupCheckTrans = &popups.transform();
  EXPECT_TRUE(control.CheckUnBlock());
  popup.SetActive(true);
  LogCapture log;
  EXPECT_FALSE(control.CheckUnBlock());
  EXPECT_TRUE(log.Has({"Child PopupShown is active."})) << log.Text();

  // 2.5 s is short of the limit and the further 1 s makes 3.5 s, past it. The popup is still
  // active throughout, so the timed lift does not depend on the popup check.
  app->advance(2.5);
  EXPECT_TRUE(blocker.activeSelf());
  app->advance(1);
  EXPECT_FALSE(blocker.activeSelf()) << "lifted 3 s after it was raised";
  // Raising it again must restart the count: time carried over from the first raise would lift the
  // blocker before the 2.5 s check.
  blocker.SetActive(true);
  app->advance(2.5);
  EXPECT_TRUE(blocker.activeSelf()) << "each raise counts its own 3 s";
  app->advance(1);
  EXPECT_FALSE(blocker.activeSelf());
}

}  // namespace
}  // namespace nembrix::testing
