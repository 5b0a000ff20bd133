/*
 * Turns a save into a compact backup text and back. Outward, MakeProfileBackup copies the save
 * into a PlayerDataShort and renames its fields to short keys, and WriteProfileBackupText encodes
 * the result; inward, ReadProfileBackupText decodes and fills a record, and ApplyProfileBackup
 * decides whether it may overwrite the save. Both directions share one name table through
 * WalkTable, which works on JSON, so a field travels only when its names in the table match those
 * the records write.
 */
#include "game/core/compact_profile.h"

#include <array>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "game/core/player_data_short.h"
#include "game/core/save_data_ranges.h"
#include "protocol/backup_codec.h"

namespace game {

void PlayerDataShortCompact2::VisitFields(engine::FieldVisitor& v) {
  // These names are the keys in the backup text and must equal the short keys of the table. Just
  // the 14 fields listed here can travel: a table entry such as b15 has no field to land in and is
  // skipped.
  v.Field("b12", b12);
  v.Field("b101", b101);
  v.Field("b102", b102);
  v.Field("b103", b103);
  v.Field("b144", b144);
  v.Field("b146", b146);
  v.Field("b148", b148);
  v.Field("b149", b149);
  v.Field("b155", b155);
  v.Field("b156", b156);
  v.Field("b157", b157);
  v.Field("b161", b161);
  v.Field("b163", b163);
  v.Field("b164", b164);
}

namespace {

using Json = nlohmann::ordered_json;

// Short keys run from b1 to b164 without b158, which gives the 163 entries; the same size stands
// in the accessor's return type. Names are matched letter for letter, so respelling one on a
// single side drops its value without an error.
constexpr std::array<ShortName, 163> kShortToLong = {{
    {"b1", "timeStartLiveFill"}, {"b2", "timeEndLiveTichLuy"}, {"b3", "timeEndLightningTichLuy"},
    {"b4", "timeEndHourglassTichLuy"}, {"b5", "timeEndLavaLose"}, {"b6", "isNew"}, {"b7", "timeInstall"},
    {"b8", "timeLastOpen"}, {"b9", "daysPlayed"}, {"b10", "totalDays"}, {"b11", "totalSession"}, {"b12", "level"},
    {"b13", "indexLevel"}, {"b14", "isNextLevel"}, {"b15", "coin"}, {"b16", "currentDailyReward"},
    {"b17", "lastDailyDay"}, {"b18", "isResetDaily"}, {"b19", "lastExtraDay"}, {"b20", "isNoAds"},
    {"b21", "isStarterPack"}, {"b22", "isAdsPack"}, {"b23", "cp_start_norm"}, {"b24", "cp_start_hard"},
    {"b25", "easyRetry"}, {"b26", "hardRetry"}, {"b27", "easyTimeHit"}, {"b28", "cp_complete_norm"},
    {"b29", "isFirstPurchased"}, {"b30", "firstOpenTime"}, {"b31", "countDayPlayed"}, {"b32", "currentDayPlayed"},
    {"b33", "heartUsed"}, {"b34", "isRate"}, {"b35", "ticket"}, {"b36", "ticketInfinity"}, {"b37", "isFirstStart"},
    {"b38", "interAdCount"}, {"b39", "rewardAdCound"}, {"b40", "allDailyChallengeStatus"},
    {"b41", "currentDailyChallenge"}, {"b42", "allDailyChallengeRewardStatus"}, {"b43", "monthCount"},
    {"b44", "allDailyChallengeUnlockStatus"}, {"b45", "isTutChallenge"}, {"b46", "currentDailyChallengeDay"},
    {"b47", "isStarterPackFirstOpen"}, {"b48", "life"}, {"b49", "dayOffGame"}, {"b50", "dayFreeLive"},
    {"b51", "timeCountFillHeart"}, {"b52", "gold"}, {"b53", "countAdsShowRemoveAds"}, {"b54", "firstInter"},
    {"b55", "loseChallengeToday"}, {"b56", "freeFillLiveToday"}, {"b57", "setStartGold"}, {"b58", "tl_hammer"},
    {"b59", "tl_punching"}, {"b60", "tl_unscrew"}, {"b61", "tl_undo"}, {"b62", "tl_live"}, {"b63", "hasTut"},
    {"b64", "unlockBoosterIndex"}, {"b65", "fisrtReplay"}, {"b66", "indexChestLevel"}, {"b67", "indexSpin"},
    {"b68", "processSpin"}, {"b69", "woodsPass"}, {"b70", "levelPass"}, {"b71", "rewardPass_free"},
    {"b72", "rewardPass_vip"}, {"b73", "boughtMasterPass"}, {"b74", "currentMonthPass"}, {"b75", "currentYearPass"},
    {"b76", "getBankEnd"}, {"b77", "getUnclaimed"}, {"b78", "waitingEndPass"}, {"b79", "maxLive"},
    {"b80", "tutorialMasterPass"}, {"b81", "userName"}, {"b82", "userAvatar"}, {"b83", "userFrame"},
    {"b84", "userTheme"}, {"b85", "userProfileID"}, {"b86", "userJoinDate"}, {"b87", "isRegisted"},
    {"b88", "countEditProfile"}, {"b89", "userNumberID"}, {"b90", "firstTryWin"}, {"b91", "retryLevel"},
    {"b92", "countFailInOneStep"}, {"b93", "countReplayThisLevel"}, {"b94", "claimFramePass"},
    {"b95", "isSyncServerData"}, {"b96", "versionSave"}, {"b97", "clickFollowFacebook"}, {"b98", "isVip3"},
    {"b99", "isVip7"}, {"b100", "isVip30"}, {"b101", "timeEndRemoveAdsVip3"}, {"b102", "timeEndRemoveAdsVip7"},
    {"b103", "timeEndRemoveAdsVip30"}, {"b104", "vip3RewardRemain"}, {"b105", "vip7RewardRemain"},
    {"b106", "vip30RewardRemain"}, {"b107", "vip3StartRewardDay"}, {"b108", "vip7StartRewardDay"},
    {"b109", "vip30StartRewardDay"}, {"b110", "vipFirstNoti"}, {"b111", "isLimited1"}, {"b112", "isLimited2"},
    {"b113", "isLimited3"}, {"b114", "canShowLimited"}, {"b115", "allowShowLimited"},
    {"b116", "timeStartLimitedOffer"}, {"b117", "timeEndLimitedOfferNoAds"}, {"b118", "isIAPUser"},
    {"b119", "dayQuest"}, {"b120", "totalScoreQuest"}, {"b121", "quest_dailyLogin"}, {"b122", "quest_pass3Levels"},
    {"b123", "quest_pass5Levels"}, {"b124", "quest_pass7Levels"}, {"b125", "quest_passDailyChallenge"},
    {"b126", "quest_firstTryWin5"}, {"b127", "quest_firstTryWin10"}, {"b128", "quest_pass3LienTiep"},
    {"b129", "quest_pass5LienTiep"}, {"b130", "quest_collect500"}, {"b131", "questReward"},
    {"b132", "firstOpenQuest"}, {"b133", "dayLavaQuest"}, {"b134", "doneLavaQuestToday"},
    {"b135", "loseLavaQuestToday"}, {"b136", "processLavaQuest"}, {"b137", "olduserLeftLavaQuest"},
    {"b138", "userLeftLavaQuest"}, {"b139", "winNumThisSession"}, {"b140", "startSessionLava"},
    {"b141", "timeLoseLava"}, {"b142", "hasTutorialLava"}, {"b143", "winStreak"}, {"b144", "tl_hourGlass"},
    {"b145", "tl_hourGlass_infinity"}, {"b146", "tl_lightning"}, {"b147", "tl_lightning_infinity"},
    {"b148", "free_lightning"}, {"b149", "free_hourGlass"}, {"b150", "warningHardWinStreak"},
    {"b151", "firstInfoWinStreak"}, {"b152", "doneTutWinStreakIngame"}, {"b153", "hasTutFreeLightning"},
    {"b154", "hasTutFreeHourGlass"}, {"b155", "timeEndVip3"}, {"b156", "timeEndVip7"}, {"b157", "timeEndVip30"},
    {"b159", "endlessIndex"}, {"b160", "lastOnlineEndless"}, {"b161", "zidudSkinData"},
    {"b162", "accumulate_winstreak"}, {"b163", "badgeData"}, {"b164", "dailyHeartClaim"}}};

// Moves, entry by entry of the key table, every value whose field exists on both sides.
template <class From, class To>
void WalkTable(const engine::Record& source, engine::Record& target, From fromName, To toName) {
  const Json from = Json::parse(engine::WriteRecordJson(source));
  // Starts from the target's present values, so fields that no entry matches are written back
  // unchanged.
  Json to = Json::parse(engine::WriteRecordJson(target));
  for (const ShortName& entry : PlayerDataShortCompact2::ShortToLongNameMapping()) {
    // With the entry b12 and level, making a backup moves a 42 from level to b12, and a restore
    // moves it from b12 to level.
    const std::string out(fromName(entry)), in(toName(entry));
    if (from.contains(out) && to.contains(in)) to[in] = from[out];
  }
  const engine::RecordReadResult read = engine::ReadRecordJson(to.dump(), target);
  // A failed read here is thrown, unlike bad backup text, which ReadProfileBackupText returns as
  // an error.
  if (!read) throw std::runtime_error("backup key table: " + read.error);
}

constexpr auto kShort = [](const ShortName& e) { return e.shortKey; };
constexpr auto kLong = [](const ShortName& e) { return e.longName; };

}  // namespace

const std::array<ShortName, 163>& PlayerDataShortCompact2::ShortToLongNameMapping() { return kShortToLong; }

void PlayerDataShortCompact2::CopyDataShort2(const PlayerDataShort& source, PlayerDataShortCompact2& target,
                                             const std::optional<OfferVipState>& offers) {
  WalkTable(source, target, kLong, kShort);
  if (!offers) return;
  // Written after the walk, so given offers win over anything the walk put in these three; without
  // offers the walk's values stay.
  target.b155 = offers->timeEndVip3;
  target.b156 = offers->timeEndVip7;
  target.b157 = offers->timeEndVip30;
}

void PlayerDataShortCompact2::CopyDataCompact(const PlayerDataShortCompact2& source, SaveData& target) {
  WalkTable(source, target, kShort, kLong);
  engine::log::Error("b101: {}", source.b101);
  engine::log::Error("b102: {}", source.b102);
  engine::log::Error("b103: {}", source.b103);
  engine::log::Error("b164: {}", source.b164 ? "True" : "False");
}

PlayerDataShortCompact2 MakeProfileBackup(SaveData& data, const BackupSources& sources) {
  PlayerDataShort carried;
  // The detour through PlayerDataShort is needed because CopyDataShort2 reads the long names from
  // that record. The offers are passed again below, to set the three end times last.
  carried.CopyData(data, sources);
  PlayerDataShortCompact2 backup;
  PlayerDataShortCompact2::CopyDataShort2(carried, backup, sources.offers);
  return backup;
}

bool ApplyProfileBackup(const PlayerDataShortCompact2& backup, std::int64_t version, SaveData& data) {
  // Both marks are set even when the backup is refused below, so a false result does not mean data
  // is untouched. With the save at level 50, a backup at 49 is refused and one at 50 is applied.
  data.versionSave = version;
  data.isSyncServerData = true;
  // A backup from behind the device's progress would take levels away.
  if (backup.b12 < data.level) return false;
  PlayerDataShortCompact2::CopyDataCompact(backup, data);
  // Follows the copy, so that the values just brought in are covered too.
  KeepIndexesInRange(data);
  // The compact record has no user name field, so this tests the name the save already holds; an
  // empty one leaves isRegisted as it was.
  if (!data.userName.empty()) data.isRegisted = true;
  return true;
}

std::string WriteProfileBackupText(const PlayerDataShortCompact2& backup) {
  // From the inside out, the layers are JSON with short keys, gzip and Base64;
  // ReadProfileBackupText takes them off in reverse.
  return protocol::EncodeBackup(engine::WriteRecordJson(backup));
}

engine::RecordReadResult ReadProfileBackupText(std::string_view text, PlayerDataShortCompact2& backup) {
  // Decoding problems return before backup is touched, so the caller's record keeps its values in
  // those cases.
  const protocol::DecodedBackup decoded = protocol::DecodeBackup(text);
  switch (decoded.problem) {
    case protocol::BackupProblem::None: break;
    case protocol::BackupProblem::NotBase64: return {"backup text: not Base64"};
    case protocol::BackupProblem::NotGzip: return {"backup text: not a gzip stream"};
    case protocol::BackupProblem::InflatesTooLarge:
      // DecodeBackup is called without a limit, so the default cap is the one to report.
      return {fmt::format("backup text: inflates past {} bytes", protocol::kDefaultInflateCap)};
  }
  engine::RecordReadResult read = engine::ReadRecordJson(decoded.json, backup);
  // Prefixed on failure only, so a good result passes through unchanged.
  if (!read) read.error = "backup text: " + read.error;
  return read;
}

}  // namespace game
