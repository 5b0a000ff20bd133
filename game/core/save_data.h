#pragma once
// The player's save record: the whole persistent state in one flat record,
// stored as one JSON text. The members' names are the stored keys (odd
// spellings included) and their order is the stored order, so neither may
// change. Every feature reads and writes the fields of the one live record in
// place; there are no accessors.
//
// Time units used below: a day number is whole days (truncated toward zero)
// since 2023-03-01 or since 2020-01-01, as each field says; seconds since
// 2020-01-01 are whole seconds; OLE Automation dates are days since
// 1899-12-30 with the time of day as the fraction.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/time/date_time.h"
#include "game/core/country_record.h"

namespace game {

/// One participant row of the dormant tournament and race lists.
struct PlayerRecord : engine::Record {
  /// The participant's id.
  std::string playerID;
  /// Level at which the participant joined.
  std::int32_t playerLevelStart = 0;
  /// Level the participant stands at.
  std::int32_t playerLevelCurrent = 0;
  /// Name of the participant's picture.
  std::string playerSprite;
  /// The participant's country code.
  std::string playerCountryCode;
  /// Name of the participant's screw-skin catalogue entry.
  std::string anim;

  void VisitFields(engine::FieldVisitor& v) override;
  bool operator==(const PlayerRecord&) const = default;
};

/// The save record. A default record holds the new-record values that need
/// no clock; a new player's record comes from Create.
struct SaveData : engine::Record {
  /// Number of tiers of the monthly pass, and so of each pass reward array.
  static constexpr std::size_t kPassTiers = 31;
  /// Number of daily quest chests, and so of questReward.
  static constexpr std::size_t kQuestChests = 5;
  /// Number of collection cards (kCollectionSets sets of 9).
  static constexpr std::size_t kCollectionCards = 135;
  /// Number of sets in the card collection, and so of categoryStatus.
  static constexpr std::size_t kCollectionSets = 15;

  /// A new player's record, created at `creationTime` (the device clock).
  static SaveData Create(engine::DateTime creationTime);

  /// Lists the stored fields in stored order; the four never-stored fields are left out.
  /// The indexes and fixed-length lists carry the bounds their users rely on.
  void VisitFields(engine::FieldVisitor& v) override;
  bool operator==(const SaveData&) const = default;

  // Timer ends and day counting
  /// Start of the running life refill, in seconds since 2020-01-01 (trusted time); each refilled life moves it on by
  /// 1800.
  std::int32_t timeStartLiveFill = 0;
  /// End of unlimited lives, seconds since 2020-01-01 (now + tl_live when unlimited lives are granted).
  std::int32_t timeEndLiveTichLuy = 0;
  /// End of the unlimited lightning boost, seconds since 2020-01-01 (now + tl_lightning_infinity).
  std::int32_t timeEndLightningTichLuy = 0;
  /// End of the unlimited hourglass boost, seconds since 2020-01-01 (now + tl_hourGlass_infinity).
  std::int32_t timeEndHourglassTichLuy = 0;
  /// End of the Dira Deror cool-down after a loss, seconds since 2020-01-01 (now + timeLoseLava).
  std::int32_t timeEndLavaLose = 0;
  /// Marks a record that has never been through a load; the first load replaces such a record at level 0 and clears
  /// the flag.
  bool isNew = true;
  /// Day number of the first launch (whole days since 2023-03-01, device clock at creation).
  std::int32_t timeInstall = 0;
  /// Day number (days since 2023-03-01, trusted time) of the last launch that was counted.
  std::int32_t timeLastOpen = 0;
  /// Number of distinct days with a counted launch; +1 at each day roll-over.
  std::int32_t daysPlayed = 1;
  /// Days from timeInstall to the day of the last roll-over.
  std::int32_t totalDays = 0;
  /// Launches counted, +1 at each load of an existing record.
  std::int32_t totalSession = 0;
  /// Days counted in the current 7-day window (+1 at each day roll-over; restarted by the analytics check).
  std::int32_t _7daysPlayed = 0;
  /// Days counted in the current 30-day window (as above, 30 days).
  std::int32_t _30daysPlayed = 0;
  /// Launches counted in the current 7-day window (+1 at each load).
  std::int32_t _7daystotalSession = 0;
  /// Launches counted in the current 30-day window (+1 at each load).
  std::int32_t _30daysTotalSession = 0;

