/*
 * Holds the expected layout of a stored save as plain text, independent of the record class, so
 * that tests can compare the two. The names sit in one space-separated string, which Words splits
 * and StoredKeysInOrder filters through the set of names that are left out. Order matters
 * throughout, because the result is compared with the keys of a written record position by
 * position. Adjacent literals are joined without a separator, so each fragment of the table must
 * end in a space; otherwise the last name of one and the first of the next would merge into a
 * single word.
 */
#pragma once
// The save record's field table: every field in stored order, and which of
// them never reach the stored text.

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace game {

// Every field of the record, in the stored order; numbers count from 1.
inline constexpr const char* kFieldsInOrder =
    // 1 to 15
    "timeStartLiveFill timeEndLiveTichLuy timeEndLightningTichLuy timeEndHourglassTichLuy timeEndLavaLose "
    "isNew timeInstall timeLastOpen daysPlayed totalDays totalSession _7daysPlayed _30daysPlayed "
    "_7daystotalSession _30daysTotalSession "
    // 16 to 33
    "level indexLevel isNextLevel coin currentDailyReward lastDailyDay isResetDaily lastExtraDay "
    "currentDailyBonus isMusicOn isSoundOn isVibrate isNoAds isStarterPack countBoosterPack isAdsPack "
    "iapNeverGiveUp currentZidudSkin "
    // 34 to 64
    "zidudSkinUnlockStatus currentBaseplate baseplateUnlockStatus currentZidud zidudUnlockStatus "
    "easyDuration hardDuration cp_start_norm cp_start_hard easyRetry hardRetry easyTimeHit "
    "cp_complete_norm isFirstPurchased firstOpenTime countDayPlayed currentDayPlayed heartUsed "
    "fbSumFailCount campName audienceTarget countryCode countryRecordsScore totalUser totalScore "
    "totalWinCount userRank countryRecordsWinCount userID currentBackgroundSkin "
    "backgroundSkinUnlockStatus "
    // 65 to 89
    "isRate ticket ticketInfinity isFirstStart playerDataChanges playerRaceDataChanges tourStartLevel "
    "tourEndLevel playerTours isStartTour tourStage tourStartTime tourEndTime isFinishTour raceStartLevel "
    "raceEndLevel playerRaces isStartRace raceStage raceStartTime raceEndTime isFinishRace interAdCount "
    "rewardAdCound rewardLevelAdCound "
    // 90 to 122
    "allDailyChallengeStatus currentDailyChallenge allDailyChallengeRewardStatus monthCount "
    "allDailyChallengeUnlockStatus isTutChallenge currentDailyChallengeDay isStarterPackFirstOpen "
    "ticketChestCount ticketChestId ticketChestCountShow ticketRewardCount skinChestCount skinChestId "
    "skinChestCountShow skinRewardCount levelChestCountId rewardShareCount countBarCurrent countBarStart "
    "lastSpinProgress currentSpinProgress isFirstSpin adsStartTimeCount adsStartNumCount adsDayReset "
    "adsCountInToday currentVersion currentVersionLevelCount newUpdateLevels allLevelPools silverTicket "
    "isOpenHint "
    // 123 to 150
    "life dayOffGame dayFreeLive timeCountFillHeart gold countAdsShowRemoveAds firstInter "
    "loseChallengeToday freeFillLiveToday setStartGold tl_hammer tl_punching tl_unscrew tl_undo tl_live "
    "hasTut unlockBoosterIndex fisrtReplay indexChestLevel showEvent_crazysummer2024 "
    "index_crazysummer2024 iapEventLastWeek iapEventThisWeek countWeekResetEvent "
    "countWeekResetBoosterPack playChallengeToday indexSpin processSpin "
    // 151 to 175
    "woodsPass levelPass rewardPass_free rewardPass_vip boughtMasterPass currentMonthPass currentYearPass "
    "getBankEnd getUnclaimed waitingEndPass maxLive tutorialMasterPass winStreak accumulate_winstreak "
    "tl_hourGlass tl_hourGlass_infinity tl_lightning tl_lightning_infinity free_lightning free_hourGlass "
    "warningHardWinStreak firstInfoWinStreak doneTutWinStreakIngame hasTutFreeLightning "
    "hasTutFreeHourGlass "
    // 176 to 192
    "userName userAvatar userFrame userTheme userProfileID userJoinDate isRegisted countEditProfile "
    "userNumberID firstTryWin retryLevel countFailInOneStep countReplayThisLevel claimFramePass "
    "isSyncServerData versionSave clickFollowFacebook "
    // 193 to 214
    "isVip3 isVip7 isVip30 timeEndRemoveAdsVip3 timeEndRemoveAdsVip7 timeEndRemoveAdsVip30 "
    "vip3RewardRemain vip7RewardRemain vip30RewardRemain vip3StartRewardDay vip7StartRewardDay "
    "vip30StartRewardDay vipFirstNoti isLimited1 isLimited2 isLimited3 canShowLimited allowShowLimited "
    "timeStartLimitedOffer timeEndLimitedOfferNoAds isIAPUser iapGrantedTransactions "
    // 215 to 239
    "dayQuest totalScoreQuest quest_dailyLogin quest_pass3Levels quest_pass5Levels quest_pass7Levels "
    "quest_passDailyChallenge quest_firstTryWin5 quest_firstTryWin10 quest_pass3LienTiep "
    "quest_pass5LienTiep quest_collect500 quest_watchAds questReward firstOpenQuest dayLavaQuest "
    "doneLavaQuestToday loseLavaQuestToday processLavaQuest olduserLeftLavaQuest userLeftLavaQuest "
    "winNumThisSession startSessionLava timeLoseLava hasTutorialLava "
    // 240 to 259
    "lose_s1 lose_s2 lose_by_time_s1 lose_by_time_s2 booster_spend start_s1 start_s2 complete_s1 "
    "total_booster_spend totalPlayTime totalPlayTime_stage1 totalPlayTime_stage2 reduceLifeCountMove "
    "lastSessionStartAt countIndexShowIAPStart isIAP countReplayToday sumstart_s2 sumcomplete_s2 "
    "level1Sumads "
    // 260 to 283
    "endlessIndex lastOnlineEndless zidudTreasureScore zidudTreasureLevel zidudTreasureStarted "
    "lastOnlineZidudTreasure specialTreasureScore specialTreasureLevel specialTreasureStarted "
    "lastOnlineSpecialTreasure tl_x2Reward timeEndX2TichLuy collectionSeason status_cardCollection "
    "status_cardCollection_watched duplicateCardStar categoryStatus collectionPhase "
    "doneFisrtOpenCollection listPackNeedOpen indexDailyReward getDailyReward1 countPushNoti dailyHeartClaim ";

// Fields of the record that never reach the stored text.
inline const std::set<std::string> kNeverStored = {"firstOpenTime", "countryRecordsScore", "countryRecordsWinCount",
                                            "allLevelPools"};

// Splits on whitespace, keeping the order and any duplicates. Runs of spaces count as one
// separator and a trailing space adds no empty word, so the table may end with one. The text must
// not be null, since a string is built from it. Being inline, the function can be defined in a
// header that several sources include.
inline std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  // A default-constructed stream iterator marks the end of input, so the pair covers every word up
  // to there. The braces still pick the vector's range constructor, because a stream iterator
  // cannot turn into a string and so cannot be taken as a list element.
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

/// The keys a written record carries, in order.
inline std::vector<std::string> StoredKeysInOrder() {
  // The whole table is split first, omitted names included, so positions match the numbering in
  // the table's comments until the filter runs.
  const std::vector<std::string> table = Words(kFieldsInOrder);
  std::vector<std::string> stored;
  // Copying keeps the relative order, so dropping a name closes the gap without moving the others:
  // isFirstPurchased is followed directly by countDayPlayed once firstOpenTime is gone. With 283
  // names in the table and four in the set, 279 keys remain. The match is exact and
  // case-sensitive, so a set entry spelled differently from the table filters nothing and its name
  // stays among the expected keys.
  std::copy_if(table.begin(), table.end(), std::back_inserter(stored),
               [](const std::string& name) { return !kNeverStored.contains(name); });
  return stored;
}

}  // namespace game
