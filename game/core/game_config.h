#pragma once
// Build switches, test switches and small shared settings of the game, and
// the two record set-ups run at every game load.
//
// The build switches are fixed when the game is compiled: a marketing build
// defines NEMBRIX_MARKETING_BUILD=1, a test build NEMBRIX_CHEAT_TIME=1. They
// are never read from remote configuration or the preference store.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fwd.h"
#include "engine/time/date_time.h"
#include "game/core/singleton_component.h"

#ifndef NEMBRIX_MARKETING_BUILD
#define NEMBRIX_MARKETING_BUILD 0
#endif
#ifndef NEMBRIX_CHEAT_TIME
#define NEMBRIX_CHEAT_TIME 0
#endif
#ifndef NEMBRIX_DEBUG_BUILD
#define NEMBRIX_DEBUG_BUILD 0
#endif

namespace game {

struct ZidudTypeScriptable;

/// An extra level and the level-id index it stands for.
struct LevelPair {
  std::int32_t levelID = 0;
  std::int32_t indexLevelID = 0;
};

class GameConfig final : public SingletonComponent<GameConfig> {
 public:
  /// Marketing build: cheat panels, capture helpers, boosters at the first launch.
  static constexpr bool isMkt = NEMBRIX_MARKETING_BUILD != 0;
  /// Test build: the device clock counts as trusted time.
  static constexpr bool isCheatTime = NEMBRIX_CHEAT_TIME != 0;
  /// Developer build: analytics user properties are not sent.
  static constexpr bool isDebugBuild = NEMBRIX_DEBUG_BUILD != 0;

  /// Backboard picture and material per baseplate type (settings).
  std::vector<std::string> allBaseplateSprs;
  std::vector<std::shared_ptr<engine::Material>> allBaseplateMats;
  /// Screw looks (setting).
  std::shared_ptr<const ZidudTypeScriptable> zidudTypeData;
  /// The head the player's screws wear: the equipped skin's picture, set by the skins; empty: the look's own.
  std::string zidudSkinSpr;
  /// Art test switch (camera fit).
  bool isCheatArt = false;
  /// Test switch of the tap handler and the revive buttons.
  bool isStep = false;
  /// Not read by any behaviour.
  std::int32_t zidudSkinCount = 0;
  /// Spacing in levels of the audience-target lookup after a win.
  std::int32_t appsFlyerRequestLevelCapping = 3;
  /// Set again when enabled.
  bool canPopDailyReward = true;
  /// Read when the level screen starts.
  bool isPlayedGame = false;
  /// State of the daily challenge being played.
  std::int32_t dailyChallengeTime = 0;
  std::string dailyPlayDate;
  std::int32_t dailyRetry = 0;
  bool isCompleteCurrentDaily = false;
  bool isPlayCurrentDaily = false;
  /// Country code to country name, filled when the leaderboard's country list is read.
  std::map<std::string, std::string> countryData;
  /// 1-based level from which the daily challenge opens.
  std::int32_t dailyChallengeOpenLevel = 5;
  /// Not read by any behaviour.
  bool isLoadGame = false;
  float timePlayScale = 1;
  /// Set to GameConst::ORIGINAL_TIME when enabled.
  engine::DateTime lastTriggerPop;
  engine::DateTime lastLimitedOfferTrigger;
  /// Bracket event: plate material (setting), switch and per-level count.
  std::shared_ptr<engine::Material> bracketEventMat;
  bool isBracketEvent = false;
  std::int32_t eventBracketCount = 0;
  /// Extra level pairs (setting) and their lookup by levelID, filled when enabled.
  std::vector<LevelPair> allExtraLevelPairs;
  std::map<std::int32_t, std::int32_t> extraLevelPairsDictionary;
  /// Cleared when enabled.
  bool allowCountAds = false;
  std::int32_t delayTimeNoti = 0;
  std::vector<std::string> messNoti;
  /// Cap of currentSpinProgress after a won level.
  std::int32_t spinTarget = 10;
  /// Interstitial spacing in seconds, and after a rewarded ad (remote).
  float cappingInter = 0;
  float cappingInterAfterAds = 0;
  /// Device clock when enabled; updated after every rewarded ad.
  engine::DateTime lastInterCappingAfterAds;
  /// Event skin set.
  std::int32_t eventID = 2;
  /// Factor applied to purchase revenue for attribution (remote).
  float afRate = 0.67f;

  /// Counts distinct days of play on the device clock.
  void SetupDayPlayed();
  /// Sizes the daily-challenge lists of the save record.
  void SetupDailyChallenge();

  void OnEnable() override;
};

}  // namespace game
