// What the analytics stand-in writes in a played level: every event name and
// its parameter list (names, order and types) against the catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/level/create_level_manager.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {
namespace {

// The source root is fixed when the tests are built, so the recorded solution below is found
// whatever directory the test is run from.
const std::filesystem::path kSource = NEMBRIX_SOURCE_DIR;

// "name:t" for a text, ":i" an integer, ":r" a real.
using Signature = std::vector<std::string>;

// The order inside each list matters, because signatures are compared element by element. The map
// is a function-local static, so every call returns the same object; the test relies on that when
// it compares an iterator from one call with end() from another.
const std::map<std::string, Signature>& Catalogue() {
  static const std::map<std::string, Signature> catalogue = {
      {"checkpoint_pre_level", {"status:t"}},
      {"level_start",
       {"level:t", "stage:t", "day:t", "remaining_booster:i", "isretry:t", "winstreakstage:i",
        "accumulate_winstreak:i", "timestampLevel:i", "levelversion:i", "timestampLevel2:i", "levelversion2:i",
        "connection_status:t"}},
      {"checkpoint_start", {"level:t", "stage:t", "winstreakstage:i", "accumulate_winstreak:i"}},
      {"level_stage", {"level:t", "stage:t", "status:t"}},
      {"level_complete",
       {"level:t", "stage:t", "remaining_booster:i", "isretry:t", "timestampLevel:i", "levelversion:i",
        "timestampLevel2:i", "levelversion2:i", "connection_status:t"}},
      {"checkpoint_end",
       {"level:t", "duration_stage_1:i", "duration_stage_2:i", "retry_stage_1:i", "retry_stage_2:i",
        "click_time_1:i", "click_time_2:i", "total_duration:i", "retry_level:i", "heart:i", "lose_s1:i",
        "lose_s2:i", "lose_by_time_s1:i", "lose_by_time_s2:i", "booster_spend:i", "sum_booster:i", "start_s1:i",
        "start_s2:i", "complete_s1:i", "complete_s2:i", "remaining_booster:i", "total_play_time:r",
        "total_duration_s1:r", "total_duration_s2:r", "timestampLevel:i", "levelversion:i", "winstreakstage:i",
        "accumulate_winstreak:i", "sumstart_s2:i", "sumcomplete_s2:i", "sumads:i", "level_ads:i",
        "timestampLevel2:i", "levelversion2:i"}},
      {"booster_spend",
       {"booster:t", "level:t", "stage:t", "place:t", "timestampLevel:i", "levelversion:i", "sum_booster:i"}},
      {"coins_spend",
       {"place:t", "value:i", "item_name:t", "level:t", "winstreakstage:i", "accumulate_winstreak:i"}},
      {"iapPurchased", {"pack_ID:t", "packName:t", "location:t", "level:t"}},
      {"iapPurchased_ingame", {"pack_ID:t", "packName:t", "level:t"}},
      {"iap_click", {"pack_ID:t", "place:t", "iap_status:t", "level:t", "steps:i"}},
      {"iapPurchased_confirmed",
       {"pack_ID:t", "packName:t", "location:t", "level:t", "place:t", "place2:t", "currentgold:t", "currentUndo:t",
        "currentKey:t", "currentHammer:t", "currentUnscrew:t", "countLoseLevel:t", "winstreakstage:i",
        "accumulate_winstreak:i", "timestampLevel:i", "levelversion:i", "is_from_balloon_rise:t",
        "balloon_rise_milestone:t", "steps:i"}},
      {"loading_data", {"level:t"}},
      {"loaded_data", {"level:t"}},
  };
  return catalogue;
}

// Builds the comparable form from the parsed values: {"level":"1","steps":3} becomes
// {"level:t","steps:i"}. The argument has to be ordered_json, since plain json sorts its keys and
// the sent order would be lost. What is neither text nor integer ends as ":r", so a real has to be
// written with a decimal point: 3.0 reads as a real, 3 as an integer.
Signature SignatureOf(const nlohmann::ordered_json& params) {
  Signature out;
  for (const auto& [name, value] : params.items())
    out.push_back(name + (value.is_string() ? ":t" : value.is_number_integer() ? ":i" : ":r"));
  return out;
}

TEST(EventCatalogue, APlayedLevelSendsEveryEventUnderItsNamesAndTypes) {
  TestAppOptions options;
  options.startGame = true;
  options.adFrontMarketing = false;  // the ordinary ad flow
  TestApp app(std::move(options));
  ASSERT_TRUE(StepUntil(app, game::CreateLevelManager::StepReady));
  game::SaveData& data = *game::DataManager::LiveData();
  ASSERT_EQ(data.level, 0);
  // This flag selects the 34-parameter form of checkpoint_end, the one listed in the catalogue.
  // With it off the summary is shorter and the comparison below would fail.
  ASSERT_TRUE(data.level1Sumads) << "a first launch straight into the first level: the long forms";

  engine::InputScript script;
  engine::InputScriptError error;
  ASSERT_TRUE(engine::LoadInputScript(kSource / "tests" / "fixtures" / "solutions" / "level_0.jsonl", script, error));
  auto* input = app.ctx().GetSubsystem<engine::Input>();
  // Recorded frame numbers count only as distances: starting ten before the first tap gives ten
  // steps of lead-in, wherever the recording itself began.
  std::int64_t frame = script.taps.front().frame - 10;
  for (const engine::ScriptedTap& tap : script.taps) {
    // The counter carries over from tap to tap, so the recorded gaps are replayed exactly. Taps at
    // frames 100 and 130 get 30 steps between them, and two taps on one frame get none.
    for (; frame < tap.frame; ++frame) app.step();
    ASSERT_TRUE(input->InjectTapWorld(tap.point));
  }
  // The saved level counts from zero, so winning the first level moves it from 0 to 1.
  ASSERT_TRUE(StepUntil(app, [&] { return data.level == 1; })) << "the level is won";

  // A booster and a purchase, as the level screen and the store send them.
  game::FirebaseManager& front = *game::FirebaseManager::Ins;
  front.booster_spend("hammer", "2", false);
  front.fb_iap_purchase("starter", "starter", false);
  front.fb_iap_purchase_ingame("starter", "starter");
  front.iap_click("starter", "success", "shop");
  front.fb_iap_purchase_confirmed("starter", "starter", false, true, false, "shop");
  // The amount is negative, so this takes 100 gold away, with a place and an item name.
  game::GameManager::instance->ChangeGold(-100, "live", "fill_live");

  // The app is still running here, so the test also relies on each record having reached the file
  // by the time it is read.
  std::ifstream lines(app.dataDir() / "analytics.jsonl");
  std::map<std::string, int> seen;
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(line);
    // The same file also holds records without an event name, such as user properties.
    if (!record.contains("event")) continue;
    const std::string name = record["event"];
    ++seen[name];
    const auto known = Catalogue().find(name);
    // An event outside the catalogue is counted but not compared, so a new event does not fail
    // this test until it is listed.
    if (known == Catalogue().end()) continue;
    // Each occurrence is compared, not just the first, so an event sent once per step has to match
    // both times. EXPECT lets the remaining lines be checked after a mismatch.
    EXPECT_EQ(SignatureOf(record["params"]), known->second) << name;
  }
  // The loop above would pass on an empty file, so presence is checked separately. Looking up a
  // name that was not seen inserts it with 0, which fails the check.
  for (const char* expected : {"checkpoint_pre_level", "level_start", "checkpoint_start", "level_stage",
                               "level_complete", "checkpoint_end", "booster_spend", "coins_spend", "iapPurchased",
                               "iapPurchased_ingame", "iap_click", "iapPurchased_confirmed", "loading_data",
                               "loaded_data"})
    EXPECT_GT(seen[expected], 0) << expected << " was not sent";
  EXPECT_EQ(seen["level_start"], 2) << "one for each step";
  EXPECT_EQ(seen["level_complete"], 2);
  EXPECT_EQ(seen["checkpoint_end"], 1);
}

}  // namespace
}  // namespace nembrix::testing
