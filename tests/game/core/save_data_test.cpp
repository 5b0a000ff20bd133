/*
 * Pins down how the save record is created, written as JSON, read back and repaired. Most tests
 * build a record, pass it through the JSON writer or reader, and compare the outcome with the
 * field table, a literal or a stored fixture. DistinctValues fills records through the same field
 * visiting that storage relies on, so a field that is lost or swapped shows up as a difference.
 * The later tests put out-of-range values or short lists into a record and check both the repaired
 * value and the log line that reports it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/records/record_json.h"
#include "engine/records/record_bounds.h"
#include "game/core/save_data.h"
#include "game/core/save_data_ranges.h"
#include "tests/game/core/save_data_fields.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Relies on ordered_json, which keeps keys as they appear in the text; the default json type sorts
// them and would hide a change of order.
std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

Json Written(const SaveData& data) { return Json::parse(engine::WriteRecordJson(data)); }

const engine::DateTime kCreated = engine::DateTime::FromCivil(2025, 3, 5, 14, 30);

TEST(SaveData, WritesEveryStoredFieldInTableOrder) {
  // Checked first, so that a name lost from the table, or two merged by a missing space, stops the
  // test here instead of showing up as a long key mismatch.
  ASSERT_EQ(Words(kFieldsInOrder).size(), 283u);
  EXPECT_EQ(KeysOf(Written(SaveData::Create(kCreated))), StoredKeysInOrder());
}

TEST(SaveData, NewRecordHoldsItsStartValuesAndZeroElsewhere) {
  // Lists just the fields that start with something other than zero, false or empty text. The loop
  // below walks the written keys, so a new field with another start value has to be added here.
  const Json expected = Json::parse(R"({
    "isNew": true, "timeInstall": 735, "timeLastOpen": 735, "daysPlayed": 1,
    "isMusicOn": true, "isSoundOn": true, "isVibrate": true,
    "zidudSkinUnlockStatus": [true], "baseplateUnlockStatus": [true], "zidudUnlockStatus": [true],
    "userRank": -1, "backgroundSkinUnlockStatus": [true], "isFirstStart": true,
    "isFirstSpin": true, "currentVersionLevelCount": 130,
    "life": 5, "gold": 1000, "countAdsShowRemoveAds": 5, "maxLive": 5,
    "tl_hourGlass": 3, "tl_lightning": 3, "free_lightning": true, "free_hourGlass": true,
    "userJoinDate": "03/2025", "olduserLeftLavaQuest": 100, "userLeftLavaQuest": 100, "collectionSeason": 2
  })");
  const Json written = Written(SaveData::Create(kCreated));
  for (const auto& [key, value] : written.items()) {
    if (expected.contains(key)) {
      EXPECT_EQ(value, expected[key]) << key;
      continue;
    }
    if (value.is_array()) {
      // Full-length arrays start with every entry zero or false.
      for (const Json& entry : value) EXPECT_TRUE(entry == 0 || entry == false) << key;
    } else {
      // The JSON library treats 0 and false as different values, so each kind needs its own
      // comparison.
      EXPECT_TRUE(value == 0 || value == false || value == "") << key << " = " << value;
    }
  }
  // An empty array passes the entry loop above without a single check, so the lengths are compared
  // separately.
  const std::pair<const char*, std::size_t> lengths[] = {
      {"rewardPass_free", 31}, {"rewardPass_vip", 31},   {"questReward", 5},
      {"categoryStatus", 15},  {"status_cardCollection", 135}, {"status_cardCollection_watched", 135},
      {"allDailyChallengeStatus", 0}, {"playerDataChanges", 0}, {"newUpdateLevels", 0},
  };
  for (const auto& [key, length] : lengths) EXPECT_EQ(written[key].size(), length) << key;
  // This field is never written, so it can only be checked on the object itself.
  EXPECT_EQ(SaveData::Create(kCreated).firstOpenTime, kCreated);
}

TEST(SaveData, DayNumberAndJoinMonthFollowTheCreationTime) {
  struct Case {
    engine::DateTime created;
    std::int32_t today;
    const char* joinDate;
  };
  // Days count from 2023-03-01. For 2024-11-30 that is 366 days to 2024-03-01, as February 2024
  // has 29, plus 274 more: 640. Noon on 2023-02-28 is half a day before the origin and gives 0,
  // not -1.
  const Case cases[] = {
      {engine::DateTime::FromCivil(2023, 3, 1), 0, "03/2023"},
      {engine::DateTime::FromCivil(2023, 3, 1, 23, 59, 59), 0, "03/2023"},
      {engine::DateTime::FromCivil(2023, 3, 2), 1, "03/2023"},
      // Before the origin, partial days count toward zero.
      {engine::DateTime::FromCivil(2023, 2, 28, 12), 0, "02/2023"},
      {engine::DateTime::FromCivil(2023, 2, 27), -2, "02/2023"},
      {engine::DateTime::FromCivil(2024, 11, 30, 8), 640, "11/2024"},
      {engine::DateTime::FromCivil(2025, 3, 5), 735, "03/2025"},
  };
  for (const auto& c : cases) {
    const SaveData data = SaveData::Create(c.created);
    EXPECT_EQ(data.timeInstall, c.today) << c.created.ToString();
    EXPECT_EQ(data.timeLastOpen, c.today) << c.created.ToString();
    EXPECT_EQ(data.userJoinDate, c.joinDate) << c.created.ToString();
  }
}

// Gives every stored field a value of its own, unlike any new-record value.
class DistinctValues final : public engine::FieldVisitor {
 public:
  void Field(std::string_view, bool& v) override { v = !v; }
  void Field(std::string_view, std::int32_t& v) override { v = Next(); }
  // Widened before the shift, since shifting a 32-bit value by 33 is undefined. The result needs
  // more than 32 bits, so a reader that narrows it is caught.
  void Field(std::string_view, std::int64_t& v) override { v = std::int64_t{Next()} << 33; }
  void Field(std::string_view, float& v) override { v = static_cast<float>(Next()) + 0.25f; }
  // A third has no exact binary form, so it reads back equal only if enough digits are written.
  void Field(std::string_view, double& v) override { v = Next() + 1.0 / 3.0; }
  void Field(std::string_view name, std::string& v) override { v = std::string(name) + " \u00e9\"x\""; }
  void Field(std::string_view, std::vector<bool>& v) override { v = {true, false, true}; }
  void Field(std::string_view, std::vector<std::int32_t>& v) override { v = {Next(), -Next()}; }
  void Field(std::string_view, std::vector<std::int64_t>& v) override { v = {Next()}; }
  void Field(std::string_view, std::vector<float>& v) override { v = {0.5f}; }
  void Field(std::string_view, std::vector<double>& v) override { v = {0.5}; }
  void Field(std::string_view, std::vector<std::string>& v) override { v = {"a"}; }
  void Field(std::string_view, engine::Record& v) override { v.VisitFields(*this); }
  // Two entries, filled from the same running counter, so mixing up or repeating an entry shows.
  void Field(std::string_view, engine::RecordList& v) override {
    v.Reset(2);
    for (std::size_t i = 0; i < v.size(); ++i) v.at(i).VisitFields(*this);
  }

 private:
  // Hands out 7, 14, 21 and so on in visiting order. A field's value thus depends on how many were
  // drawn before it, and adding or moving a number changes those after it, which the stored
  // fixture would show.
  std::int32_t Next() { return ++count_ * 7; }
  std::int32_t count_ = 0;
};

TEST(SaveData, EveryStoredFieldReadsBackAsWritten) {
  SaveData original = SaveData::Create(kCreated);
  DistinctValues fill;
  original.VisitFields(fill);
  original.firstOpenTime = {};  // never stored, so a read record has the zero date

  // Starts from a default record instead of a copy, so a field the reader skips keeps its old
  // value and fails the comparison.
  SaveData read;
  ASSERT_TRUE(engine::ReadRecordJson(engine::WriteRecordJson(original), read));
  EXPECT_EQ(read, original);
  ASSERT_EQ(read.playerTours.size(), 2u);
  EXPECT_EQ(read.playerTours[1].anim, original.playerTours[1].anim);
}

// The exact text a save is stored as: the keys, their order and how each kind
// of value is spelled, escapes and float digits included. Players' devices
// hold records in this spelling; a change to the field list must not alter it.
TEST(SaveData, WritesTheBytesOfStoredRecords) {
  SaveData data = SaveData::Create(kCreated);
  DistinctValues fill;
  data.VisitFields(fill);
  const std::filesystem::path fixture =
      std::filesystem::path(NEMBRIX_SOURCE_DIR) / "tests" / "fixtures" / "records" / "save_record.json";
  // Binary mode prevents newline translation, which matters for a byte-by-byte comparison. A
  // missing file leaves the text empty and is reported by path below.
  std::ifstream in(fixture, std::ios::binary);
  std::stringstream stored;
  stored << in.rdbuf();
  ASSERT_FALSE(stored.str().empty()) << fixture;
  EXPECT_EQ(engine::WriteRecordJson(data), stored.str());
}

TEST(SaveData, NeverStoredFieldsAreEmptyAfterSaveAndLoad) {
  SaveData original = SaveData::Create(kCreated);
  original.countryRecordsScore = {{"VN", 12}};
  original.countryRecordsWinCount = {{"FR", 3}};
  original.allLevelPools = {{1, 2}, {3}};
  const std::string text = engine::WriteRecordJson(original);
  // The quotes are part of the search, so a longer key that merely contains the name does not
  // match.
  for (const std::string& name : kNeverStored) {
    EXPECT_EQ(text.find('"' + name + '"'), std::string::npos) << name;
  }

  SaveData loaded;
  ASSERT_TRUE(engine::ReadRecordJson(text, loaded));
  EXPECT_EQ(loaded.firstOpenTime, engine::DateTime{});
  EXPECT_TRUE(loaded.countryRecordsScore.empty());
  EXPECT_TRUE(loaded.countryRecordsWinCount.empty());
  EXPECT_TRUE(loaded.allLevelPools.empty());
}

TEST(SaveData, ReadingIgnoresUnknownKeysAndKeepsFieldsWhoseKeyIsMissing) {
  SaveData data = SaveData::Create(kCreated);
  data.life = 2;
  data.campName = "spring";
  // Two of these keys are not in the record and must be skipped without failing the read. Level
  // and gold are replaced, while life and campName, which the text does not mention, keep their
  // values.
  ASSERT_TRUE(engine::ReadRecordJson(R"({"level":12,"timeEndEventPack_children":5,"gold":7,"b52":"x"})", data));

  SaveData expected = SaveData::Create(kCreated);
  expected.life = 2;
  expected.campName = "spring";
  expected.level = 12;
  expected.gold = 7;
  EXPECT_EQ(data, expected);
}

TEST(SaveData, UnsetTextIsWrittenEmptyAndReadsBackEmpty) {
  const Json written = Written(SaveData::Create(kCreated));
  EXPECT_EQ(written["campName"], "");
  SaveData read;
  // Starts with other text, because a key that is present but empty must overwrite it, unlike a
  // missing key.
  read.campName = "old";
  ASSERT_TRUE(engine::ReadRecordJson(written.dump(), read));
  EXPECT_EQ(read.campName, "");
}

TEST(SaveData, EachIndexIsKeptInItsRangeWithALog) {
  constexpr std::int32_t kNoUpperBound = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* name;
    std::int32_t SaveData::*field;
    std::int32_t min, max;
  };
  const Case cases[] = {
      {"level", &SaveData::level, 0, kNoUpperBound},
      {"indexLevel", &SaveData::indexLevel, 0, kNoUpperBound},
      {"currentDailyChallenge", &SaveData::currentDailyChallenge, 0, kNoUpperBound},
      {"currentDailyReward", &SaveData::currentDailyReward, 0, 7},
      {"indexDailyReward", &SaveData::indexDailyReward, 0, kNoUpperBound},
      {"indexChestLevel", &SaveData::indexChestLevel, 0, 6},
      {"unlockBoosterIndex", &SaveData::unlockBoosterIndex, 0, 4},
      {"collectionPhase", &SaveData::collectionPhase, 0, 2},
      {"winStreak", &SaveData::winStreak, 0, 3},
      {"processLavaQuest", &SaveData::processLavaQuest, 0, 7},
      {"countIndexShowIAPStart", &SaveData::countIndexShowIAPStart, 0, 3},
  };
  for (const Case& c : cases) {
    struct Stored {
      std::int32_t value, kept;
    };
    // For winStreak, with range 0 to 3, this gives -1 and -40000 kept as 0, and both ends
    // unchanged; the next line adds 4, kept as 3. Unbounded fields skip that last case because one
    // past the maximum would overflow.
    std::vector<Stored> stored = {{c.min - 1, c.min}, {-40000, c.min}, {c.min, c.min}, {c.max, c.max}};
    if (c.max != kNoUpperBound) stored.push_back({c.max + 1, c.max});
    for (const Stored& s : stored) {
      SaveData data;
      data.*c.field = s.value;
      // A new capture for each value, so the log must hold exactly this repair's line, or nothing
      // when the value was in range.
      nembrix::testing::LogCapture log;
      KeepIndexesInRange(data);
      EXPECT_EQ(data.*c.field, s.kept) << c.name << " " << s.value;
      const std::string line =
          fmt::format("Save record {} is {}, out of its range; set to {}", c.name, s.value, s.kept);
      EXPECT_EQ(log.lines(), s.value == s.kept ? std::vector<std::string>{} : std::vector<std::string>{line})
          << c.name << " " << s.value;
    }
  }
}

TEST(SaveData, EachFixedLengthListIsPaddedToANewRecordsLengthWithALog) {
  const std::pair<const char*, std::size_t> lists[] = {
      {"rewardPass_free", 31}, {"rewardPass_vip", 31},           {"questReward", 5},
      {"categoryStatus", 15},  {"status_cardCollection", 135}, {"status_cardCollection_watched", 135},
  };
  for (const auto& [name, length] : lists) {
    SaveData data;
    // The doubled braces are fmt's escape for literal ones, giving text such as
    // {"questReward":[]}. Only the named list is emptied, so exactly one padding line is expected.
    ASSERT_TRUE(engine::ReadRecordJson(fmt::format(R"({{"{}":[]}})", name), data)) << name;
    nembrix::testing::LogCapture log;
    KeepIndexesInRange(data);
    EXPECT_EQ(Written(data)[name].size(), length) << name;
    EXPECT_EQ(log.lines(), std::vector<std::string>{fmt::format("Save record {} has 0 entries; padded to {}", name, length)});
  }
}

TEST(SaveData, ANewRecordIsInsideEveryBound) {
  SaveData data = SaveData::Create(kCreated);
  EXPECT_EQ(engine::KeepFieldsInBounds(data), std::vector<std::string>{});
}

TEST(SaveData, PassArraysGrowToEveryTierAndKeepTheirEntries) {
  struct Case {
    std::size_t storedLength;
    std::size_t repairedLength;
  };
  // Short lists grow to 31 entries, and one of 40 is not cut.
  const Case cases[] = {{0, 31}, {12, 31}, {30, 31}, {31, 31}, {40, 40}};
  for (const auto& c : cases) {
    SaveData data;
    data.rewardPass_free.assign(c.storedLength, true);
    data.rewardPass_vip.assign(c.storedLength / 2, true);
    KeepIndexesInRange(data);
    ASSERT_EQ(data.rewardPass_free.size(), c.repairedLength) << c.storedLength;
    ASSERT_EQ(data.rewardPass_vip.size(), std::max<std::size_t>(31, c.storedLength / 2)) << c.storedLength;
    for (std::size_t i = 0; i < c.repairedLength; ++i) {
      // Old entries were all true and padding is false: from 12 stored, indexes 0 to 11 stay true
      // and 12 to 30 read false.
      EXPECT_EQ(data.rewardPass_free[i], i < c.storedLength) << c.storedLength << " at " << i;
    }
  }
}

TEST(SaveData, AccumulatedWinStreakIsNeverBelowTheStage) {
  struct Case {
    std::int32_t winStreak, accumulated, repaired;
  };
  // The repair only raises: stage 3 with 1 accumulated becomes 3, while 9 accumulated at stage 1
  // stays 9.
  const Case cases[] = {{3, 1, 3}, {2, 2, 2}, {1, 9, 9}, {0, 0, 0}};
  for (const auto& c : cases) {
    SaveData data;
    data.winStreak = c.winStreak;
    data.accumulate_winstreak = c.accumulated;
    RepairWinStreak(data);
    EXPECT_EQ(data.accumulate_winstreak, c.repaired) << c.winStreak << "/" << c.accumulated;
  }
}

}  // namespace
}  // namespace game
