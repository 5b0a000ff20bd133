#pragma once
// The game's first-scene managers in a test app, started as the game starts
// them, with a loopback peer serving internet time and remote values.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/prefs/preference_store.h"
#include "engine/time/date_time.h"
#include "engine/scene/scene_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/scenes.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {

/// 2026-01-15 10:00:00 UTC, the test app's default wall clock, as an HTTP date.
inline constexpr const char* kServerDate = "Thu, 15 Jan 2026 10:00:00 GMT";

class StartUpPeer {
 public:
  StartUpPeer() {
    auto& s = peer.server();
    s.Get("/page", [this](const httplib::Request&, httplib::Response& res) {
      const int n = ++pageHits;
      if (n <= pageFailures) {
        res.status = 500;
        return;
      }
      res.set_header("Date", date);
      res.set_content("ok", "text/plain");
    });
    s.Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
      ++worldTimeHits;
      res.status = worldTimeStatus;
      res.set_content(worldTimeBody, "application/json");
    });
    s.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(configDelay);
      res.set_content(remoteValues, "application/json");
    });
    peer.Start();
  }

  /// Settings pointing the time hosts (and, when asked, remote configuration) at this peer.
  std::vector<std::string> Settings(bool withRemoteConfig = false) const {
    std::vector<std::string> s = {"time.page_url=" + peer.url("/page"), "time.service_url=" + peer.url("")};
    // A generous time-out: these start-ups are about the values served, not about waiting for them.
    if (withRemoteConfig) s.insert(s.end(), {"remote_config.url=" + peer.url("/config"), "remote_config.timeout=60"});
    return s;
  }

  std::string date = kServerDate;
  /// The page answers 500 this many times before it sends its Date header.
  std::atomic<int> pageFailures = 0;
  std::atomic<int> pageHits = 0;
  std::atomic<int> worldTimeHits = 0;
  int worldTimeStatus = 200;
  std::string worldTimeBody = "{}";
  std::string remoteValues = "{}";
  /// How long the remote values take to come.
  std::chrono::milliseconds configDelay{0};
  LoopbackServer peer;
};

/// The key a stored text that could not be read is kept under, when kept at `when` (UTC).
inline std::string KeptAsideKey(std::string_view key, engine::DateTime when, int nth = 1) {
  std::string kept = fmt::format("{}_unreadable_{:04}{:02}{:02}-{:02}{:02}{:02}", key, when.year(), when.month(),
                                 when.day(), when.hour(), when.minute(), when.second());
  return nth == 1 ? kept : fmt::format("{}-{}", kept, nth);
}

/// Builds the managers as the first scene does and runs the start-up.
class StartUp {
 public:
  explicit StartUp(TestAppOptions options = {}) : t(std::move(options)) {}

  engine::PreferenceStore& prefs() { return *t.ctx().GetSubsystem<engine::PreferenceStore>(); }
  game::DataManager& data() { return *game::DataManager::instance; }
  game::GameManager& central() { return *game::GameManager::instance; }

  /// Loads the managers' scene; they wake at the end of the next frame.
  void Start() {
    t.ctx().scenes().Register("StartUp", [this](engine::Context& ctx) {
      game::BuildManagers(ctx);
      t.SetAdFrontSwitch();
    });
    t.ctx().scenes().LoadScene("StartUp");
    t.step();
  }
  /// Starts and steps until the save record is loaded.
  bool StartAndLoad() {
    Start();
    data().OnDataInitComplete.Add([this] { loadedAt = engine::DateTime::UtcNow(t.wallClock()); });
    return StepUntil(t, [] { return game::DataManager::Exists() && game::DataManager::instance->isLoaded; });
  }
  bool TimeKnown() { return central().InternetTimeKnown(); }

  TestApp t;
  /// The wall clock (UTC) when the last load ran (StartAndLoad).
  engine::DateTime loadedAt;
};

}  // namespace nembrix::testing
