// nembrix: the game. A window when a display is there; --headless runs the
// same loop with no window, as fast as it can, 1/60 s of game time a frame.

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <thread>

#include "app/game_app.h"
#include "engine/util/paths.h"

extern char** environ;

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Nembrix: a screw-and-plate puzzle game"};
  bool headless = false;
  std::int64_t frames = 0;
  std::string dataDir;
  std::uint64_t seed = 1;
  cli.add_flag("--headless", headless, "Run without a window, stepping 1/60 s a frame as fast as possible");
  cli.add_option("--frames", frames, "Exit after this many frames")->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", dataDir, "Directory for saved data (default: the XDG data directory)");
  cli.add_option("--seed", seed, "Seed of the game's random choices");
  std::string settingsFile;
  std::vector<std::string> overrides;
  cli.add_option("--settings", settingsFile, "Settings file (JSON object or key=value lines)")->check(CLI::ExistingFile);
  cli.add_option("--set", overrides, "Override one setting: --set key=value (repeatable)");
  CLI11_PARSE(cli, argc, argv);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  nembrix::GameAppOptions options;
  options.headless = headless;
  options.dataDir = dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(dataDir);
  options.seed = seed;
  options.settings.file = settingsFile;
  options.settings.overrides = overrides;
  for (char** e = environ; *e; ++e) options.settings.environment.emplace_back(*e);
  nembrix::GameApp game(std::move(options));
  engine::App& app = game.app();

  using Clock = std::chrono::steady_clock;
  const auto frameBudget = std::chrono::microseconds(16667);
  for (std::int64_t n = 0; !app.quitRequested() && !g_stop && (frames <= 0 || n < frames); ++n) {
    const auto start = Clock::now();
    app.Frame();
    if (!headless) std::this_thread::sleep_until(start + frameBudget);
  }
  app.Quit();
  return 0;
}