  // Level, daily login, settings, first purchases
  /// Index of the level to play next, 0-based (level 1 on screen is 0); +1 after a won level.
  std::int32_t level = 0;
  /// Index of the level asset last resolved for level.
  std::int32_t indexLevel = 0;
  /// True while the second step of the current level is played: set when step 1 is won, cleared when step 2 is won
  /// and when a level is started from home.
  bool isNextLevel = false;
  /// Not used by any feature (stays 0).
  std::int32_t coin = 0;
  /// Days of the 7-day login reward claimed (0-7); set back to 0 when it stands at 7 and a new day's reward is due.
  std::int32_t currentDailyReward = 0;
  /// Day number (days since 2023-03-01) of the last daily login reward claimed.
  std::int32_t lastDailyDay = 0;
  /// Set when the 7-day login cycle starts again.
  bool isResetDaily = false;
  /// Not used by any feature (stays 0).
  std::int32_t lastExtraDay = 0;
  /// Progress in the daily bonus list; back to 0 at the daily quest reset.
  std::int32_t currentDailyBonus = 0;
  /// Music setting.
  bool isMusicOn = true;
  /// Sound-effects setting; every effect cue checks it.
  bool isSoundOn = true;
  /// Haptics setting.
  bool isVibrate = true;
  /// Remove-ads owned.
  bool isNoAds = false;
  /// Starter pack bought.
  bool isStarterPack = false;
  /// Booster packs bought; back to 0 at every second weekly reset.
  std::int32_t countBoosterPack = 0;
  /// Not used by any feature.
  bool isAdsPack = false;
  /// Which never-give-up pack the continue-or-quit popup offers: 0 the first, 1 the second; set to 1 when the first
  /// is granted and to 0 when the second is.
  std::int32_t iapNeverGiveUp = 0;
  /// Not used by any feature (screw skins keep their own record).
  std::int32_t currentZidudSkin = 0;

  // Unlock lists, level analytics, attribution and leaderboard
  /// Unlock flags of an older screw-skin list; only the cheat panel changes it.
  std::vector<bool> zidudSkinUnlockStatus = {true};
  /// Not used by any feature.
  std::int32_t currentBaseplate = 0;
  /// Unlock flags of base plates; read by the level chest's skin target.
  std::vector<bool> baseplateUnlockStatus = {true};
  /// Not used by any feature.
  std::int32_t currentZidud = 0;
  /// Unlock flags of screws; read by the level chest's skin target.
  std::vector<bool> zidudUnlockStatus = {true};
  /// Seconds spent on step 1 of the current level (analytics).
  std::int32_t easyDuration = 0;
  /// Seconds spent on step 2 of the current level (analytics).
  std::int32_t hardDuration = 0;
  /// Level number (1-based) for which the step-1 checkpoint start was last sent (analytics).
  std::int32_t cp_start_norm = 0;
  /// Level number (1-based) for which the step-2 checkpoint start was last sent (analytics).
  std::int32_t cp_start_hard = 0;
  /// Retries of step 1 of the current level (analytics).
  std::int32_t easyRetry = 0;
  /// Retries of step 2 of the current level (analytics).
  std::int32_t hardRetry = 0;
  /// Moves made in step 1 of the current level (analytics).
  std::int32_t easyTimeHit = 0;
  /// Level number (1-based) of the last completed level (analytics).
  std::int32_t cp_complete_norm = 0;
  /// Set once the first purchase has been made.
  bool isFirstPurchased = false;
  /// Creation time of the record (device clock). Not part of the stored text (the zero date after a load); no feature
  /// reads it.
  engine::DateTime firstOpenTime;
  /// Number of later days (device clock) on which the game was started; see GameConfig.SetupDayPlayed.
  std::int32_t countDayPlayed = 0;
  /// Day number (days since 2023-03-01, device clock) of the last start counted by countDayPlayed.
  std::int32_t currentDayPlayed = 0;
  /// Lives lost since the last checkpoint-end analytics event.
  std::int32_t heartUsed = 0;
  /// Level failures counted for analytics.
  std::int32_t fbSumFailCount = 0;
  /// Attribution campaign name.
  std::string campName;
  /// Audience-target text from the attribution lookup.
  std::string audienceTarget;
  /// Country code of the player (country screw, leaderboard).
  std::string countryCode;
  /// Country leaderboard rows. Never stored; filled only by the dormant leaderboard code.
  std::vector<CountryRecord> countryRecordsScore;
  /// Leaderboard: total number of players (dormant).
  std::int32_t totalUser = 0;
  /// Leaderboard: sum of the country scores (dormant).
  std::int32_t totalScore = 0;
  /// Leaderboard: total wins (dormant).
  std::int32_t totalWinCount = 0;
  /// Leaderboard: the player's rank (dormant).
  std::int32_t userRank = -1;
  /// Leaderboard: wins by country. Not part of the stored text; dormant.
  std::vector<CountryRecord> countryRecordsWinCount;
  /// Platform or device user id under which the game server knows the profile.
  std::string userID;
  /// Not used by any feature.
  std::int32_t currentBackgroundSkin = 0;
  /// Unlock flags of backgrounds; only the cheat panel changes it.
  std::vector<bool> backgroundSkinUnlockStatus = {true};

