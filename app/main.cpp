// nembrix: the game. A window when a display is there; --headless runs the
// same loop with no window, as fast as it can, 1/60 s of game time a frame.
// Its frames wait for the web's replies: game time runs far ahead of real
// time there, and a run must play alike however slowly a reply comes.

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "app/app_identity.h"
#include "app/assets_location.h"
#include "app/game_app.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer_2d.h"
#include "engine/util/paths.h"
#include "engine/web/web_requests.h"

// The process environment as POSIX provides it: an array of "NAME=value" strings ended by a null
// pointer.
extern char** environ;

namespace {
// A signal handler may portably write little more than this type. The frame loop polls it between
// frames, so an interrupt lets the current frame finish and still goes through the normal
// shutdown.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Why no file can be made in the data directory, or empty: a run that
// cannot save would lose the whole session, so it does not start.
std::string DataDirProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  // A directory that already exists is no error here, even one that cannot be written to; that is
  // why a probe file follows.
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  // The process id keeps two copies starting at the same time from removing each other's probe.
  const std::filesystem::path probe = dir / (".write-check-" + std::to_string(getpid()));
  // The stream is a temporary, so the file is closed at the end of this statement, before it is
  // removed.
  const bool written = static_cast<bool>(std::ofstream(probe) << "ok");
  std::filesystem::remove(probe, ec);
  return written ? std::string() : "no file can be created in it";
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Nembrix: a screw-and-plate puzzle game"};
  bool headless = false;
  std::int64_t frames = 0;
  std::string dataDir;
  std::string screenshot;
  std::string inputFile;
  std::uint64_t seed = 1;
  cli.add_flag("--headless", headless, "Run without a window, stepping 1/60 s a frame as fast as possible; a frame waits for the replies "
               "to requests in flight (up to 5 s each)");
  cli.add_option("--frames", frames, "Exit after this many frames (and those the script's clicks waited)")->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", dataDir, "Directory for saved data (default: the XDG data directory)");
  cli.add_option("--seed", seed, "Seed of the game's random choices");
  cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG to this file");
  cli.add_option("--input", inputFile, "Play scripted input: one JSON object a line, e.g. {\"frame\": 10, \"tap\": {\"world\": [0.5, -1.2]}} or {\"frame\": 12, \"click\": \"Canvas/Popup/Ok\"}");
  std::string settingsFile;
  std::vector<std::string> overrides;
  cli.add_option("--settings", settingsFile, "Settings file (JSON object or key=value lines)")->check(CLI::ExistingFile);
  cli.add_option("--set", overrides, "Override one setting: --set key=value (repeatable; the keys are listed in README.md, e.g. "
                 "clock.start=2026-06-01T10:00:00Z starts the date there and moves it with the game's frames)");
  CLI11_PARSE(cli, argc, argv);

  engine::InputScript script;
  if (!inputFile.empty() && std::filesystem::is_directory(inputFile)) {
    std::fprintf(stderr, "nembrix: --input %s is a directory; give it a script file\n", inputFile.c_str());
    return 2;
  }
  if (!inputFile.empty()) {
    engine::InputScriptError error;
    if (!engine::LoadInputScript(inputFile, script, error)) {
      if (error.line > 0) std::fprintf(stderr, "nembrix: %s:%d: %s\n", inputFile.c_str(), error.line, error.message.c_str());
      else std::fprintf(stderr, "nembrix: %s: %s\n", inputFile.c_str(), error.message.c_str());
      return 2;
    }
  }

  if (headless) {
    // No display and no sound device are needed; keep SDL from looking for them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  nembrix::GameAppOptions options;
  options.headless = headless;
  options.dataDir = dataDir.empty() ? engine::DefaultDataDirectory(nembrix::kAppName) : std::filesystem::path(dataDir);
  if (const std::string problem = DataDirProblem(options.dataDir); !problem.empty()) {
    std::fprintf(stderr, "nembrix: the data directory %s cannot be written (%s); choose another with --data-dir\n",
                 options.dataDir.c_str(), problem.c_str());
    return 2;
  }
  options.seed = seed;
  options.render = !headless ? nembrix::RenderTarget::kWindow
                   : screenshot.empty() ? nembrix::RenderTarget::kNone
                                        : nembrix::RenderTarget::kOffscreen;
  options.inputScript = std::move(script);
  options.audio = true;
  options.startGame = true;

  options.settings.file = settingsFile;
  options.settings.overrides = overrides;
  for (char** e = environ; *e; ++e) options.settings.environment.emplace_back(*e);

  std::unique_ptr<nembrix::GameApp> game;
  try {
    game = std::make_unique<nembrix::GameApp>(std::move(options));
  } catch (const nembrix::MissingAssetsError& e) {
    std::fprintf(stderr, "nembrix: %s\n", e.what());
    return 2;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "nembrix: %s\nRun with --headless to play without a window.\n", e.what());
    return 2;
  }
  engine::App& app = game->app();

  using Clock = std::chrono::steady_clock;
  const auto frameBudget = std::chrono::microseconds(16667);
  auto* web = game->context().GetSubsystem<engine::WebRequests>();
  // A script's clicks that waited for their elements push the last frame back as long.
  const auto* player = game->context().GetSubsystem<engine::ScriptedInput>();
  const auto lastFrame = [&] { return frames + (player ? player->waitedFrames() : 0); };
  for (std::int64_t n = 0; !app.quitRequested() && !g_stop && (frames <= 0 || n < lastFrame()); ++n) {
    const auto start = Clock::now();
    if (headless) web->AwaitReplies(engine::kReplyHold);
    app.Frame();
    if (!headless) std::this_thread::sleep_until(start + frameBudget);
  }

  int status = 0;
  if (!screenshot.empty()) {
    std::string error;
    if (!game->context().GetSubsystem<engine::Renderer2D>()->SaveScreenshot(screenshot, &error)) {
      std::fprintf(stderr, "nembrix: cannot write the screenshot %s: %s\n", screenshot.c_str(), error.c_str());
      status = 1;
    }
  }
  app.Quit();
  return status;
}
