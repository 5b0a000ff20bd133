/*
 * Turns a full save record into the smaller form a backup holds. CopyData keeps a whole copy of
 * the record, and the cut happens later: VisitFields runs the record's own visit through
 * CarriedFields, which drops the names LeftOut knows and hands the rest to the real visitor. The
 * same filter slips in the two extra JSON texts, so field order comes from SaveData and not from
 * here. To write a backup, call CopyData before visiting, or the visitor sees only default values.
 */
#include "game/core/player_data_short.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/core/compact_profile.h"

namespace game {
namespace {

// Sorted once for the lookups of every visit.
constexpr std::array<std::string_view, 131> kLeftOutInOrder = {
    "_7daysPlayed", "_30daysPlayed", "_7daystotalSession", "_30daysTotalSession", "isNextLevel", "lastExtraDay",
    "currentDailyBonus", "isMusicOn", "isSoundOn", "isVibrate", "countBoosterPack", "iapNeverGiveUp",
    "currentZidudSkin", "zidudSkinUnlockStatus", "currentBaseplate", "baseplateUnlockStatus", "currentZidud",
    "zidudUnlockStatus", "easyDuration", "hardDuration", "easyTimeHit", "fbSumFailCount", "campName",
    "audienceTarget", "countryCode", "countryRecordsScore", "totalUser", "totalScore", "totalWinCount", "userRank",
    "countryRecordsWinCount", "userID", "currentBackgroundSkin", "backgroundSkinUnlockStatus", "playerDataChanges",
    "playerRaceDataChanges", "tourStartLevel", "tourEndLevel", "playerTours", "isStartTour", "tourStage",
    "tourStartTime", "tourEndTime", "isFinishTour", "raceStartLevel", "raceEndLevel", "playerRaces", "isStartRace",
    "raceStage", "raceStartTime", "raceEndTime", "isFinishRace", "rewardLevelAdCound", "ticketChestCount",
    "ticketChestId", "ticketChestCountShow", "ticketRewardCount", "skinChestCount", "skinChestId",
    "skinChestCountShow", "skinRewardCount", "levelChestCountId", "rewardShareCount", "countBarCurrent",
    "countBarStart", "lastSpinProgress", "currentSpinProgress", "isFirstSpin", "adsStartTimeCount",
    "adsStartNumCount", "adsDayReset", "adsCountInToday", "currentVersion", "currentVersionLevelCount",
    "newUpdateLevels", "allLevelPools", "silverTicket", "isOpenHint", "freeFillLiveToday", "setStartGold",
    "showEvent_crazysummer2024", "index_crazysummer2024", "iapEventLastWeek", "iapEventThisWeek",
    "countWeekResetEvent", "countWeekResetBoosterPack", "retryLevel", "countFailInOneStep", "countReplayThisLevel",
    "vipFirstNoti", "quest_watchAds", "lose_s1", "lose_s2", "lose_by_time_s1", "lose_by_time_s2", "booster_spend",
    "start_s1", "start_s2", "complete_s1", "total_booster_spend", "totalPlayTime", "totalPlayTime_stage1",
    "totalPlayTime_stage2", "reduceLifeCountMove", "lastSessionStartAt", "countIndexShowIAPStart", "isIAP",
    "countReplayToday", "sumstart_s2", "sumcomplete_s2", "level1Sumads", "zidudTreasureScore", "zidudTreasureLevel",
    "zidudTreasureStarted", "lastOnlineZidudTreasure", "specialTreasureScore", "specialTreasureLevel",
    "specialTreasureStarted", "lastOnlineSpecialTreasure", "tl_x2Reward", "timeEndX2TichLuy", "collectionSeason",
    "status_cardCollection", "status_cardCollection_watched", "duplicateCardStar", "categoryStatus",
    "collectionPhase", "doneFisrtOpenCollection", "indexDailyReward", "getDailyReward1", "countPushNoti"};

// Adding a name means raising 131 here and at the table: an extra name fails to compile, but a
// count too large compiles and leaves blank entries.
const std::array<std::string_view, 131>& LeftOutSorted() {
  static const std::array<std::string_view, 131> sorted = [] {
    std::array<std::string_view, 131> names = kLeftOutInOrder;
    std::sort(names.begin(), names.end());
    return names;
  }();
  return sorted;
}

// Passes the save record's carried fields on, and the two records of the
// backup's own right after `lastOnlineEndless`.
class CarriedFields final : public engine::FieldVisitor {
 public:
  // Holds references only, so it must not outlive the visitor or the record it was built from.
  CarriedFields(engine::FieldVisitor& out, PlayerDataShort& own) : out_(out), own_(own) {}