  // Rating, tickets, dormant tournament and race, ad counters
  /// The rating popup was answered or closed; it is not offered again.
  bool isRate = false;
  /// Daily-challenge tickets.
  std::int32_t ticket = 0;
  /// Unlimited tickets; no feature sets it.
  bool ticketInfinity = false;
  /// True until the first launch took the direct road into the first level.
  bool isFirstStart = true;
  /// Tournament rows (dormant).
  std::vector<PlayerRecord> playerDataChanges;
  /// Race rows (dormant).
  std::vector<PlayerRecord> playerRaceDataChanges;
  /// Tournament (dormant).
  std::int32_t tourStartLevel = 0;
  /// Tournament (dormant).
  std::int32_t tourEndLevel = 0;
  /// Tournament participants (dormant).
  std::vector<PlayerRecord> playerTours;
  /// Tournament (dormant).
  bool isStartTour = false;
  /// Tournament stage; reset to 0 at each day roll-over.
  std::int32_t tourStage = 0;
  /// Tournament (dormant).
  std::int32_t tourStartTime = 0;
  /// Tournament (dormant).
  std::int32_t tourEndTime = 0;
  /// Tournament (dormant).
  bool isFinishTour = false;
  /// Race (dormant).
  std::int32_t raceStartLevel = 0;
  /// Race (dormant).
  std::int32_t raceEndLevel = 0;
  /// Race participants (dormant).
  std::vector<PlayerRecord> playerRaces;
  /// Race (dormant).
  bool isStartRace = false;
  /// Race (dormant).
  std::int32_t raceStage = 0;
  /// Race (dormant).
  std::int32_t raceStartTime = 0;
  /// Race (dormant).
  std::int32_t raceEndTime = 0;
  /// Race finished; reset to false at each day roll-over.
  bool isFinishRace = false;
  /// Interstitial ads displayed (attribution counter).
  std::int32_t interAdCount = 0;
  /// Rewarded-ad counter sent with the checkpoint-end event; no feature increases it.
  std::int32_t rewardAdCound = 0;
  /// Rewarded ads of the current level, sent with analytics; reset after a won level; no feature increases it.
  std::int32_t rewardLevelAdCound = 0;

