// nembrix-tools: the developer tools, a subcommand a tool. Every tool writes
// only inside the folder it is given; bad input ends it with a message and
// exit status 2.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/assets_location.h"
#include "app/level_screenshots.h"
#include "app/remote_config_dump.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/compact_profile.h"
#include "game/core/save_data.h"
#include "game/tools/compress_json_string.h"
#include "game/tools/level_zip_converter.h"
#include "game/tools/separate_group.h"
#include "game/tools/tool_folder.h"

namespace {

constexpr int kBadInput = 2;

// Returns the status as well as printing, so a caller can refuse and leave in one statement.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "nembrix-tools: %s\n", message.c_str());
  return kBadInput;
}

// The log is the tools' report: every line to standard output.
void LogToStdout() {
  engine::log::SetSink([](engine::log::Level, std::string_view line) {
    // Written by length because a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
}

// Turns the exception into an empty result with a message, the same shape as ToolFolder::Open, so
// the tools handle both alike. No directory is given outright, which leaves the environment
// variable and the installed layout.
std::optional<std::filesystem::path> ShippedAssets(std::string& error) {
  try {
    return nembrix::FindAssetsRoot(nembrix::ProgramAssetsLookup({}));
  } catch (const nembrix::MissingAssetsError& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<std::string> ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. Binary mode and
  // stream-buffer iterators bring in each byte unchanged, white space included.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set and gives nullopt; an empty file gives an
  // empty string instead, which is not an error here.
  if (!in.good() && !in.eof()) return std::nullopt;
  return text;
}

struct PoolOrderOptions {
  // Optional so that --seed 0 is a real seed, distinct from no seed given; findLevel is optional
  // for the same reason.
  std::optional<std::uint64_t> seed;
  std::string out;
  bool checkOutput = false;
  bool checkDoc = false;
  bool checkTypingDoc = false;
  std::int32_t filler = 0;
  // Either empty or two ids, as the option takes its values in pairs.
  std::vector<std::int32_t> swap;
  std::optional<std::int32_t> findLevel;
  std::string pool;
};

// The generated order as the file the pool is built from.
struct PoolOrderFile : engine::Record {
  std::vector<game::LevelIdModel> allLevelIds;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("allLevelIds", allLevelIds); }
};

// Runs the generator and then the reports and edits that were asked for, in a fixed order whatever
// the order of the flags. --check-output therefore logs before the filler is copied in front,
// --check-doc after the filler but before the swap, and the file is written last, with both edits
// in it.
int RunPoolOrder(const PoolOrderOptions& o) {
  std::optional<game::ToolFolder> folder;
  std::string error;
  // Opened before any work, so a bad folder is refused at once; without --out the folder stays
  // empty and nothing is written.
  if (!o.out.empty() && !(folder = game::ToolFolder::Open(o.out, error))) return Refuse(error);
  game::SeparateGroup generator(o.seed ? *o.seed : std::random_device{}());
  if (o.findLevel) {
    const std::optional<std::string> text = ReadText(o.pool);
    if (!text) return Refuse(o.pool + ": cannot be read");
    // The pool file is read straight into the generator's dataFile, beside the id to look for; the
    // search itself runs after the order has been made.
    if (!engine::ReadRecordJson(*text, generator.dataFile)) return Refuse(o.pool + ": not a level-id pool");
    generator.levelCheck = *o.findLevel;
  }
  // The one generator step that runs each time; the rest depend on the options.
  generator.CheckGroup();
  if (o.checkOutput) generator.CheckOutput();
  if (o.filler > 0) {
    generator.fillerLevel = o.filler;
    generator.CheckFiller();
  }
  if (o.checkDoc) generator.CheckDoc();
  if (o.checkTypingDoc) generator.CheckTypingDoc();
  if (o.findLevel) generator.FindLevelCheckIndex();
  if (o.swap.size() == 2) {
    generator.swapLevel1 = o.swap[0];
    generator.swapLevel2 = o.swap[1];
    generator.SwapLevel();
  }
  if (folder) {
    PoolOrderFile file;
    file.allLevelIds = generator.allLevelIds;
    if (!folder->WriteFile("allLevelIds.json", engine::WriteRecordJson(file) + "\n", error)) return Refuse(error);
  }
  // Status 1 tells an empty order apart from the 2 of refused input.
  return generator.allLevelIds.empty() ? 1 : 0;
}

// Converts what it can and reports both outcomes: names written go to standard output, refused
// ones with their reason to standard error. One refused file makes the status 2 even when others
// were written.
int RunLevelZip(const std::string& action, const std::string& project) {
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(project, error);
  if (!folder) return Refuse(error);
  const game::LevelZipConverter converter(std::move(*folder));
  // The parser admits only pack and unpack, so anything other than pack means unpack here.
  const game::ConversionReport report = action == "pack" ? converter.PackAll() : converter.UnpackAll();
  for (const std::string& name : report.written) std::printf("%s\n", name.c_str());
  for (const auto& [name, why] : report.refused) std::fprintf(stderr, "nembrix-tools: %s: %s; skipped\n", name.c_str(), why.c_str());
  return report.refused.empty() ? 0 : kBadInput;
}

// Settles the folder and the assets first, because the dump starts a whole game and waits on a
// server.
int RunRemoteConfigDump(const std::string& url, const std::string& out) {
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(out, error);
  if (!folder) return Refuse(error);
  const std::optional<std::filesystem::path> assets = ShippedAssets(error);
  if (!assets) return Refuse(error);
  if (!nembrix::DumpRemoteConfig(url, *assets, *folder, error)) return Refuse(error);
  return 0;
}

int RunSaveCompare(const std::string& saveFile) {
  const std::optional<std::string> text = ReadText(saveFile);
  if (!text) return Refuse(saveFile + ": cannot be read");
  game::SaveData data;
  if (!engine::ReadRecordJson(*text, data)) return Refuse(saveFile + ": not a save record");
  // The status does not depend on the outcome of the comparison: a record that could be read ends
  // in 0.
  game::CompressJsonString::ComPareData(data, {});
  return 0;
}

// Takes the run by value because it fills in the assets directory itself before handing it on.
int RunScreenshots(nembrix::LevelScreenshotRun run, const std::string& out) {
  // A series ignores the range, so only a range is checked. Both ends default to 1, so --from 5
  // without --to is refused.
  if (!run.series && run.to < run.from) return Refuse("--to is below --from");
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(out, error);
  if (!folder) return Refuse(error);
  const std::optional<std::filesystem::path> assets = ShippedAssets(error);
  if (!assets) return Refuse(error);
  run.assetDir = *assets;
  const int pictures = nembrix::TakeLevelScreenshots(run, *folder, error);
  // Only a negative count means failure; zero pictures is still a finished run.
  if (pictures < 0) return Refuse(error);
  std::printf("%d pictures in %s\n", pictures, (folder->root() / "Screenshots").c_str());
  return 0;
}

}  // namespace

// Declares the subcommands, parses once and hands the filled-in variables to a single tool. The
// options are bound to these local variables by reference, so each must be declared before its
// option and stay alive through the parse.
int main(int argc, char** argv) {
  CLI::App cli{"Nembrix developer tools"};
  // Exactly one subcommand has to be named; none or two is a parse error.
  cli.require_subcommand(1);

  PoolOrderOptions pool;
  CLI::App* poolOrder = cli.add_subcommand("pool-order", "Order the level assets 200-600 into the level-id pool's groups of five");
  poolOrder->add_option("--seed", pool.seed, "Seed of the shuffle (default: a new one each run)");
  poolOrder->add_option("--out", pool.out, "Folder for allLevelIds.json");
  poolOrder->add_flag("--check-output", pool.checkOutput, "Log how many harder levels precede each easy one");
  poolOrder->add_option("--filler", pool.filler, "Copy the last N entries in front of the order")->check(CLI::NonNegativeNumber);
  poolOrder->add_flag("--check-doc", pool.checkDoc, "Log the order group by group");
  poolOrder->add_flag("--check-typing-doc", pool.checkTypingDoc, "Check the built-in lists against their second typing");
  // Takes exactly two values, so --swap 5 alone fails in the parser and RunPoolOrder sees a pair
  // or nothing.
  poolOrder->add_option("--swap", pool.swap, "Exchange two level ids everywhere: --swap A B")->expected(2)->check(CLI::NonNegativeNumber);
  poolOrder->add_option("--find-level", pool.findLevel, "Log where this step-2 id sits in --pool");
  poolOrder->add_option("--pool", pool.pool, "A level-id pool file, for --find-level")->check(CLI::ExistingFile);

  std::string zipAction;
  std::string project;
  CLI::App* levelZip = cli.add_subcommand("level-zip", "Pack Level/ into LevelZip/, or unpack LevelZip/ into LevelUnZip/");
  // RunLevelZip relies on this check, as it compares the action with pack alone.
  levelZip->add_option("action", zipAction, "pack or unpack")->required()->check(CLI::IsMember({"pack", "unpack"}));
  levelZip->add_option("--project", project, "The folder holding Level, LevelZip and LevelUnZip")->required();

  nembrix::LevelScreenshotRun shots;
  std::string shotsOut;
  CLI::App* screenshots = cli.add_subcommand("screenshots", "Photograph both steps of a range of levels, headless");
  screenshots->add_option("--from", shots.from, "First level (1-based)")->check(CLI::PositiveNumber);
  screenshots->add_option("--to", shots.to, "Last level (1-based)")->check(CLI::PositiveNumber);
  screenshots->add_flag("--series", shots.series, "Photograph the built-in series instead of the range");
  // Zero is allowed and means one by one: from 1 to 10, a jump of 3 covers four levels and a jump
  // of 0 covers ten.
  screenshots->add_option("--jump", shots.jump, "Advance by this many levels")->check(CLI::NonNegativeNumber);
  screenshots->add_option("--seed", shots.seed, "Seed of the game's random choices");
  screenshots->add_option("--out", shotsOut, "Folder for the pictures (Screenshots/Step1, Screenshots/Step2)")->required();

  std::string configUrl;
  std::string configOut;
  CLI::App* configDump = cli.add_subcommand("remote-config-dump", "Write a served remote configuration as the local defaults text");
  configDump->add_option("--url", configUrl, "Where the configuration is served")->required();
  configDump->add_option("--out", configOut, "Folder for FirebaseRemoteConfigDefault.json (the resources folder)")->required();

  std::string saveFile;
  CLI::App* saveCompare = cli.add_subcommand("save-compare", "Compare the sizes of a save record's short forms before and after compression");
  saveCompare->add_option("--save", saveFile, "A save record (its stored JSON text)")->required()->check(CLI::ExistingFile);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help arrives as an exception derived from ParseError, so it is caught first and ends with
    // status 0.
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own code is dropped so that bad options give the same
    // status 2 as other refused input.
    cli.exit(e);
    return kBadInput;
  }
  // Checked after parsing because it concerns two options together. The reverse is accepted:
  // --pool without --find-level is simply not read.
  if (pool.findLevel && pool.pool.empty()) return Refuse("--find-level needs --pool");

  // Set before a tool runs, so that its log lines reach standard output while refusals stay on
  // standard error.
  LogToStdout();
  // A subcommand converts to true when it was named on the command line, and the parser has made
  // sure that one was.
  if (*poolOrder) return RunPoolOrder(pool);
  if (*levelZip) return RunLevelZip(zipAction, project);
  if (*screenshots) return RunScreenshots(shots, shotsOut);
  if (*configDump) return RunRemoteConfigDump(configUrl, configOut);
  if (*saveCompare) return RunSaveCompare(saveFile);
  return kBadInput;
}
