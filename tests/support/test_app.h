#pragma once
// The test harness: the real game app with a stepped frame clock, a settable
// wall clock and time zone, a temporary data directory, a fixed seed and the
// checkout's assets (told by the build, not found from where the tests run).

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/web/web_requests.h"

namespace nembrix::testing {

/// A directory under the system temp dir, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TestAppOptions {
  /// Wall clock start, milliseconds since 1970 UTC (2026-01-15 10:00 UTC by default).
  std::int64_t wallClockMillis = 1768471200000;
  int utcOffsetSeconds = 0;
  std::uint64_t seed = 1;
  /// Loads the game's first scene at the end of the first frame (the whole start-up runs).
  bool startGame = false;
  /// Draws onto the offscreen surface, so tests can read the frame's pixels.
  bool offscreen = false;
  /// Settings as "key=value" (the hosts of a loopback peer).
  std::vector<std::string> settings = {};
  /// Where saved data lives; empty for a fresh temporary directory. A test
  /// that launches the game again on the same data names one it owns.
  std::filesystem::path dataDir = {};
  /// The phone's screen in pixels.
  engine::ScreenSize screen{360, 640};
  /// The ad front's marketing switch, set as the Loading scene makes the front; unset keeps
  /// the build's own. Tests of the ordinary ad flow set it false: a marketing build shows no
  /// ads and pays rewarded requests at once.
  std::optional<bool> adFrontMarketing = {};
  /// How long a frame waits for the reply to a request in flight: the frame clock runs far ahead of
  /// real time, so without the wait what a test sees would hang on how fast the machine answers.
  /// Tests of a slow or silent peer set 0: their frames must run while the request waits.
  std::chrono::milliseconds replyHold = engine::kReplyHold;
};

class TestApp {
 public:
  explicit TestApp(TestAppOptions options = {});
  ~TestApp();

  engine::App& app() { return game_->app(); }
  engine::Context& ctx() { return game_->context(); }
  engine::ManualWallClock& wallClock() { return *wallClock_; }
  const std::filesystem::path& dataDir() const { return game_->dataDir(); }

  /// Runs frames of 1/60 s; the wall clock moves with them.
  void step(int frames = 1);
  /// Runs 1/60 s frames until `seconds` of frame time have passed.
  void advance(double seconds);

  /// Sets the ad front's marketing switch as the options ask, once the front is made.
  void SetAdFrontSwitch();

  static constexpr double kFrameSeconds = 1.0 / 60.0;

 private:
  TempDir dataDir_;
  engine::ManualWallClock* wallClock_ = nullptr;
  std::unique_ptr<GameApp> game_;
  std::optional<bool> adFrontMarketing_;
  std::chrono::milliseconds replyHold_;
};

}  // namespace nembrix::testing