  // Daily challenge, chests, spins and fields that no feature reads
  /// Daily challenge: one completion flag per cell of the 6 x 7 month grid (42 entries once set up).
  std::vector<bool> allDailyChallengeStatus;
  /// Daily challenge: the chosen cell's level id.
  std::int32_t currentDailyChallenge = 0;
  /// Daily challenge: the 5 progress rewards claimed.
  std::vector<bool> allDailyChallengeRewardStatus;
  /// Daily challenge: month of the grid in use, counted as (year - 2023) x 12 + month - 3; a later month clears the
  /// three daily-challenge lists.
  std::int32_t monthCount = 0;
  /// Daily challenge: one unlock flag per cell (42 entries once set up).
  std::vector<bool> allDailyChallengeUnlockStatus;
  /// The daily-challenge tutorial was shown.
  bool isTutChallenge = false;
  /// Day number (days since 2023-03-01) of the last daily-challenge notice.
  std::int32_t currentDailyChallengeDay = 0;
  /// Not used by any feature.
  bool isStarterPackFirstOpen = false;
  /// Progress toward the ticket chest.
  std::int32_t ticketChestCount = 0;
  /// Not used by any feature.
  std::int32_t ticketChestId = 0;
  /// Not used by any feature.
  std::int32_t ticketChestCountShow = 0;
  /// Not used by any feature.
  std::int32_t ticketRewardCount = 0;
  /// Not used by any feature.
  std::int32_t skinChestCount = 0;
  /// Not used by any feature.
  std::int32_t skinChestId = 0;
  /// Not used by any feature.
  std::int32_t skinChestCountShow = 0;
  /// Not used by any feature.
  std::int32_t skinRewardCount = 0;
  /// Ticket-chest target index (read only).
  std::int32_t levelChestCountId = 0;
  /// Rewarded ads watched since the game was loaded (reset at each game load, +1 per rewarded ad).
  std::int32_t rewardShareCount = 0;
  /// Bracket-event bar counter; the level's bracket count is added after a won level.
  std::int32_t countBarCurrent = 0;
  /// The bar counter when the bar event started.
  std::int32_t countBarStart = 0;
  /// Not used by any feature.
  std::int32_t lastSpinProgress = 0;
  /// Progress toward the next lucky spin, capped at GameConfig.spinTarget.
  std::int32_t currentSpinProgress = 0;
  /// Not used by any feature.
  bool isFirstSpin = true;
  /// Not used by any feature.
  double adsStartTimeCount = 0;
  /// Not used by any feature.
  std::int32_t adsStartNumCount = 0;
  /// Not used by any feature.
  std::int32_t adsDayReset = 0;
  /// Not used by any feature.
  std::int32_t adsCountInToday = 0;
  /// Not used by any feature.
  std::int32_t currentVersion = 0;
  /// Not used by any feature.
  std::int32_t currentVersionLevelCount = 130;
  /// Not used by any feature.
  std::vector<std::int32_t> newUpdateLevels;
  /// Not used by any feature; not part of the stored text.
  std::vector<std::vector<std::int32_t>> allLevelPools;
  /// Not used by any feature.
  std::int32_t silverTicket = 0;
  /// The hint was opened for the current level; cleared after a won level.
  bool isOpenHint = false;

  // Lives, gold, boosters, events and spins
  /// Lives, 0 to maxLive.
  std::int32_t life = 5;
  /// Day number (days since 2020-01-01) of the last daily-challenge day check; a new day clears playChallengeToday.
  std::int32_t dayOffGame = 0;
  /// Day number (days since 2020-01-01, trusted time) of the last day on which the lives popup was opened.
  std::int32_t dayFreeLive = 0;
  /// Seconds left until the next life, 1800 per life.
  std::int32_t timeCountFillHeart = 0;
  /// Gold; rewards, prices and purchases change it through GameManager.ChangeGold.
  std::int32_t gold = 1000;
  /// Win interstitials tried since the remove-ads popup last showed.
  std::int32_t countAdsShowRemoveAds = 5;
  /// An interstitial after a win has been tried.
  bool firstInter = false;
  /// Not used by any feature.
  bool loseChallengeToday = false;
  /// The free lives refill is used up; set when the lives popup opens and when the free refill is taken.
  bool freeFillLiveToday = false;
  /// The start gold has been granted (first launch).
  bool setStartGold = false;
  /// Hammer boosters owned.
  std::int32_t tl_hammer = 0;
  /// Extra-hole boosters owned (shown as "key").
  std::int32_t tl_punching = 0;
  /// Unscrew boosters owned.
  std::int32_t tl_unscrew = 0;
  /// Undo boosters owned.
  std::int32_t tl_undo = 0;
  /// Seconds of unlimited lives left.
  std::int32_t tl_live = 0;
  /// The booster-unlock tutorial ran in the current level; cleared after a won level.
  bool hasTut = false;
  /// Boosters unlocked so far, 0 to 4 (undo, key, unscrew, hammer).
  std::int32_t unlockBoosterIndex = 0;
  /// The replay introduction was shown.
  bool fisrtReplay = false;
  /// Level chest in the cycle, 0-6.
  std::int32_t indexChestLevel = 0;
  /// The event pack was shown this period.
  bool showEvent_crazysummer2024 = false;
  /// Index of the event pack on offer; +1 when one is bought; at the period's renewal 1 if a pack was bought in the
  /// ending period, else 0.
  std::int32_t index_crazysummer2024 = 0;
  /// An event pack was bought in the previous period.
  bool iapEventLastWeek = false;
  /// An event pack was bought in this period.
  bool iapEventThisWeek = false;
  /// Weekly resets since the event pack was last renewed (renewed at the remote numWeekResetEvent).
  std::int32_t countWeekResetEvent = 0;
  /// Weekly resets since countBoosterPack was last cleared (cleared at 2).
  std::int32_t countWeekResetBoosterPack = 0;
  /// The daily challenge was played today.
  bool playChallengeToday = false;
  /// Index of the free-spin target in use.
  std::int32_t indexSpin = 0;
  /// Levels won toward the next free spin.
  std::int32_t processSpin = 0;

