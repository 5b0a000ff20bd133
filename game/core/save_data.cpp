/*
 * Sets up a new save record and lists the fields that are stored. A visit hands each field to the
 * visitor as a key and a reference, so one list serves both for writing a record out and for
 * reading it back. SaveData::VisitFields runs its parts in a fixed order, and a backup made
 * through PlayerDataShort runs the same visit through a filter, so a key added here also enters
 * backups unless its name is on the left-out list. Bounds and minimum lengths are only passed
 * along here; applying them is the visitor's work.
 */
#include "game/core/save_data.h"

#include <fmt/format.h>

#include "game/core/game_const.h"

namespace game {

// The quoted keys are what a visitor stores or looks up, so a member can be renamed freely but a
// changed key no longer finds values saved under the old one.
void PlayerRecord::VisitFields(engine::FieldVisitor& v) {
  v.Field("playerID", playerID);
  v.Field("playerLevelStart", playerLevelStart);
  v.Field("playerLevelCurrent", playerLevelCurrent);
  v.Field("playerSprite", playerSprite);
  v.Field("playerCountryCode", playerCountryCode);
  v.Field("anim", anim);
}

// The caller supplies the time, so no clock is read here; members not set below keep their
// declared defaults.
SaveData SaveData::Create(engine::DateTime creationTime) {
  SaveData data;
  // Computed once so that both day numbers agree: a new record has zero days between install and
  // last open.
  const std::int32_t today = GameConst::DaysSinceOriginal(creationTime);
  data.timeInstall = today;
  data.timeLastOpen = today;
  // After a reload the stored timeInstall is what remains of this moment, and that holds only a
  // day number.
  data.firstOpenTime = creationTime;
  // Month first, zero-padded, and no day: a creation in March 2025 gives "03/2025". As text these
  // do not sort by date, since "01/2026" comes before it.
  data.userJoinDate = fmt::format("{:02}/{:04}", creationTime.month(), creationTime.year());
  return data;
}

// firstOpenTime, countryRecordsScore, countryRecordsWinCount and allLevelPools
// are never stored, so they have no line here. The parts follow the record's
// sections, in stored order.
void SaveData::VisitFields(engine::FieldVisitor& v) {
  // Each part is called once. A part missing from this list would still compile, yet its fields
  // would silently stop being saved and loaded.
  VisitTimersAndDays(v);
  VisitLevelLoginAndSettings(v);
  VisitUnlocksAttributionAndLeaderboard(v);
  VisitTicketsTournamentAndRace(v);
  VisitChallengeChestsAndSpins(v);
  VisitLivesGoldAndBoosters(v);
  VisitPassAndWinStreak(v);
  VisitProfileAndSync(v);
  VisitVipAndLimitedOffers(v);
  VisitQuestsAndDiraDeror(v);
  VisitLevelAnalyticsAndSession(v);
  VisitTreasuresAndCollection(v);
}

// Timer ends and day counting
void SaveData::VisitTimersAndDays(engine::FieldVisitor& v) {
  v.Field("timeStartLiveFill", timeStartLiveFill);
  v.Field("timeEndLiveTichLuy", timeEndLiveTichLuy);
  v.Field("timeEndLightningTichLuy", timeEndLightningTichLuy);
  v.Field("timeEndHourglassTichLuy", timeEndHourglassTichLuy);
  v.Field("timeEndLavaLose", timeEndLavaLose);
  v.Field("isNew", isNew);
  // Create fills these two with day numbers, not clock times, so they compare and subtract in
  // whole days.
  v.Field("timeInstall", timeInstall);
  v.Field("timeLastOpen", timeLastOpen);
  v.Field("daysPlayed", daysPlayed);
  v.Field("totalDays", totalDays);
  v.Field("totalSession", totalSession);
  // The four counters with a leading underscore are stored but left out of backups; the day and
  // session totals above them are carried.
  v.Field("_7daysPlayed", _7daysPlayed);
  v.Field("_30daysPlayed", _30daysPlayed);
  v.Field("_7daystotalSession", _7daystotalSession);
  v.Field("_30daysTotalSession", _30daysTotalSession);
}

// Level, daily login, settings, first purchases
void SaveData::VisitLevelLoginAndSettings(engine::FieldVisitor& v) {
  // The range gives only a lower bound of 0; level and indexLevel have no upper bound here.
  v.Field("level", level, engine::Range{0});
  v.Field("indexLevel", indexLevel, engine::Range{0});
  v.Field("isNextLevel", isNextLevel);
  v.Field("coin", coin);
  v.Field("currentDailyReward", currentDailyReward, engine::Range{0, 7});
  v.Field("lastDailyDay", lastDailyDay);
  v.Field("isResetDaily", isResetDaily);
  v.Field("lastExtraDay", lastExtraDay);
  v.Field("currentDailyBonus", currentDailyBonus);
  // These three switches are stored with the record but left out of backups, so a backup does not
  // carry one device's choices to another.
  v.Field("isMusicOn", isMusicOn);
  v.Field("isSoundOn", isSoundOn);
  v.Field("isVibrate", isVibrate);
  v.Field("isNoAds", isNoAds);
  v.Field("isStarterPack", isStarterPack);
  v.Field("countBoosterPack", countBoosterPack);
  v.Field("isAdsPack", isAdsPack);
  v.Field("iapNeverGiveUp", iapNeverGiveUp);
  // This field and zidudSkinUnlockStatus are left out of backups, which carry the separate
  // zidudSkinData text instead.
  v.Field("currentZidudSkin", currentZidudSkin);
}

// Unlock lists, level analytics, attribution and leaderboard
void SaveData::VisitUnlocksAttributionAndLeaderboard(engine::FieldVisitor& v) {
  v.Field("zidudSkinUnlockStatus", zidudSkinUnlockStatus);
  v.Field("currentBaseplate", currentBaseplate);
  v.Field("baseplateUnlockStatus", baseplateUnlockStatus);
  v.Field("currentZidud", currentZidud);
  v.Field("zidudUnlockStatus", zidudUnlockStatus);
  v.Field("easyDuration", easyDuration);
  v.Field("hardDuration", hardDuration);
  v.Field("cp_start_norm", cp_start_norm);
  v.Field("cp_start_hard", cp_start_hard);
  v.Field("easyRetry", easyRetry);
  v.Field("hardRetry", hardRetry);
  v.Field("easyTimeHit", easyTimeHit);
  v.Field("cp_complete_norm", cp_complete_norm);
  v.Field("isFirstPurchased", isFirstPurchased);
  v.Field("countDayPlayed", countDayPlayed);
  v.Field("currentDayPlayed", currentDayPlayed);
  v.Field("heartUsed", heartUsed);
  // From here to the end of this part a backup carries nothing, userID included; userProfileID and
  // userNumberID, visited with the profile, are carried.
  v.Field("fbSumFailCount", fbSumFailCount);
  v.Field("campName", campName);
  v.Field("audienceTarget", audienceTarget);
  v.Field("countryCode", countryCode);
  v.Field("totalUser", totalUser);
  v.Field("totalScore", totalScore);
  v.Field("totalWinCount", totalWinCount);
  v.Field("userRank", userRank);
  v.Field("userID", userID);
  v.Field("currentBackgroundSkin", currentBackgroundSkin);
  v.Field("backgroundSkinUnlockStatus", backgroundSkinUnlockStatus);
}

// Rating, tickets, dormant tournament and race, ad counters
void SaveData::VisitTicketsTournamentAndRace(engine::FieldVisitor& v) {
  v.Field("isRate", isRate);
  v.Field("ticket", ticket);
  v.Field("ticketInfinity", ticketInfinity);
  v.Field("isFirstStart", isFirstStart);
  // The tournament and race block, from here to isFinishRace, stays in the save record only: its
  // keys are all on the backup's left-out list.
  v.Field("playerDataChanges", playerDataChanges);
  v.Field("playerRaceDataChanges", playerRaceDataChanges);
  v.Field("tourStartLevel", tourStartLevel);
  v.Field("tourEndLevel", tourEndLevel);
  v.Field("playerTours", playerTours);
  v.Field("isStartTour", isStartTour);
  v.Field("tourStage", tourStage);
  v.Field("tourStartTime", tourStartTime);
  v.Field("tourEndTime", tourEndTime);
  v.Field("isFinishTour", isFinishTour);
  v.Field("raceStartLevel", raceStartLevel);
  v.Field("raceEndLevel", raceEndLevel);
  v.Field("playerRaces", playerRaces);
  v.Field("isStartRace", isStartRace);
  v.Field("raceStage", raceStage);
  v.Field("raceStartTime", raceStartTime);
  v.Field("raceEndTime", raceEndTime);
  v.Field("isFinishRace", isFinishRace);
  v.Field("interAdCount", interAdCount);
  // Keys are matched letter by letter, so the spelling rewardAdCound has to stay as it is for
  // older saves to be found. Backups carry it but not rewardLevelAdCound.
  v.Field("rewardAdCound", rewardAdCound);
  v.Field("rewardLevelAdCound", rewardLevelAdCound);
}

// Daily challenge, chests, spins and fields that no feature reads
void SaveData::VisitChallengeChestsAndSpins(engine::FieldVisitor& v) {
  v.Field("allDailyChallengeStatus", allDailyChallengeStatus);
  v.Field("currentDailyChallenge", currentDailyChallenge, engine::Range{0});
  v.Field("allDailyChallengeRewardStatus", allDailyChallengeRewardStatus);
  v.Field("monthCount", monthCount);
  v.Field("allDailyChallengeUnlockStatus", allDailyChallengeUnlockStatus);
  v.Field("isTutChallenge", isTutChallenge);
  v.Field("currentDailyChallengeDay", currentDailyChallengeDay);
  v.Field("isStarterPackFirstOpen", isStarterPackFirstOpen);
  // From here to the end of this part the fields are stored but left out of backups. Removing a
  // line, even for a field nothing reads, stops its value from being stored.
  v.Field("ticketChestCount", ticketChestCount);
  v.Field("ticketChestId", ticketChestId);
  v.Field("ticketChestCountShow", ticketChestCountShow);
  v.Field("ticketRewardCount", ticketRewardCount);
  v.Field("skinChestCount", skinChestCount);
  v.Field("skinChestId", skinChestId);
  v.Field("skinChestCountShow", skinChestCountShow);
  v.Field("skinRewardCount", skinRewardCount);
  v.Field("levelChestCountId", levelChestCountId);
  v.Field("rewardShareCount", rewardShareCount);
  v.Field("countBarCurrent", countBarCurrent);
  v.Field("countBarStart", countBarStart);
  v.Field("lastSpinProgress", lastSpinProgress);
  v.Field("currentSpinProgress", currentSpinProgress);
  v.Field("isFirstSpin", isFirstSpin);
  v.Field("adsStartTimeCount", adsStartTimeCount);
  v.Field("adsStartNumCount", adsStartNumCount);
  v.Field("adsDayReset", adsDayReset);
  v.Field("adsCountInToday", adsCountInToday);
  v.Field("currentVersion", currentVersion);
  v.Field("currentVersionLevelCount", currentVersionLevelCount);
  v.Field("newUpdateLevels", newUpdateLevels);
  v.Field("silverTicket", silverTicket);
  v.Field("isOpenHint", isOpenHint);
}

// Lives, gold, boosters, events and spins
void SaveData::VisitLivesGoldAndBoosters(engine::FieldVisitor& v) {
  v.Field("life", life);
  v.Field("dayOffGame", dayOffGame);
  v.Field("dayFreeLive", dayFreeLive);
  v.Field("timeCountFillHeart", timeCountFillHeart);
  // A backup carries gold but leaves out freeFillLiveToday and setStartGold below, so those two do
  // not come along with the balance.
  v.Field("gold", gold);
  v.Field("countAdsShowRemoveAds", countAdsShowRemoveAds);
  v.Field("firstInter", firstInter);
  v.Field("loseChallengeToday", loseChallengeToday);
  v.Field("freeFillLiveToday", freeFillLiveToday);
  v.Field("setStartGold", setStartGold);
  v.Field("tl_hammer", tl_hammer);
  v.Field("tl_punching", tl_punching);
  v.Field("tl_unscrew", tl_unscrew);
  v.Field("tl_undo", tl_undo);
  v.Field("tl_live", tl_live);
  v.Field("hasTut", hasTut);
  v.Field("unlockBoosterIndex", unlockBoosterIndex, engine::Range{0, 4});
  v.Field("fisrtReplay", fisrtReplay);
  v.Field("indexChestLevel", indexChestLevel, engine::Range{0, 6});
  // The six event and weekly fields from here to countWeekResetBoosterPack are left out of
  // backups; playChallengeToday and the spin fields after them are carried.
  v.Field("showEvent_crazysummer2024", showEvent_crazysummer2024);
  v.Field("index_crazysummer2024", index_crazysummer2024);
  v.Field("iapEventLastWeek", iapEventLastWeek);
  v.Field("iapEventThisWeek", iapEventThisWeek);
  v.Field("countWeekResetEvent", countWeekResetEvent);
  v.Field("countWeekResetBoosterPack", countWeekResetBoosterPack);
  v.Field("playChallengeToday", playChallengeToday);
  v.Field("indexSpin", indexSpin);
  v.Field("processSpin", processSpin);
}

// Pass, win streak and timed boosts
void SaveData::VisitPassAndWinStreak(engine::FieldVisitor& v) {
  v.Field("woodsPass", woodsPass);
  v.Field("levelPass", levelPass);
  // Both reward lists take their minimum length from kPassTiers, so one tier index fits the free
  // and the vip list alike.
  v.Field("rewardPass_free", rewardPass_free, engine::MinLength{kPassTiers});
  v.Field("rewardPass_vip", rewardPass_vip, engine::MinLength{kPassTiers});
  v.Field("boughtMasterPass", boughtMasterPass);
  v.Field("currentMonthPass", currentMonthPass);
  v.Field("currentYearPass", currentYearPass);
  v.Field("getBankEnd", getBankEnd);
  v.Field("getUnclaimed", getUnclaimed);
  v.Field("waitingEndPass", waitingEndPass);
  v.Field("maxLive", maxLive);
  v.Field("tutorialMasterPass", tutorialMasterPass);
  // winStreak is bounded to 0 through 3 while accumulate_winstreak has no bound, so 3 and 9
  // together are valid. RepairWinStreak below compares the two.
  v.Field("winStreak", winStreak, engine::Range{0, 3});
  v.Field("accumulate_winstreak", accumulate_winstreak);
  v.Field("tl_hourGlass", tl_hourGlass);
  v.Field("tl_hourGlass_infinity", tl_hourGlass_infinity);
  v.Field("tl_lightning", tl_lightning);
  v.Field("tl_lightning_infinity", tl_lightning_infinity);
  v.Field("free_lightning", free_lightning);
  v.Field("free_hourGlass", free_hourGlass);
  v.Field("warningHardWinStreak", warningHardWinStreak);
  v.Field("firstInfoWinStreak", firstInfoWinStreak);
  v.Field("doneTutWinStreakIngame", doneTutWinStreakIngame);
  v.Field("hasTutFreeLightning", hasTutFreeLightning);
  v.Field("hasTutFreeHourGlass", hasTutFreeHourGlass);
}

// Profile and server sync
void SaveData::VisitProfileAndSync(engine::FieldVisitor& v) {
  v.Field("userName", userName);
  v.Field("userAvatar", userAvatar);
  v.Field("userFrame", userFrame);
  v.Field("userTheme", userTheme);
  v.Field("userProfileID", userProfileID);
  v.Field("userJoinDate", userJoinDate);
  v.Field("isRegisted", isRegisted);
  v.Field("countEditProfile", countEditProfile);
  v.Field("userNumberID", userNumberID);
  v.Field("firstTryWin", firstTryWin);
  // retryLevel and the two counters after it are the only fields of this part that backups leave
  // out.
  v.Field("retryLevel", retryLevel);
  v.Field("countFailInOneStep", countFailInOneStep);
  v.Field("countReplayThisLevel", countReplayThisLevel);
  v.Field("claimFramePass", claimFramePass);
  v.Field("isSyncServerData", isSyncServerData);
  v.Field("versionSave", versionSave);
  v.Field("clickFollowFacebook", clickFollowFacebook);
}

// VIP and limited offers
void SaveData::VisitVipAndLimitedOffers(engine::FieldVisitor& v) {
  // Making a backup can change these three flags: PlayerDataShort::CopyData first writes the offer
  // manager's values into the record it is given.
  v.Field("isVip3", isVip3);
  v.Field("isVip7", isVip7);
  v.Field("isVip30", isVip30);
  v.Field("timeEndRemoveAdsVip3", timeEndRemoveAdsVip3);
  v.Field("timeEndRemoveAdsVip7", timeEndRemoveAdsVip7);
  v.Field("timeEndRemoveAdsVip30", timeEndRemoveAdsVip30);
  v.Field("vip3RewardRemain", vip3RewardRemain);
  v.Field("vip7RewardRemain", vip7RewardRemain);
  v.Field("vip30RewardRemain", vip30RewardRemain);
  v.Field("vip3StartRewardDay", vip3StartRewardDay);
  v.Field("vip7StartRewardDay", vip7StartRewardDay);
  v.Field("vip30StartRewardDay", vip30StartRewardDay);
  // The one field of this part that backups leave out; the offer times and iapGrantedTransactions
  // are carried.
  v.Field("vipFirstNoti", vipFirstNoti);
  v.Field("isLimited1", isLimited1);
  v.Field("isLimited2", isLimited2);
  v.Field("isLimited3", isLimited3);
  v.Field("canShowLimited", canShowLimited);
  v.Field("allowShowLimited", allowShowLimited);
  v.Field("timeStartLimitedOffer", timeStartLimitedOffer);
  v.Field("timeEndLimitedOfferNoAds", timeEndLimitedOfferNoAds);
  v.Field("isIAPUser", isIAPUser);
  v.Field("iapGrantedTransactions", iapGrantedTransactions);
}

// Daily quests and Dira Deror
void SaveData::VisitQuestsAndDiraDeror(engine::FieldVisitor& v) {
  v.Field("dayQuest", dayQuest);
  v.Field("totalScoreQuest", totalScoreQuest);
  v.Field("quest_dailyLogin", quest_dailyLogin);
  v.Field("quest_pass3Levels", quest_pass3Levels);
  v.Field("quest_pass5Levels", quest_pass5Levels);
  v.Field("quest_pass7Levels", quest_pass7Levels);
  v.Field("quest_passDailyChallenge", quest_passDailyChallenge);
  v.Field("quest_firstTryWin5", quest_firstTryWin5);
  v.Field("quest_firstTryWin10", quest_firstTryWin10);
  v.Field("quest_pass3LienTiep", quest_pass3LienTiep);
  v.Field("quest_pass5LienTiep", quest_pass5LienTiep);
  v.Field("quest_collect500", quest_collect500);
  // The only quest field that backups leave out; the other quest and lava fields in this part are
  // carried.
  v.Field("quest_watchAds", quest_watchAds);
  // The minimum length goes along with the list so that a visitor reading a shorter one can bring
  // it up to kQuestChests entries.
  v.Field("questReward", questReward, engine::MinLength{kQuestChests});
  v.Field("firstOpenQuest", firstOpenQuest);
  v.Field("dayLavaQuest", dayLavaQuest);
  v.Field("doneLavaQuestToday", doneLavaQuestToday);
  v.Field("loseLavaQuestToday", loseLavaQuestToday);
  v.Field("processLavaQuest", processLavaQuest, engine::Range{0, 7});
  v.Field("olduserLeftLavaQuest", olduserLeftLavaQuest);
  v.Field("userLeftLavaQuest", userLeftLavaQuest);
  v.Field("winNumThisSession", winNumThisSession);
  v.Field("startSessionLava", startSessionLava);
  v.Field("timeLoseLava", timeLoseLava);
  v.Field("hasTutorialLava", hasTutorialLava);
}

// Level analytics and session state
void SaveData::VisitLevelAnalyticsAndSession(engine::FieldVisitor& v) {
  // Backups leave out this whole part, so a new field here needs its name on the left-out list too
  // if it is to be treated alike.
  v.Field("lose_s1", lose_s1);
  v.Field("lose_s2", lose_s2);
  v.Field("lose_by_time_s1", lose_by_time_s1);
  v.Field("lose_by_time_s2", lose_by_time_s2);
  v.Field("booster_spend", booster_spend);
  v.Field("start_s1", start_s1);
  v.Field("start_s2", start_s2);
  v.Field("complete_s1", complete_s1);
  v.Field("total_booster_spend", total_booster_spend);
  v.Field("totalPlayTime", totalPlayTime);
  v.Field("totalPlayTime_stage1", totalPlayTime_stage1);
  v.Field("totalPlayTime_stage2", totalPlayTime_stage2);
  v.Field("reduceLifeCountMove", reduceLifeCountMove);
  v.Field("lastSessionStartAt", lastSessionStartAt);
  v.Field("countIndexShowIAPStart", countIndexShowIAPStart, engine::Range{0, 3});
  v.Field("isIAP", isIAP);
  v.Field("countReplayToday", countReplayToday);
  v.Field("sumstart_s2", sumstart_s2);
  v.Field("sumcomplete_s2", sumcomplete_s2);
  v.Field("level1Sumads", level1Sumads);
}

// Treasures, card collection, daily reward
void SaveData::VisitTreasuresAndCollection(engine::FieldVisitor& v) {
  v.Field("endlessIndex", endlessIndex);
  // PlayerDataShort inserts its skin and badge texts when this key passes. The field has to keep
  // its name, stay without a range and remain in this visit, or backups lose both texts.
  v.Field("lastOnlineEndless", lastOnlineEndless);
  v.Field("zidudTreasureScore", zidudTreasureScore);
  v.Field("zidudTreasureLevel", zidudTreasureLevel);
  v.Field("zidudTreasureStarted", zidudTreasureStarted);
  v.Field("lastOnlineZidudTreasure", lastOnlineZidudTreasure);
  v.Field("specialTreasureScore", specialTreasureScore);
  v.Field("specialTreasureLevel", specialTreasureLevel);
  v.Field("specialTreasureStarted", specialTreasureStarted);
  v.Field("lastOnlineSpecialTreasure", lastOnlineSpecialTreasure);
  v.Field("tl_x2Reward", tl_x2Reward);
  v.Field("timeEndX2TichLuy", timeEndX2TichLuy);
  v.Field("collectionSeason", collectionSeason);
  // Both card lists share one minimum length, kCollectionCards, so an index within it fits either
  // list; categoryStatus below takes its own from kCollectionSets.
  v.Field("status_cardCollection", status_cardCollection, engine::MinLength{kCollectionCards});
  v.Field("status_cardCollection_watched", status_cardCollection_watched, engine::MinLength{kCollectionCards});
  v.Field("duplicateCardStar", duplicateCardStar);
  v.Field("categoryStatus", categoryStatus, engine::MinLength{kCollectionSets});
  v.Field("collectionPhase", collectionPhase, engine::Range{0, 2});
  v.Field("doneFisrtOpenCollection", doneFisrtOpenCollection);
  // Of the fields after lastOnlineEndless, backups carry just this one and dailyHeartClaim.
  v.Field("listPackNeedOpen", listPackNeedOpen);
  v.Field("indexDailyReward", indexDailyReward, engine::Range{0});
  v.Field("getDailyReward1", getDailyReward1);
  v.Field("countPushNoti", countPushNoti);
  v.Field("dailyHeartClaim", dailyHeartClaim);
}

// Raises the running count to at least the current streak and never lowers it: a streak of 3 with
// a count of 0 gives a count of 3, while 2 with 9 stays as it is. Running it twice changes nothing
// more. No visit calls it, so visiting a record does not repair it by itself.
void RepairWinStreak(SaveData& data) {
  if (data.accumulate_winstreak < data.winStreak) data.accumulate_winstreak = data.winStreak;
}

}  // namespace game
