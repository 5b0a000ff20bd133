// A whole session as a player plays it: the first level won, the second lost
// to the clock with one revive bought by a rewarded ad, then back Home and the
// app closed. What the analytics stand-in wrote for it: each event of the
// session once, the game scene once a step, the user properties set.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/level/create_level_manager.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

const std::filesystem::path kSource = NEMBRIX_SOURCE_DIR;
constexpr const char* kWinContinue = "LevelEndPopups/PopupWin/Frame/Panel/Content/Default/Continue";
constexpr const char* kReviveByAd = "LevelEndPopups/PopupLose/Frame/Panel/Content/Ingame/Revive/Ads";
// A player reads what opened before tapping it: its entrance is over by then.
constexpr double kReadSeconds = 1;
constexpr const char* kLoseClose = "LevelEndPopups/PopupLose/Frame/Panel/Close";

struct Written {
  std::vector<nlohmann::json> events;
  std::map<std::string, std::string> properties;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e["event"] == name;
    return n;
  }
};

Written ReadAnalytics(const std::filesystem::path& file) {
  Written out;
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json record = nlohmann::json::parse(line);
    if (record.contains("event")) out.events.push_back(record);
    if (record.contains("user_property")) out.properties[record["user_property"]] = record["value"];
  }
  return out;
}

class AnalyticsSession : public ::testing::Test {
 protected:
  AnalyticsSession() {
    // The revive by a rewarded ad from the first level on.
    peer.remoteValues = nlohmann::json{{"LoseAdsRemote", R"({"isOn":true,"level":0,"useIapVariable":false})"}}.dump();
    TestAppOptions options;
    options.startGame = true;
    options.settings = peer.Settings(/*withRemoteConfig=*/true);
    options.adFrontMarketing = false;  // the ordinary ad flow
    app = std::make_unique<TestApp>(std::move(options));
  }
  engine::Context& ctx() { return app->ctx(); }
  // Steps frames until `done`, for at most `seconds` of game time.
  bool PlayUntil(double seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) app->step();
    return done();
  }
  bool Shown(const char* path) { return ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path).has_value(); }
  // Taps the button at `path` once it shows and the screen takes taps.
  bool Tap(const char* path, double within = 10) {
    if (!PlayUntil(within, [&] { return Shown(path) && !game::UIManager::instance->IsInputBlocked(); })) return false;
    app->advance(kReadSeconds);
    ctx().GetSubsystem<engine::Input>()->InjectTap(*ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path));
    app->step(2);
    return true;
  }
  std::string Scene() {
    engine::SceneManager& scenes = ctx().scenes();
    return std::string(scenes.NameOf(scenes.activeScene()));
  }

  StartUpPeer peer;
  std::unique_ptr<TestApp> app;
};

TEST_F(AnalyticsSession, WinLoseARewardedReviveAndHomeSendEachEventOnceAndTheUserProperties) {
  // The first level, straight from a fresh install, won by its recorded solution.
  ASSERT_TRUE(PlayUntil(30, game::CreateLevelManager::StepReady));
  const game::SaveData& data = *game::DataManager::LiveData();
  engine::InputScript solution;
  engine::InputScriptError error;
  ASSERT_TRUE(engine::LoadInputScript(kSource / "tests/fixtures/solutions/level_0.jsonl", solution, error));
  std::int64_t frame = solution.taps.front().frame - 10;
  for (const engine::ScriptedTap& tap : solution.taps) {
    for (; frame < tap.frame; ++frame) app->step();
    ASSERT_TRUE(ctx().GetSubsystem<engine::Input>()->InjectTapWorld(tap.point));
  }
  ASSERT_TRUE(PlayUntil(10, [&] { return data.level == 1; })) << "the first level is won";
  ASSERT_TRUE(Tap(kWinContinue));
  ASSERT_TRUE(PlayUntil(10, [&] { return Scene() == game::SceneName(game::Scene::Home); }));

  // The second level from Home, lost to the clock.
  auto* ads = ctx().GetSubsystem<platform::Ads>();
  if (ads->showing()) ads->Close();
  app->advance(2);
  ASSERT_TRUE(Tap("Canvas/Home/Play"));
  ASSERT_TRUE(Tap("Canvas/PopupWinStreak/Panel/Content/Start"));
  ASSERT_TRUE(PlayUntil(10, [&] { return Scene() == game::SceneName(game::Scene::Game); }));
  ASSERT_TRUE(Tap(kReviveByAd, /*within=*/400)) << "the clock ran out and the revive by an ad is offered";
  ASSERT_TRUE(PlayUntil(10, [&] { return ads->showing().has_value(); })) << "the rewarded ad plays";
  ads->Close(/*watchedToEnd=*/true);
  app->step(2);
  // The revive's minute runs out too; the player gives up and goes Home.
  ASSERT_TRUE(Tap(kLoseClose, /*within=*/90));
  ASSERT_TRUE(Tap(kLoseClose));
  ASSERT_TRUE(PlayUntil(10, [&] { return Scene() == game::SceneName(game::Scene::Home); }));
  app->advance(1);
  app->app().Quit();
  app->step(2);

  const Written written = ReadAnalytics(app->dataDir() / "analytics.jsonl");
  // The game scene once a step: both steps of the first level, the one step played of the second.
  std::vector<std::string> scenes;
  for (const auto& e : written.events)
    if (e["event"] == "scene_game") scenes.push_back(e["params"]["level"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"1", "1", "2"}));
  for (const char* once : {"scene_loading", "checkpoint_pre_level", "coins_earn", "ads_reward_show",
                           "ads_reward_complete", "level_fail", "step1_fail", "checkpoint_end"})
    EXPECT_EQ(written.Count(once), 1) << once;
  EXPECT_EQ(written.Count("level_complete"), 2) << "one for each step of the won level";
  EXPECT_EQ(written.Count("level_start"), 3) << "two steps, then the second level's first";
  // The save manager's routine at quit: the bulk properties, with the state the session left.
  EXPECT_EQ(written.properties.at("Level"), "2");
  EXPECT_EQ(written.properties.at("group_5"), "1_5");
  EXPECT_EQ(written.properties.at("group_20"), "1_20");
  EXPECT_EQ(written.properties.at("group_50"), "1_50");
  EXPECT_EQ(written.properties.at("iapuser"), "0");
  EXPECT_EQ(written.properties.at("current_coint"), std::to_string(data.gold));
  EXPECT_TRUE(written.properties.contains("day"));
  EXPECT_EQ(written.properties.at("user_source"), "Organic") << "from the conversion data";
}

}  // namespace
}  // namespace nembrix::testing