  // Pass, win streak and timed boosts
  /// Wood collected in the monthly pass.
  std::int32_t woodsPass = 0;
  /// Pass tier reached.
  std::int32_t levelPass = 0;
  /// Free-tier rewards claimed, one per tier (31).
  std::vector<bool> rewardPass_free = std::vector<bool>(kPassTiers);
  /// VIP-tier rewards claimed, one per tier (31).
  std::vector<bool> rewardPass_vip = std::vector<bool>(kPassTiers);
  /// The pass offer was bought for the current season.
  bool boughtMasterPass = false;
  /// Month (1-12) of the pass season in the record.
  std::int32_t currentMonthPass = 0;
  /// Year of the pass season in the record.
  std::int32_t currentYearPass = 0;
  /// The season-end wood bank was paid.
  bool getBankEnd = false;
  /// The season-end unclaimed rewards were paid.
  bool getUnclaimed = false;
  /// A finished season waits for its end popup.
  bool waitingEndPass = false;
  /// Maximum lives: 5, or 8 after the VIP tier-0 pass reward; back to 5 at the pass reset; raised to 5 by the lives
  /// check when 4 or less.
  std::int32_t maxLive = 5;
  /// The pass tutorial was shown.
  bool tutorialMasterPass = false;
  /// Win-streak stage 0-3 (+1 per won level, capped at 3; 0 after a loss).
  std::int32_t winStreak = 0;
  /// Levels won in a row, uncapped; never below winStreak after a load.
  std::int32_t accumulate_winstreak = 0;
  /// Hourglass boosts owned.
  std::int32_t tl_hourGlass = 3;
  /// Seconds of unlimited hourglass left.
  std::int32_t tl_hourGlass_infinity = 0;
  /// Lightning boosts owned.
  std::int32_t tl_lightning = 3;
  /// Seconds of unlimited lightning left.
  std::int32_t tl_lightning_infinity = 0;
  /// The free lightning of the win-streak start screen is still to be given.
  bool free_lightning = true;
  /// The free hourglass of the win-streak start screen is still to be given.
  bool free_hourGlass = true;
  /// The hard-level warning of the win-streak screen was shown.
  bool warningHardWinStreak = false;
  /// The win-streak information was shown.
  bool firstInfoWinStreak = false;
  /// Read by the warning popup's in-level win-streak tutorial check (level index 18); no feature sets it.
  bool doneTutWinStreakIngame = false;
  /// The free-lightning tutorial was shown.
  bool hasTutFreeLightning = false;
  /// The free-hourglass tutorial was shown.
  bool hasTutFreeHourGlass = false;

