#pragma once
// Launches of the whole game on one data directory, with
// both races switched on by the remote values and the game's now served by a
// loopback time peer: each launch may start on a later date.

#include <memory>
#include <string>

#include "tests/game/events/race_fixture.h"
#include "engine/scene/scene_manager.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {

class RaceLaunch {
 public:
  RaceLaunch() { peer.remoteValues = kRacesOpen; }
  /// Quits the running launch and starts the game with `date` (an HTTP date) as now.
  TestApp& Launch(std::string date) {
    app.reset();
    peer.date = std::move(date);
    TestAppOptions options;
    options.startGame = true;
    options.dataDir = dir.path();
    options.settings = peer.Settings(true);
    app = std::make_unique<TestApp>(std::move(options));
    return *app;
  }
  /// Steps until `scene` is the active scene and Ziv Arev has loaded its season.
  bool ReachWithRace(const char* scene) {
    return StepUntil(*app, [this, scene] {
      return Active() == scene && game::SkyRaceManager::Exists() && game::SkyRaceManager::instance->isInit;
    });
  }
  /// Steps until Home shows with Ziv Arev loaded; a launch that resumes on the level screen goes Home from it.
  bool ReachHomeWithRace() {
    if (!StepUntil(*app, [this] { return Active() == "Home" || Active() == "Game"; })) return false;
    if (Active() == "Game") {
      if (!StepUntil(*app, [] { return game::UIManager::Exists(); })) return false;
      app->advance(1);
      game::UIManager::instance->ChangeScene(game::Scene::Home);
    }
    return ReachWithRace("Home");
  }
  std::string Active() {
    engine::SceneManager& scenes = app->ctx().scenes();
    return std::string(scenes.NameOf(scenes.activeScene()));
  }
  game::SkyRaceManager& sky() { return *game::SkyRaceManager::instance; }

  StartUpPeer peer;
  TempDir dir;
  std::unique_ptr<TestApp> app;
};

}  // namespace nembrix::testing
