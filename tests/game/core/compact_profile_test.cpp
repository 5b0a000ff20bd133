/*
 * Follows a player's save through its compact backup and back. MakeProfileBackup gathers the save
 * record and the outside sources into a record with short keys, WriteProfileBackupText packs that
 * as gzipped JSON in Base64, ReadProfileBackupText unpacks it, and ApplyProfileBackup merges it
 * into the save on a device. The tests share Player() and Sources() as input and compare whole
 * records, so a field that is dropped or changed by mistake shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/records/record_json.h"
#include "game/core/compact_profile.h"
#include "game/core/player_data_short.h"
#include "protocol/backup_codec.h"
#include "protocol/base64.h"
#include "tests/support/gzip_bomb.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Fixed, so that whole-record comparisons do not depend on the day the tests run.
const engine::DateTime kCreated = engine::DateTime::FromCivil(2025, 3, 5);

// A player some way into the game, with values unlike the new-record ones.
SaveData Player() {
  SaveData data = SaveData::Create(kCreated);
  data.level = 41;
  data.gold = 5000;
  data.tl_hourGlass = 0;
  data.tl_lightning = 7;
  // free_hourGlass and timeEndRemoveAdsVip7 are left as Create sets them; the expected text shows
  // them as b149 true and b102 0.0.
  data.free_lightning = false;
  // Quarters and halves are exact in binary, so these values come back from JSON equal to the last
  // bit.
  data.timeEndRemoveAdsVip3 = 45721.25;
  data.timeEndRemoveAdsVip30 = 45750.5;
  data.dailyHeartClaim = true;
  data.userNumberID = "100234";
  return data;
}

// The skin and badge data are JSON texts carried as plain strings, so their quotes appear escaped
// inside the backup's own JSON.
BackupSources Sources() {
  return {OfferVipState{.isVip3 = true, .timeEndVip3 = 3600, .timeEndVip7 = 0, .timeEndVip30 = 86400},
          R"({"current":2,"unlocked":[0,2]})", R"({"badges":[1]})"};
}

// Decodes without ReadProfileBackupText, which would hide unknown keys and fill in missing ones.
// The ordered JSON type keeps the keys as they were written, so comparing two of them also
// compares their order.
Json Unpack(std::string_view text) {
  const protocol::DecodedBackup decoded = protocol::DecodeBackup(text);
  if (decoded.problem != protocol::BackupProblem::None) throw std::runtime_error("not a backup text");
  return Json::parse(decoded.json);
}

TEST(ProfileBackup, TextUnpacksToExactlyTheDeclaredKeys) {
  // Not const, because MakeProfileBackup also writes the offers' pass state into the save record.
  SaveData data = Player();
  const Json sent = Unpack(WriteProfileBackupText(MakeProfileBackup(data, Sources())));
  // b155 to b157 are the three pass times of the offers, b161 and b163 the skin and badge texts,
  // and the others come from the save record, such as b12 for level 41.
  const Json expected = Json::parse(R"({"b12":41,"b101":45721.25,"b102":0.0,"b103":45750.5,"b144":0,"b146":7,)"
                                    R"("b148":false,"b149":true,"b155":3600,"b156":0,"b157":86400,)"
                                    R"("b161":"{\"current\":2,\"unlocked\":[0,2]}","b163":"{\"badges\":[1]}",)"
                                    R"("b164":true})");
  EXPECT_EQ(sent, expected);  // ordered: same keys, same order, same values
}

TEST(ProfileBackup, TheKeyTableRunsB1ToB164WithoutB158AndNamesTheCarriedFields) {
  const auto& table = PlayerDataShortCompact2::ShortToLongNameMapping();
  int expected = 1;
  for (const ShortName& entry : table) {
    // The numbering has one gap: b157 is followed by b159.
    if (expected == 158) ++expected;
    EXPECT_EQ(entry.shortKey, "b" + std::to_string(expected)) << entry.longName;
    ++expected;
  }
  // Below the gap an index is the key number less one, so entry 11 is b12 and entry 51 is b52.
  EXPECT_EQ(table[11].longName, "level");
  EXPECT_EQ(table[51].longName, "gold");
  EXPECT_EQ(table.back().longName, "dailyHeartClaim");
}

TEST(ProfileBackup, TheCarriedFieldsAreTheSaveRecordsLessTheLeftOutWithSkinsAndBadgesAfterTheEndlessDate) {
  SaveData data = Player();
  PlayerDataShort carried;
  carried.CopyData(data, Sources());
  const Json text = Json::parse(engine::WriteRecordJson(carried));
  const Json whole = Json::parse(engine::WriteRecordJson(data));
  // Each name is looked for in the full save as well, so a renamed field cannot pass by being
  // absent from both.
  for (const char* left : {"isNextLevel", "_7daysPlayed", "countPushNoti", "easyTimeHit", "retryLevel"}) {
    SCOPED_TRACE(left);
    EXPECT_TRUE(whole.contains(left));
    EXPECT_FALSE(text.contains(left));
  }
  EXPECT_EQ(text.at("gold"), 5000) << "a field a backup does not send is still carried";
  EXPECT_EQ(text.at("zidudSkinData"), R"({"current":2,"unlocked":[0,2]})");
  std::vector<std::string> keys;
  for (const auto& [key, value] : text.items()) keys.push_back(key);
  const auto endless = std::find(keys.begin(), keys.end(), "lastOnlineEndless");
  ASSERT_NE(endless, keys.end());
  // Two more keys must follow before endless[1] and endless[2] are read.
  ASSERT_LT(endless + 2, keys.end());
  EXPECT_EQ(endless[1], "zidudSkinData");
  EXPECT_EQ(endless[2], "badgeData");
  // Every save key that is not left out, plus the skin and badge keys: a save of 100 keys with 5
  // left out would give 97.
  EXPECT_EQ(text.size(), whole.size() + 2 - std::count_if(whole.items().begin(), whole.items().end(), [](const auto& item) {
                           return PlayerDataShort::LeftOut(item.key());
                         }));
}

TEST(ProfileBackup, OfferManagerStateIsTakenOnlyWhenThereIsOne) {
  struct Case {
    const char* what;
    std::optional<OfferVipState> offers;
    bool recordVip3;
    std::int32_t b157;
  };
  const Case cases[] = {
      {"offer manager", OfferVipState{.isVip3 = true, .timeEndVip30 = 60}, true, 60},
      {"no offer manager", std::nullopt, false, 0},
  };
  for (const auto& c : cases) {
    SaveData data = Player();
    // The call has two results to check: the backup it returns and the pass flags it sets in data.
    // Without offers the flags stay as they were and the pass times are 0.
    const PlayerDataShortCompact2 backup = MakeProfileBackup(data, {c.offers, "", ""});
    EXPECT_EQ(data.isVip3, c.recordVip3) << c.what;
    EXPECT_EQ(backup.b157, c.b157) << c.what;
  }
}

TEST(ProfileBackup, TextReadsBackToTheSameRecord) {
  SaveData data = Player();
  const PlayerDataShortCompact2 sent = MakeProfileBackup(data, Sources());
  PlayerDataShortCompact2 received;
  ASSERT_TRUE(ReadProfileBackupText(WriteProfileBackupText(sent), received));
  EXPECT_EQ(received, sent);
}

// An equal level counts as not behind, so 10 over 10 is applied and 9 over 10 is refused. The
// return value tells which happened.
TEST(ProfileBackup, RestoreTakesTheBackupOnlyWhenItIsNotBehind) {
  struct Case {
    std::int32_t localLevel;
    std::int32_t backupLevel;
    const char* userName;
    bool applied;
  };
  const Case cases[] = {
      {10, 12, "", true},
      {10, 10, "Ann", true},
      {10, 9, "Ann", false},
      {0, 0, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.localLevel << " <- " << c.backupLevel << " '" << c.userName << "'");
    SaveData data = SaveData::Create(kCreated);
    data.level = c.localLevel;
    data.gold = 250;
    data.userName = c.userName;
    data.userNumberID = "77";
    // Twelve claimed tiers; an applied backup brings the list to kPassTiers entries, any added
    // ones unclaimed.
    data.rewardPass_free.assign(12, true);
    SaveData backupSide = Player();
    PlayerDataShortCompact2 backup = MakeProfileBackup(backupSide, Sources());
    // Set after the backup is made, so that only the level varies between the cases.
    backup.b12 = c.backupLevel;

    SaveData expected = data;
    // The save version and the sync flag are expected even when the backup is refused.
    expected.versionSave = 9;
    expected.isSyncServerData = true;
    if (c.applied) {
      expected.level = c.backupLevel;
      expected.timeEndRemoveAdsVip3 = backup.b101;
      expected.timeEndRemoveAdsVip7 = backup.b102;
      expected.timeEndRemoveAdsVip30 = backup.b103;
      expected.tl_hourGlass = backup.b144;
      expected.tl_lightning = backup.b146;
      expected.free_lightning = backup.b148;
      expected.free_hourGlass = backup.b149;
      expected.dailyHeartClaim = backup.b164;
      expected.rewardPass_free.resize(SaveData::kPassTiers, false);
      // The profile counts as registered after a restore only if the device's record has a user
      // name.
      expected.isRegisted = !std::string_view(c.userName).empty();
    }
    EXPECT_EQ(ApplyProfileBackup(backup, 9, data), c.applied);
    EXPECT_EQ(data, expected) << "gold, the profile number and the rest stay as on the device";
  }
}

TEST(ProfileBackup, UnknownKeysAreIgnoredAndMissingKeysKeepTheirStartValues) {
  PlayerDataShortCompact2 received;
  // b52 is the gold in the long key table, but the compact record has no such member, so it is
  // skipped without an error.
  ASSERT_TRUE(ReadProfileBackupText(protocol::EncodeBackup(R"({"b12":41,"b52":5000,"b164":true})"), received));
  PlayerDataShortCompact2 expected;
  expected.b12 = 41;
  expected.b164 = true;
  EXPECT_EQ(received, expected);
}

TEST(ProfileBackup, CorruptTextIsReportedAndChangesNothing) {
  const auto pack = [](std::string_view json) { return protocol::EncodeBackup(json); };
  using protocol::EncodeBase64;
  // Each case gets past one more layer than those before it or breaks the same layer another way:
  // Base64, gzip, the size limit, JSON syntax, the top-level type, and last the type of a member.
  const std::pair<std::string, const char*> cases[] = {
      {"H4sI!!!!", "Base64"},
      {EncodeBase64(R"({"b12":41})"), "gzip"},
      {EncodeBase64(protocol::GzipCompress(R"({"b12":41})").substr(0, 20)), "gzip"},
      {EncodeBase64(nembrix::testing::GzipBomb(700)), "inflates past 1048576 bytes"},
      {pack(R"({"b12":41,)"), "JSON"},
      {pack(R"([41])"), "object"},
      {pack(R"({"b12":"41"})"), "b12"},
  };
  SaveData data = Player();
  const PlayerDataShortCompact2 before = MakeProfileBackup(data, Sources());
  for (const auto& [text, mentions] : cases) {
    // Starts from a filled record rather than an empty one, so a read that fails halfway and
    // leaves some members changed is noticed.
    PlayerDataShortCompact2 received = before;
    const engine::RecordReadResult result = ReadProfileBackupText(text, received);
    EXPECT_FALSE(result) << mentions;
    EXPECT_NE(result.error.find(mentions), std::string::npos) << mentions << " -> " << result.error;
    EXPECT_EQ(received, before) << mentions;
  }
}

}  // namespace
}  // namespace game