  // Profile and server sync
  /// Profile name.
  std::string userName;
  /// Profile avatar id.
  std::int32_t userAvatar = 0;
  /// Profile frame id.
  std::int32_t userFrame = 0;
  /// Profile theme id.
  std::int32_t userTheme = 0;
  /// Device identifier, set when the record is created by the save manager.
  std::string userProfileID;
  /// Month of creation as "MM/YYYY" (two-digit month, device clock).
  std::string userJoinDate;
  /// The player registered a name.
  bool isRegisted = false;
  /// Profile edits made (the first is free).
  std::int32_t countEditProfile = 0;
  /// Profile number given by the game server.
  std::string userNumberID;
  /// Levels won at the first try.
  std::int32_t firstTryWin = 0;
  /// The current level is played again after leaving it (set when the app quits during a level, cleared after a win).
  bool retryLevel = false;
  /// Losses in the current step, cleared when a step starts.
  std::int32_t countFailInOneStep = 0;
  /// Replays of the current level, cleared after a win.
  std::int32_t countReplayThisLevel = 0;
  /// The pass profile frame is owned.
  bool claimFramePass = false;
  /// The profile has been synchronised with the game server.
  bool isSyncServerData = false;
  /// Version of the profile backup on the game server.
  std::int64_t versionSave = 0;
  /// The player opened the social page from the settings.
  bool clickFollowFacebook = false;

  // VIP and limited offers
  /// VIP pass of 3 days active (copied from the offer manager at every save).
  bool isVip3 = false;
  /// VIP pass of 7 days active.
  bool isVip7 = false;
  /// VIP pass of 30 days active.
  bool isVip30 = false;
  /// End of the 3-day VIP no-ads time as an OLE Automation date (days since 1899-12-30, fraction = time of day).
  double timeEndRemoveAdsVip3 = 0;
  /// Same for the 7-day VIP.
  double timeEndRemoveAdsVip7 = 0;
  /// Same for the 30-day VIP.
  double timeEndRemoveAdsVip30 = 0;
  /// Daily VIP gold rewards left (3 at purchase).
  std::int32_t vip3RewardRemain = 0;
  /// Daily VIP gold rewards left (7 at purchase).
  std::int32_t vip7RewardRemain = 0;
  /// Daily VIP gold rewards left (30 at purchase).
  std::int32_t vip30RewardRemain = 0;
  /// Day number (days since 2023-03-01) of the last daily VIP reward.
  std::int32_t vip3StartRewardDay = 0;
  /// Same for the 7-day VIP.
  std::int32_t vip7StartRewardDay = 0;
  /// Same for the 30-day VIP.
  std::int32_t vip30StartRewardDay = 0;
  /// The first VIP notice is due.
  bool vipFirstNoti = false;
  /// Limited offer 1 bought in the current window.
  bool isLimited1 = false;
  /// Limited offer 2 bought in the current window.
  bool isLimited2 = false;
  /// Limited offer 3 bought in the current window.
  bool isLimited3 = false;
  /// A won level armed the limited offer.
  bool canShowLimited = false;
  /// A limited-offer window is open.
  bool allowShowLimited = false;
  /// Start of the next limited-offer window as an OLE Automation date.
  double timeStartLimitedOffer = 0;
  /// End of the limited offer's no-ads time as an OLE Automation date.
  double timeEndLimitedOfferNoAds = 0;
  /// The player has made a purchase (analytics property).
  bool isIAPUser = false;
  /// The store transactions already granted: saved with their grant, so a transaction the store reports again
  /// (after a crash, or twice) grants nothing more.
  std::vector<std::string> iapGrantedTransactions;

