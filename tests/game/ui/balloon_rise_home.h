#pragma once
// A gallery run settled on Home at level 40, where the Jetpack Ride is open,
// with the ladder's season record loaded.

#include <gtest/gtest.h>

#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"

namespace game {

inline HomeButtonBalloonRise& BalloonRiseOnHome(GalleryRun& run) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  DataManager::LiveData()->level = 40;
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  EXPECT_TRUE(StepUntil(app, [] {
    return BalloonRiseManager::Exists() && BalloonRiseManager::instance->balloonRiseSaveModel.has_value();
  }));
  app.advance(3);
  return *HomeButtonBalloonRise::instance;
}

}  // namespace game
