#pragma once
// The game's managers started at a chosen moment with the races' remote rows
// served, and ways to store a season before the start.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/records/record_json.h"
#include "engine/time/date_time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/network_checker.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {

/// Both races switched on from level 0, ten levels to finish Ziv Arev.
inline constexpr const char* kRacesOpen =
    R"({"sky_race_config":"{\"skyRaceConfigs\":[{\"level\":0,\"status\":1,\"startDay\":5,\"endDay\":0,\"numbPlayer\":10,\"numbLevel\":10}]}",)"
    R"("space_mission_config":"{\"spaceMissionConfigData\":[{\"level\":0,\"status\":1,\"startDay\":1,\"endDay\":4,\"numbPlayer\":\"\",\"levelRequest\":\"\"}]}"})";

class RaceStart {
 public:
  /// `date` is the HTTP date the time peer serves (the game's now).
  explicit RaceStart(std::string date, std::string remote = kRacesOpen) {
    peer.date = std::move(date);
    peer.remoteValues = std::move(remote);
    // The device clock agrees with the served time, so a time reply that comes late on a loaded
    // machine does not leave the races loaded on another day.
    s = std::make_unique<StartUp>(
        TestAppOptions{.wallClockMillis = engine::ParseHttpDate(peer.date).value(), .settings = peer.Settings(true)});
  }
  /// Stores `record` under `key` before the start.
  void Store(const char* key, const engine::Record& record) {
    s->prefs().SetString(key, engine::WriteRecordJson(record));
    s->prefs().Save();
  }
  /// Starts the managers and steps until both races have loaded and internet time is known.
  bool Boot() {
    if (!s->StartAndLoad()) return false;
    return StepUntil(s->t, [this] {
      s->t.advance(0.5);
      // A loaded machine may answer the time request after the races have loaded.
      return sky().isInit && ladder().isInit && game::GameManager::instance->InternetTimeKnown();
    });
  }
  game::SkyRaceManager& sky() { return *game::SkyRaceManager::instance; }
  game::EventSpaceMissionManager& ladder() { return *game::EventSpaceMissionManager::instance; }
  /// A screen canvas to build views on.
  engine::Transform& Canvas() {
    engine::RectTransform& canvas = engine::CreateUiElement(s->t.ctx(), "Canvas", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>();
    return canvas.transform();
  }
  std::string Stored(const char* key) { return s->prefs().GetString(key); }
  void SetOnline(bool online) {
    s->t.ctx().GetSubsystem<engine::Device>()->SetReachability(
        online ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable);
  }

  StartUpPeer peer;
  std::unique_ptr<StartUp> s;
};

/// Saturday noon, inside Ziv Arev's Friday-to-Sunday window, outside the ladder's Monday-to-Thursday.
inline constexpr const char* kSaturdayNoon = "Sat, 17 Jan 2026 12:00:00 GMT";
/// Wednesday noon, inside the ladder's window.
inline constexpr const char* kWednesdayNoon = "Wed, 14 Jan 2026 12:00:00 GMT";

// The ladder open Monday to Thursday as served, Home's popups in place.
inline void PrepareLadderHome(RaceStart& race) {
  ASSERT_TRUE(race.Boot());
  // The served row, applied here too: a slow fetch under load must not leave the ladder shut.
  game::SpaceMissionConfigData open;
  open.level = 0;
  open.status = 1;
  open.startDay = 1;
  open.endDay = 4;
  race.ladder().ApplyConfig(open);
  game::AddScenePopups(race.s->t.ctx(), game::Scene::Home);
}

}  // namespace nembrix::testing