  // Daily quests and Dira Deror
  /// Day number (days since 2020-01-01, trusted time) of the last daily quest reset.
  std::int32_t dayQuest = 0;
  /// Daily quest points, 0-100.
  std::int32_t totalScoreQuest = 0;
  /// Quest counter: daily login (0-1).
  std::int32_t quest_dailyLogin = 0;
  /// Quest counter: levels won (0-3).
  std::int32_t quest_pass3Levels = 0;
  /// Quest counter: levels won (0-5).
  std::int32_t quest_pass5Levels = 0;
  /// Quest counter: levels won (0-7).
  std::int32_t quest_pass7Levels = 0;
  /// Quest counter: daily challenge won (0-1).
  std::int32_t quest_passDailyChallenge = 0;
  /// Quest counter: first-try wins (0-5).
  std::int32_t quest_firstTryWin5 = 0;
  /// Quest counter: first-try wins (0-10).
  std::int32_t quest_firstTryWin10 = 0;
  /// Quest counter: wins in a row (0-3; 0 after a loss).
  std::int32_t quest_pass3LienTiep = 0;
  /// Quest counter: wins in a row (0-5; 0 after a loss).
  std::int32_t quest_pass5LienTiep = 0;
  /// Quest counter: wood collected (0-500).
  std::int32_t quest_collect500 = 0;
  /// Quest counter: rewarded ads watched (0-3).
  std::int32_t quest_watchAds = 0;
  /// The 5 quest chests claimed (at 20, 40, 60, 80, 100 points).
  std::vector<bool> questReward = std::vector<bool>(kQuestChests);
  /// The quest popup was opened once.
  bool firstOpenQuest = false;
  /// Day number (days since 2020-01-01, trusted time) of the last Dira Deror day reset.
  std::int32_t dayLavaQuest = 0;
  /// Dira Deror finished today.
  bool doneLavaQuestToday = false;
  /// Dira Deror lost today.
  bool loseLavaQuestToday = false;
  /// Dira Deror step reached (0-7).
  std::int32_t processLavaQuest = 0;
  /// Simulated players left before the last step.
  std::int32_t olduserLeftLavaQuest = 100;
  /// Simulated players left (100 at the start).
  std::int32_t userLeftLavaQuest = 100;
  /// Drawn at the quest's start (2 to 20); no feature reads it.
  std::int32_t winNumThisSession = 0;
  /// A Dira Deror run is in progress.
  bool startSessionLava = false;
  /// Seconds of Dira Deror cool-down left after a loss (1800 when the app quits during a run).
  std::int32_t timeLoseLava = 0;
  /// The Dira Deror tutorial was shown.
  bool hasTutorialLava = false;

  // Level analytics and session state
  /// Step-1 losses of the current level (analytics; this and the next seven fields are cleared when the checkpoint-
  /// end event is sent).
  std::int32_t lose_s1 = 0;
  /// Step-2 losses of the current level (analytics).
  std::int32_t lose_s2 = 0;
  /// Step-1 losses by time (analytics).
  std::int32_t lose_by_time_s1 = 0;
  /// Step-2 losses by time (analytics).
  std::int32_t lose_by_time_s2 = 0;
  /// Boosters spent in the current level (analytics).
  std::int32_t booster_spend = 0;
  /// Step-1 starts of the current level (analytics).
  std::int32_t start_s1 = 0;
  /// Step-2 starts of the current level (analytics).
  std::int32_t start_s2 = 0;
  /// Step-1 completions of the current level (analytics).
  std::int32_t complete_s1 = 0;
  /// Boosters spent in total (analytics).
  std::int32_t total_booster_spend = 0;
  /// Seconds of play in the current level; cleared after a win.
  float totalPlayTime = 0;
  /// Seconds of play in step 1; cleared after a win.
  float totalPlayTime_stage1 = 0;
  /// Seconds of play in step 2; cleared after a win.
  float totalPlayTime_stage2 = 0;
  /// The current level attempt is at stake: set when the move count reaches the remote tunable count_move_sub_heart
  /// and on a defeat; cleared at a win, at level set-up and by ReduceLife; still set at the next start, it costs a
  /// life.
  bool reduceLifeCountMove = false;
  /// Start of the last session, seconds since 2020-01-01; a start 600 s or more later restarts the session-offer
  /// rotation.
  std::int32_t lastSessionStartAt = 0;
  /// State of the session-start offer rotation (0-3).
  std::int32_t countIndexShowIAPStart = 0;
  /// The player has made a purchase.
  bool isIAP = false;
  /// Replays today; cleared at the Dira Deror day reset.
  std::int32_t countReplayToday = 0;
  /// Step-2 starts in total (analytics).
  std::int32_t sumstart_s2 = 0;
  /// Step-2 completions in total (analytics).
  std::int32_t sumcomplete_s2 = 0;
  /// Set on the first launch's direct road into the first level; adds the booster and ad sums to analytics.
  bool level1Sumads = false;

