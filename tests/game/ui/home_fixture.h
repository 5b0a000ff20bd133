#pragma once
// Launches that end on Home: a first launch (which goes straight to the
// board), then the launch under test on the same data directory, with the
// launch's app-open ad closed. Internet time comes from a loopback peer
// unless a test launches offline.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {

/// A player far along: level 60, the pass walk-through seen and the event pack shown, so every feature's gate is
/// open and no overlay covers Home's buttons.
inline void FarAlong(game::SaveData& d) {
  d.level = 60;
  d.tutorialMasterPass = true;
  d.showEvent_crazysummer2024 = true;
}

inline std::string ActiveSceneOf(TestApp& t) {
  engine::SceneManager& scenes = t.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

class HomeLaunch : public ::testing::Test {
 protected:
  /// Launches twice; `before` changes the record the second launch loads. Ends on Home with the ad closed and,
  /// online, once internet time is known.
  TestApp& LaunchOnHome(bool online = true, const std::function<void(game::SaveData&)>& before = {}) {
    Launch(online);
    EXPECT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Game"; }));
    if (before) before(*game::DataManager::LiveData());
    Launch(online);
    EXPECT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Home"; }));
    if (auto* ads = app->ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
    if (online) {
      EXPECT_TRUE(StepUntil(*app, [] { return game::GameManager::instance->InternetTimeKnown(); }));
    }
    app->step(2);
    return *app;
  }
  /// Quits and launches again on the same data, online; ends on Home with the launch's ad closed.
  void RelaunchOnHome() {
    Launch(true);
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Home"; }));
    if (auto* ads = app->ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  /// Arrives on Home again with the saved level and the level of the previous visit; the new menu bar.
  game::FormHome_2& ArriveOnHome(std::int32_t level, std::int32_t previous) {
    data().level = level;
    game::GameManager::instance->oldLevel = previous;
    // The screen left behind is known by its reference, not its address: the new one may take the same memory.
    const engine::Ref<game::FormHome> left = game::UIManager::instance->formHome;
    game::UIManager::instance->ChangeScene(game::Scene::Home);
    EXPECT_TRUE(StepUntil(*app, [left] {
      const game::UIManager* shell = game::UIManager::instance.get();
      return shell && !left && shell->formHome && shell->formHome->formHome_2;
    }));
    return *game::UIManager::instance->formHome->formHome_2;
  }

  StartUpPeer peer;
  TempDir dir;
  /// The phone the launches run on.
  engine::ScreenSize screen{360, 640};
  std::unique_ptr<TestApp> app;
  /// The ad front's marketing switch for every launch (see TestAppOptions); unset keeps the build's own.
  std::optional<bool> adFrontMarketing;

 private:
  void Launch(bool online) {
    app.reset();
    TestAppOptions options;
    options.startGame = true;
    options.dataDir = dir.path();
    options.screen = screen;
    if (online) options.settings = peer.Settings();
    options.adFrontMarketing = adFrontMarketing;
    app = std::make_unique<TestApp>(std::move(options));
  }
};

}  // namespace nembrix::testing
