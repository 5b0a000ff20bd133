// Runs the built nembrix program as a user would.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

RunResult RunNembrix(const TempDir& dir, const std::string& arguments, const std::string& environment = "") {
  const auto outputPath = dir.path() / "output.txt";
  const std::string command = environment + " '" + NEMBRIX_BINARY + "' --data-dir '" +
                              (dir.path() / "data").string() + "' " + arguments + " > '" + outputPath.string() +
                              "' 2>&1";
  RunResult result;
  const int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outputPath);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

// The input script's clicks that found no button. A marketing build shows no ads, so there a click
// on an ad's Close finds nothing by design and is left out.
std::vector<std::string> DroppedClicks(const std::string& output) {
  std::vector<std::string> dropped;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.find("the click was dropped") != std::string::npos &&
        !(game::GameConfig::isMkt && line.find("'AdPlaceholder/") != std::string::npos))
      dropped.push_back(line);
  return dropped;
}

// What a marketing build's Home puts in the purse at the first visit of a run.
constexpr std::int32_t kMarketingPurse = 500000;

TEST(NembrixProgram, HeadlessRunWritesAScreenshotOfThePortraitScreen) {
  TempDir dir;
  const auto png = dir.path() / "out.png";
  const RunResult run = RunNembrix(dir, "--headless --frames 30 --screenshot '" + png.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string error;
  const auto image = engine::Image::LoadPng(png, &error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_EQ(image->width(), 360);
  EXPECT_EQ(image->height(), 640);
  std::set<std::uint32_t> colours;
  for (const engine::Rgba8 p : image->pixels()) colours.insert(p.r << 16 | p.g << 8 | p.b);
  EXPECT_GE(colours.size(), 3u) << "the frame should show the backboard and the title on the background";
}

TEST(NembrixProgram, TheFirstLaunchOpensOnTheFirstLevelsBoardOnceTheLoadingBarHasFilled) {
  TempDir dir;
  const auto png = dir.path() / "board.png";
  const RunResult run = RunNembrix(dir, "--headless --frames 300 --screenshot '" + png.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto image = engine::Image::LoadPng(png);
  ASSERT_TRUE(image.has_value());
  int wood = 0, steel = 0;
  for (const engine::Rgba8 p : image->pixels()) {
    wood += p.r > 150 && p.r > p.g + 30 && p.g > p.b + 30;
    steel += p.r > 170 && std::abs(p.r - p.b) < 20 && std::abs(p.g - p.b) < 20;
  }
  EXPECT_GT(wood, 3000) << "a wooden plate";
  EXPECT_GT(steel, 200) << "screw heads";
}

// Offline, with no host set, a start that plays the first level through to its win is a normal
// run: nothing in it is an error or a warning, and no line comes once a hole or a tap.
TEST(NembrixProgram, ANormalOfflineStartAndPlayPrintsNoErrorOrWarning) {
  TempDir dir;
  const std::string solution = std::string(NEMBRIX_SOURCE_DIR) + "/tests/fixtures/solutions/level_0.jsonl";
  const RunResult run = RunNembrix(dir, "--headless --frames 1200 --input '" + solution + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::istringstream lines(run.output);
  std::map<std::string, int> seen;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    ++seen[line];
  }
  for (const auto& [line, times] : seen) EXPECT_EQ(times, 1) << "repeated: " << line;
}

TEST(NembrixProgram, AnUnwritableScreenshotPathFailsTheRun) {
  TempDir dir;
  const RunResult run = RunNembrix(dir, "--headless --frames 1 --screenshot '" + (dir.path() / "no/such/dir/x.png").string() + "'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
}

TEST(NembrixProgram, WithoutADisplayAWindowRunStopsWithAClearMessage) {
  TempDir dir;
  const RunResult run = RunNembrix(dir, "--frames 3", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(NembrixProgram, WithoutASoundDeviceItRunsSilent) {
  TempDir dir;
  const RunResult run = RunNembrix(dir, "--headless --frames 3", "SDL_AUDIODRIVER=no-such-driver");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("running silent"), std::string::npos) << run.output;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(NembrixProgram, ABadInputLineIsReportedWithItsNumberAndFailsTheRun) {
  TempDir dir;
  const auto script = dir.path() / "taps.jsonl";
  WriteFile(script, "{\"frame\": 1, \"tap\": {\"world\": [0, 0]}}\n\n{\"frame\": 2, \"tap\": {\"world\": [0]}}\n");
  const RunResult run = RunNembrix(dir, "--headless --frames 5 --input '" + script.string() + "'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("taps.jsonl:3:"), std::string::npos) << run.output;
}

TEST(NembrixProgram, AGoodInputScriptPlaysThrough) {
  TempDir dir;
  const auto script = dir.path() / "taps.jsonl";
  WriteFile(script, "{\"frame\": 1, \"tap\": {\"world\": [0.5, -1.2]}}\n{\"frame\": 3, \"tap\": {\"screen\": [180, 320]}}\n");
  const RunResult run = RunNembrix(dir, "--headless --frames 5 --input '" + script.string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(NembrixProgram, BadCommandLinesAreRefusedWithAClearMessageAndExit2) {
  struct Case {
    const char* name;
    void (*prepare)(const TempDir&);
    const char* arguments;  // after --headless --frames 5; "@" stands for the temporary directory
    const char* message;
  };
  const Case cases[] = {
      {"a directory as the input script", [](const TempDir& d) { std::filesystem::create_directories(d.path() / "taps"); },
       "--input '@/taps'", "is a directory"},
      // The run's data directory is a plain file, so nothing can be saved under it.
      {"a data dir that cannot be written", [](const TempDir& d) { WriteFile(d.path() / "data", "not a directory"); },
       "", "cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    std::string arguments = c.arguments;
    if (const auto at = arguments.find('@'); at != std::string::npos) arguments.replace(at, 1, dir.path().string());
    const RunResult run = RunNembrix(dir, "--headless --frames 5 " + arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// The save record a run left in its data directory.
game::SaveData StoredRecord(const TempDir& dir) {
  TestAppOptions options;
  options.dataDir = dir.path() / "data";
  TestApp stored(std::move(options));
  game::SaveData record;
  EXPECT_TRUE(engine::ReadRecordJson(
      stored.ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), record));
  return record;
}

// A fresh install under a set start date records that date as its install day, in the zone given, on any
// machine and whatever its own clock says; a date that does not read leaves the device's clock, with a warning.
TEST(NembrixProgram, ASetStartDateIsTheDateTheGameSees) {
  struct Case {
    const char* start;
    const char* joinDate;  // month/year the record says the player joined; null: the device's
    engine::DateTime localDay;
    bool warned;
  };
  const Case cases[] = {
      {"2031-07-04T10:00:00+02:00", "07/2031", engine::DateTime::FromCivil(2031, 7, 4), false},
      // Still the last day of 2031 in its zone, though 2032 already in UTC.
      {"2031-12-31T23:30:00-02:00", "12/2031", engine::DateTime::FromCivil(2031, 12, 31), false},
      {"next tuesday", nullptr, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TempDir dir;
    const RunResult run = RunNembrix(dir, std::string("--headless --frames 300 --set 'clock.start=") + c.start + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is not a date-time with a zone") != std::string::npos, c.warned) << run.output;
    const game::SaveData record = StoredRecord(dir);
    if (!c.joinDate) continue;
    EXPECT_EQ(record.userJoinDate, c.joinDate);
    EXPECT_EQ(record.timeInstall, game::GameConst::DaysSinceOriginal(c.localDay));
  }
}

TEST(NembrixProgram, AScriptedSessionPastTheFirstLaunchPlaysTheFirstLevelFromHomeAndEndsBackHome) {
  TempDir dir;
  ASSERT_EQ(RunNembrix(dir, "--headless --frames 300").exitCode, 0) << "the first launch, straight onto the board";
  const std::filesystem::path session =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions/home_play_first_level.jsonl";
  const auto png = dir.path() / "home.png";
  const RunResult run =
      RunNembrix(dir, "--headless --frames 1400 --input '" + session.string() + "' --screenshot '" + png.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(DroppedClicks(run.output), std::vector<std::string>{}) << "Play was on screen: " << run.output;

  const game::SaveData record = StoredRecord(dir);
  EXPECT_EQ(record.level, 1) << "the first level was won";

  const auto image = engine::Image::LoadPng(png);
  ASSERT_TRUE(image.has_value());
  // The Play button's green, at the centre of its left end.
  const engine::Rgba8 button = image->pixels()[static_cast<std::size_t>(470 * image->width() + 100)];
  EXPECT_NEAR(button.r, 0x4C, 24);
  EXPECT_NEAR(button.g, 0xB9, 24);
  EXPECT_NEAR(button.b, 0x44, 24);
}

TEST(NembrixProgram, APlayerRegistersATypedNameAndPicksAFrameFromHomesProfileBadge) {
  TempDir dir;
  const std::filesystem::path session =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions/profile_from_home_badge.jsonl";
  const RunResult run = RunNembrix(dir, "--headless --frames 1850 --input '" + session.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(DroppedClicks(run.output), std::vector<std::string>{}) << run.output;
  const game::SaveData record = StoredRecord(dir);
  EXPECT_EQ(record.userName, "Nemo9") << "typed, filtered to letters and digits, one backspace and a 9";
  EXPECT_TRUE(record.isRegisted);
  EXPECT_EQ(record.userFrame, 2) << "the third frame card, saved from the editor";
}

TEST(NembrixProgram, AFreshInstallShowsTheFirstLevelTutorialRingOnAFreeHoleWhileTheScrewIsLifted) {
  TempDir dir;
  const std::filesystem::path session =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions/first_level_tutorial.jsonl";
  const auto png = dir.path() / "tutorial.png";
  const RunResult run =
      RunNembrix(dir, "--headless --frames 360 --input '" + session.string() + "' --screenshot '" + png.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto image = engine::Image::LoadPng(png);
  ASSERT_TRUE(image.has_value());
  // The ring's gold around the first free hole, at the top left of the board.
  int gold = 0;
  for (int y = 90; y < 146; ++y)
    for (int x = 55; x < 111; ++x) {
      const engine::Rgba8 p = image->pixels()[static_cast<std::size_t>(y * image->width() + x)];
      if (std::abs(p.r - 0xF2) < 24 && std::abs(p.g - 0xC2) < 24 && std::abs(p.b - 0x30) < 40) ++gold;
    }
  EXPECT_GT(gold, 40) << "the ring marks where the lifted screw goes";
}

// Whole first levels from a fresh data directory, which opens straight onto the board; each ends on Home.
struct FirstLevelSession {
  const char* file;
  int frames;
  std::int32_t level;  // saved after the run
  std::int32_t gold;
  std::int32_t life;
  int levelFails;  // "level_fail" events sent
  // The last frame is drawn and must be Home (Play's green); drawing is the cost of a run, so a long
  // session is checked by its record and analytics alone.
  bool lookAtEnd;
  // Remote configuration a loopback peer serves the run; none: the local defaults.
  const char* remoteValues = nullptr;
};

// Interstitials from the first level's win on, every rule of their capping open. The spacing since the last
// one counts wall-clock seconds, which a headless run does not hold still: -1 lets any spacing pass.
constexpr const char* kInterstitialsFromTheFirstWin =
    R"({"level_show_inter":1,"ads_inter_config":{"adsConfig":[{"active":true,"loseActive":true,"levelLose":0,)"
    R"("timeLose":0,"counterLose":3,"winActive":true,"levelWin":0,"timeWin":-1,"startTime":0,"timeReward":0}]}})";

// Settings that point remote configuration at `peer`, serving `values`. The start-up waits for them, and a
// headless run's frames wait for the reply, so the script's frames land alike however late it comes.
std::string RemoteConfigArguments(StartUpPeer& peer, const char* values) {
  peer.remoteValues = values;
  return " --set remote_config.url=" + peer.peer.url("/config") + " --set remote_config.timeout=60";
}

class FirstLevelSessions : public ::testing::TestWithParam<FirstLevelSession> {};

TEST_P(FirstLevelSessions, EndBackHomeWithTheLevelsOutcomeSaved) {
  const FirstLevelSession& c = GetParam();
  TempDir dir;
  const std::filesystem::path session = std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions" / c.file;
  const auto png = dir.path() / "end.png";
  const std::string draw = c.lookAtEnd ? " --screenshot '" + png.string() + "'" : "";
  StartUpPeer peer;
  const std::string remote = c.remoteValues ? RemoteConfigArguments(peer, c.remoteValues) : "";
  const RunResult run = RunNembrix(
      dir, "--headless --frames " + std::to_string(c.frames) + " --input '" + session.string() + "'" + draw + remote);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(DroppedClicks(run.output), std::vector<std::string>{}) << "every click found its button: " << run.output;

  const game::SaveData record = StoredRecord(dir);
  EXPECT_EQ(record.level, c.level);
  // A marketing build's Home fills the purse over what the level paid.
  EXPECT_EQ(record.gold, game::GameConfig::isMkt ? kMarketingPurse : c.gold);
  EXPECT_EQ(record.life, c.life);
  std::ifstream events(dir.path() / "data" / "analytics.jsonl");
  int fails = 0;
  for (std::string line; std::getline(events, line);) fails += line.find("\"event\":\"level_fail\"") != std::string::npos;
  EXPECT_EQ(fails, c.levelFails);
  if (!c.lookAtEnd) return;
  const auto image = engine::Image::LoadPng(png);
  ASSERT_TRUE(image.has_value());
  const engine::Rgba8 button = image->pixels()[static_cast<std::size_t>(470 * image->width() + 100)];
  EXPECT_NEAR(button.r, 0x4C, 24);
  EXPECT_NEAR(button.g, 0xB9, 24);
  EXPECT_NEAR(button.b, 0x44, 24);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, FirstLevelSessions,
    ::testing::Values(
        // The first level's solution, the win popup's Continue: the level saved, its 15 gold paid once.
        FirstLevelSession{"first_level_won.jsonl", 1500, 1, 1015, 5, 0, true},
        // The clock runs out; the lose popup's close warns of the life, the second press takes it.
        FirstLevelSession{"first_level_timed_out.jsonl", 11450, 0, 1000, 4, 1, false},
        // The same win with ads filled and interstitials from the first win on: the ad's Close, then Continue.
        FirstLevelSession{"first_level_won_with_interstitial.jsonl", 1600, 1, 1015, 5, 0, true,
                          kInterstitialsFromTheFirstWin}),
    [](const auto& info) { return std::string(info.param.file).substr(0, std::string(info.param.file).find('.')); });

// Pixel (x, y) of a 360 x 640 screenshot.
engine::Rgba8 PixelAt(const engine::Image& image, int x, int y) {
  return image.pixels()[static_cast<std::size_t>(y * image.width() + x)];
}

// The analytics events of a run, by name, in the order sent.
std::vector<std::string> EventsSent(const TempDir& dir) {
  std::ifstream events(dir.path() / "data" / "analytics.jsonl");
  std::vector<std::string> names;
  const std::string key = "\"event\":\"";
  for (std::string line; std::getline(events, line);)
    if (const auto at = line.find(key); at != std::string::npos)
      names.push_back(line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size()));
  return names;
}

std::ptrdiff_t PositionOf(const std::vector<std::string>& names, const std::string& name) {
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : at - names.begin();
}

// The Sessions row of the same script plays on through the ad's Close and the win popup's Continue.
TEST(NembrixProgram, WithAdsFilledTheFirstWinPastTheInterstitialLevelShowsTheAdBeforeTheWinPopup) {
  if (game::GameConfig::isMkt) GTEST_SKIP() << "a marketing build shows no ads";
  StartUpPeer peer;
  peer.configDelay = std::chrono::milliseconds(300);  // later than the whole loading bar takes headless
  const std::filesystem::path session =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions/first_level_won_with_interstitial.jsonl";
  const std::string arguments = "--headless --set ads.fill=1 --input '" + session.string() + "'" +
                                RemoteConfigArguments(peer, kInterstitialsFromTheFirstWin);

  // Stopped while the ad is up, before the script closes it.
  TempDir dir;
  const auto png = dir.path() / "interstitial.png";
  const RunResult run = RunNembrix(dir, arguments + " --frames 1150 --screenshot '" + png.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> sent = EventsSent(dir);
  EXPECT_GE(PositionOf(sent, "ads_inter_show"), 0) << "the interstitial was displayed";
  EXPECT_EQ(PositionOf(sent, "coins_earn"), -1) << "the win popup has not paid yet";
  const auto image = engine::Image::LoadPng(png);
  ASSERT_TRUE(image.has_value());
  // The placeholder's dark cover over the whole screen, banner strip included, and its green Close.
  for (const auto& [x, y] : {std::pair{20, 150}, std::pair{180, 620}}) {
    const engine::Rgba8 cover = PixelAt(*image, x, y);
    EXPECT_LT(cover.r + cover.g + cover.b, 3 * 0x30) << x << "," << y;
  }
  const engine::Rgba8 close = PixelAt(*image, 120, 380);
  EXPECT_NEAR(close.r, 0x4F, 24);
  EXPECT_NEAR(close.g, 0x9D, 24);
  EXPECT_NEAR(close.b, 0x5B, 24);
}

TEST(NembrixProgram, AFreshInstallWinsTheFirstLevelSeesThePathAdvanceAndStartsTheSecondFromTheStartScreen) {
  StartUpPeer time;
  const std::filesystem::path session =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions/two_levels.jsonl";
  const std::string arguments = "--headless --set time.page_url=" + time.peer.url("/page") + " --input '" +
                                session.string() + "' --screenshot ";

  TempDir homeDir;
  const auto home = homeDir.path() / "home.png";
  const RunResult atHome = RunNembrix(homeDir, arguments + "'" + home.string() + "' --frames 1290");
  ASSERT_EQ(atHome.exitCode, 0) << atHome.output;
  const auto path = engine::Image::LoadPng(home);
  ASSERT_TRUE(path.has_value());
  // Three nodes below the top bar sits the current node: level 2, in the current node's gold.
  const engine::Rgba8 current = PixelAt(*path, 150, 370);
  EXPECT_NEAR(current.r, 0xF2, 24);
  EXPECT_NEAR(current.g, 0xC2, 24);
  EXPECT_NEAR(current.b, 0x30, 24);

  TempDir dir;
  const auto level = dir.path() / "level.png";
  const RunResult run = RunNembrix(dir, arguments + "'" + level.string() + "' --frames 1600");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(DroppedClicks(run.output), std::vector<std::string>{}) << "Play and Start were on screen";
  const game::SaveData record = StoredRecord(dir);
  EXPECT_EQ(record.level, 1) << "the first level was won";
  EXPECT_EQ(record.countReplayThisLevel, 1) << "the second level was started from the start screen";
  const auto board = engine::Image::LoadPng(level);
  ASSERT_TRUE(board.has_value());
  const engine::Rgba8 notPlay = PixelAt(*board, 100, 470);
  EXPECT_FALSE(std::abs(notPlay.g - 0xB9) < 24 && std::abs(notPlay.r - 0x4C) < 24) << "the board, not Home's Play";
}

// The session's day, a Tuesday: the dated popups (treasures, offers, events) it answers are that day's.
constexpr const char* kSessionStart = "2026-12-29T10:00:00Z";
constexpr std::int64_t kSessionStartMillis = 1798538400000;
constexpr const char* kSessionHttpDate = "Tue, 29 Dec 2026 10:00:00 GMT";
constexpr int kSessionFrames = 23000;

std::string PathOf(const engine::Transform& t) {
  std::string path(t.gameObject().name());
  for (const engine::Transform* up = t.parent(); up; up = up->parent())
    path = std::string(up->gameObject().name()) + "/" + path;
  return path;
}

// The buttons Home shows that open something: everything its side columns show, and every other button
// on the screen but Play, the current tab and the level path's nodes.
void CollectFeatureButtons(const engine::Transform& t, std::set<std::string>& out) {
  const engine::GameObject& object = t.gameObject();
  if (!object.activeInHierarchy() || object.name() == "Path" || object.name() == "Play") return;
  const std::string path = PathOf(t);
  if (path == "Canvas/Home/MenuBar/Home") return;
  const std::string parent = t.parent() ? std::string(t.parent()->gameObject().name()) : "";
  if (parent == "LeftColumn" || parent == "RightColumn") {
    out.insert(path);
    return;
  }
  if (object.GetComponent<engine::Button>()) out.insert(path);
  for (const engine::Transform* child : t.children()) CollectFeatureButtons(*child, out);
}

// What Home shows a launch on the session's saved record at its last instant, once internet time is known.
std::set<std::string> HomeFeatureButtonsAfter(const TempDir& dir, StartUpPeer& peer) {
  TestAppOptions options;
  options.dataDir = dir.path() / "data";
  options.startGame = true;
  options.settings = peer.Settings();
  options.wallClockMillis = kSessionStartMillis + kSessionFrames * 1000 / 60;
  TestApp app(std::move(options));
  std::set<std::string> shown;
  const bool home = StepUntil(app, [&app] {
    engine::SceneManager& scenes = app.ctx().scenes();
    return scenes.NameOf(scenes.activeScene()) == "Home" && game::GameManager::instance->InternetTimeKnown();
  });
  EXPECT_TRUE(home) << "the launch reached Home with internet time";
  if (!home) return shown;
  app.advance(2);
  if (const engine::GameObject* screen = app.ctx().Find("Canvas/Home")) CollectFeatureButtons(screen->transform(), shown);
  return shown;
}

// A new player's first session, end to end: from a fresh install on a set date, internet time from a peer
// telling that date, the first ten levels are won with each popup they bring answered, and then every button
// Home shows is opened and its popup closed back to Home. Headless and undrawn (drawing would cost minutes),
// so it is checked by the log, the record, the analytics and what Home shows a launch on that record.
TEST(NembrixProgram, AFreshInstallWinsTenLevelsThenOpensAndClosesEveryButtonHomeShows) {
  // The session answers the ordinary first session's popups: its ads, and no marketing purse.
  if (game::GameConfig::isMkt) GTEST_SKIP() << "a marketing build shows no ads and gives a purse";
  StartUpPeer time;
  time.date = kSessionHttpDate;
  const std::filesystem::path session =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests/fixtures/sessions/first_ten_levels.jsonl";
  TempDir dir;
  const RunResult run = RunNembrix(dir, "--headless --frames " + std::to_string(kSessionFrames) + " --set clock.start=" +
                                            kSessionStart + " --set time.page_url=" + time.peer.url("/page") +
                                            " --input '" + session.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Clicks by path are checked by the player: each found its element and that element took the press.
  for (const char* fault : {"the click was dropped", "took no press", "the tap was dropped", "not in this build"})
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << ":\n" << run.output;

  const game::SaveData record = StoredRecord(dir);
  EXPECT_EQ(record.level, 10) << "ten levels won";
  const std::vector<std::string> sent = EventsSent(dir);
  std::string lastScene;
  for (const std::string& name : sent)
    if (name.starts_with("scene_")) lastScene = name;
  EXPECT_EQ(lastScene, "scene_home") << "the session ends on Home";

  std::set<std::string> clicked;
  std::ifstream script(session);
  for (std::string line; std::getline(script, line);) {
    const auto at = line.find("\"click\": \"Canvas/Home/");
    if (at != std::string::npos) clicked.insert(line.substr(at + 10, line.find('"', at + 10) - at - 10));
  }
  const std::set<std::string> shown = HomeFeatureButtonsAfter(dir, time);
  EXPECT_GE(shown.size(), 15u) << "Home's side columns, menu bar, counters and badge were read";
  for (const std::string& button : shown)
    EXPECT_TRUE(clicked.contains(button)) << button << " is shown on Home but the session never opens it";
}

}  // namespace
}  // namespace nembrix::testing