  // Treasures, card collection, daily reward
  /// Endless treasure step reached; back to 0 at the weekly reset.
  std::int32_t endlessIndex = 0;
  /// Last check of the endless treasure, seconds since 2020-01-01.
  std::int32_t lastOnlineEndless = 0;
  /// Zidud treasure score.
  std::int32_t zidudTreasureScore = 0;
  /// Zidud treasure step reached.
  std::int32_t zidudTreasureLevel = 0;
  /// The screw treasure was started this week.
  bool zidudTreasureStarted = false;
  /// Last check of the screw treasure, seconds since 2020-01-01.
  std::int32_t lastOnlineZidudTreasure = 0;
  /// Rainbow treasure score.
  std::int32_t specialTreasureScore = 0;
  /// Rainbow treasure step reached.
  std::int32_t specialTreasureLevel = 0;
  /// The rainbow treasure was started this week.
  bool specialTreasureStarted = false;
  /// Last check of the rainbow treasure, seconds since 2020-01-01.
  std::int32_t lastOnlineSpecialTreasure = 0;
  /// Seconds of double treasure reward left.
  std::int32_t tl_x2Reward = 0;
  /// End of the double treasure reward, seconds since 2020-01-01.
  std::int32_t timeEndX2TichLuy = 0;
  /// Card collection season number.
  std::int32_t collectionSeason = 2;
  /// State of each of the 135 cards (15 sets of 9).
  std::vector<std::int32_t> status_cardCollection = std::vector<std::int32_t>(kCollectionCards);
  /// Per card: seen in the album.
  std::vector<std::int32_t> status_cardCollection_watched = std::vector<std::int32_t>(kCollectionCards);
  /// Stars from duplicate cards.
  std::int32_t duplicateCardStar = 0;
  /// Per set of 9 cards: completed.
  std::vector<bool> categoryStatus = std::vector<bool>(kCollectionSets);
  /// Collection round: 0, 1 or 2.
  std::int32_t collectionPhase = 0;
  /// The collection tutorial was done.
  bool doneFisrtOpenCollection = false;
  /// Card packs won whose cards are not drawn yet (`RewardChestType` values), oldest first: saved with the grant
  /// and dropped in the save that draws the cards, so a kill never loses a pack nor opens one twice.
  std::vector<std::int32_t> listPackNeedOpen;
  /// Step of the daily reward ladder; back to 0 at the daily quest reset.
  std::int32_t indexDailyReward = 0;
  /// The free daily reward was claimed; cleared at the daily quest reset.
  bool getDailyReward1 = false;
  /// Session-start offer checks made (counted, not read).
  std::int32_t countPushNoti = 0;
  /// The free daily heart was claimed today; cleared at each day roll-over.
  bool dailyHeartClaim = false;

 private:
  // VisitFields by section, in stored order.
  void VisitTimersAndDays(engine::FieldVisitor& v);
  void VisitLevelLoginAndSettings(engine::FieldVisitor& v);
  void VisitUnlocksAttributionAndLeaderboard(engine::FieldVisitor& v);
  void VisitTicketsTournamentAndRace(engine::FieldVisitor& v);
  void VisitChallengeChestsAndSpins(engine::FieldVisitor& v);
  void VisitLivesGoldAndBoosters(engine::FieldVisitor& v);
  void VisitPassAndWinStreak(engine::FieldVisitor& v);
  void VisitProfileAndSync(engine::FieldVisitor& v);
  void VisitVipAndLimitedOffers(engine::FieldVisitor& v);
  void VisitQuestsAndDiraDeror(engine::FieldVisitor& v);
  void VisitLevelAnalyticsAndSession(engine::FieldVisitor& v);
  void VisitTreasuresAndCollection(engine::FieldVisitor& v);
};

/// Raises `accumulate_winstreak` to `winStreak` when it is below it.
void RepairWinStreak(SaveData& data);

}  // namespace game