  void Field(std::string_view n, bool& v) override { Pass(n, v); }
  void Field(std::string_view n, std::int32_t& v) override { Pass(n, v); }
  void Field(std::string_view n, std::int64_t& v) override { Pass(n, v); }
  void Field(std::string_view n, float& v) override { Pass(n, v); }
  void Field(std::string_view n, double& v) override { Pass(n, v); }
  void Field(std::string_view n, std::string& v) override { Pass(n, v); }
  void Field(std::string_view n, std::vector<bool>& v) override { Pass(n, v); }
  void Field(std::string_view n, std::vector<std::int32_t>& v) override { Pass(n, v); }
  void Field(std::string_view n, std::vector<std::int64_t>& v) override { Pass(n, v); }
  void Field(std::string_view n, std::vector<float>& v) override { Pass(n, v); }
  void Field(std::string_view n, std::vector<double>& v) override { Pass(n, v); }
  void Field(std::string_view n, std::vector<std::string>& v) override { Pass(n, v); }
  void Field(std::string_view n, engine::Record& v) override { Pass(n, v); }
  void Field(std::string_view n, engine::RecordList& v) override { Pass(n, v); }
  // Bounded fields have their own overloads so that the bound reaches the outer visitor with the
  // value; sending them through Pass would lose it.
  void Field(std::string_view n, std::int32_t& v, engine::Range r) override {
    if (!PlayerDataShort::LeftOut(n)) out_.Field(n, v, r);
  }
  void Field(std::string_view n, std::vector<bool>& v, engine::MinLength m) override {
    if (!PlayerDataShort::LeftOut(n)) out_.Field(n, v, m);
  }
  void Field(std::string_view n, std::vector<std::int32_t>& v, engine::MinLength m) override {
    if (!PlayerDataShort::LeftOut(n)) out_.Field(n, v, m);
  }

 private:
  template <class T>
  void Pass(std::string_view name, T& value) {
    // A dropped field returns before the check below, so lastOnlineEndless must stay off the list
    // or both extra texts vanish with it.
    if (PlayerDataShort::LeftOut(name)) return;
    out_.Field(name, value);
    // Only fields without a bound reach this hook. Since the treasure and card fields that follow
    // are left out, the next carried field after badgeData is listPackNeedOpen.
    if (name == "lastOnlineEndless") {
      out_.Field("zidudSkinData", own_.zidudSkinData);
      out_.Field("badgeData", own_.badgeData);
    }
  }

  engine::FieldVisitor& out_;
  PlayerDataShort& own_;
};

}  // namespace

// Matches the exact, case-sensitive name: isIAP is left out while isIAPUser is carried. The binary
// search depends on the sorted copy; the table in its written order would give wrong answers.
bool PlayerDataShort::LeftOut(std::string_view field) {
  const auto& names = LeftOutSorted();
  return std::binary_search(names.begin(), names.end(), field);
}

void PlayerDataShort::VisitFields(engine::FieldVisitor& v) {
  CarriedFields carried(v, *this);
  // Left-out fields are skipped in both directions: a visitor that writes into the record leaves
  // them as they were in values.
  values.VisitFields(carried);
}

void PlayerDataShort::CopyData(SaveData& record, const BackupSources& sources) {
  // The flags go in before the copy below, so both record and values end up with them; without an
  // offer manager the record's own flags stand.
  if (sources.offers) {
    record.isVip30 = sources.offers->isVip30;
    record.isVip3 = sources.offers->isVip3;
    record.isVip7 = sources.offers->isVip7;
  }
  values = record;
  zidudSkinData = sources.zidudSkinData;
  badgeData = sources.badgeData;
}

}  // namespace game
