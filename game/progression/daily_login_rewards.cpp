/*
 * Pays the login rewards: the login-bonus ladder, the seven daily cards, and the free and ad steps
 * of the daily reward. Each claim works on the live save data, does nothing without it, moves its
 * own counter and then saves, so grant and progress are stored together. The ladder's free row and
 * the daily card share lastDailyDay, so taking either one makes CheckDailyReward answer false for
 * the rest of that day.
 */
#include "game/progression/daily_login_rewards.h"

#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/quest_manager.h"
#include "game/progression/reward_claim.h"

namespace game {
namespace {

void Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

void CountLogin() {
  if (QuestManager* quests = QuestManager::ins.get()) quests->AddQuestLogin();
}

const char* KindName(RewardType kind) {
  // These strings end up in analytics through LoginBonusRewardName, so changing one changes the
  // reported reward name.
  switch (kind) {
    case RewardType::LIVE: return "LIVE";
    case RewardType::KEY: return "KEY";
    case RewardType::HAMMER: return "HAMMER";
    case RewardType::COIN: return "COIN";
    case RewardType::UNSCREW: return "UNSCREW";
    case RewardType::UNDO: return "UNDO";
    case RewardType::UnlimitedLighting: return "UnlimitedLighting";
    case RewardType::UnlimitedHourglass: return "UnlimitedHourglass";
    case RewardType::Lighting: return "Lighting";
    case RewardType::HourGlass: return "HourGlass";
    default: return "NONE";
  }
}

// `stock` refers to a counter in the save data; the caller has to save afterwards.
void AddBooster(std::int32_t& stock, std::int32_t amount, const char* name) {
  stock += amount;
  Analytics().booster_earn("daily_login", name, amount);
}

// The ladder's free booster steps.
constexpr std::int32_t kHourglassStep = 1;
constexpr std::int32_t kLightningStep = 3;

}  // namespace

std::int32_t LoginToday() {
  GameManager* central = GameManager::instance.get();
  // The day number follows local time; without a game manager it is 0.
  return central ? GameConst::DaysSinceOriginal(central->GetTimeLocal()) : 0;
}

std::string LoginBonusRewardName(const BonusItems& reward) {
  // Fifty gold gives "COIN_50".
  return std::string(KindName(reward.bonusItemTypes)) + "_" + std::to_string(reward.itemValue1);
}

// Since ids equal places in the ladder, the claimed count is the id of the next row, and just one
// row is open at a time.
bool LoginBonusOpen(const SaveData& data, const DailyBonusModel& row) { return row.id == data.currentDailyBonus; }

bool ClaimLoginBonus(const DailyBonusModel& row, std::int32_t today) {
  SaveData* data = DataManager::LiveData();
  // A second call for the same row stops here, because the first one moved the counter past its
  // id.
  if (!data || !LoginBonusOpen(*data, row)) return false;
  Analytics().daily_reward(LoginBonusRewardName(row.bonusItems), row.id);
  GrantReward(row.bonusItems, "daily_reward");
  // Only the free row stamps the day and, below, counts as a login; ad rows leave both alone.
  if (row.unlockType == UnlockType::Free) data->lastDailyDay = today;
  ++data->currentDailyBonus;
  Save();
  if (row.unlockType == UnlockType::Free) CountLogin();
  return true;
}

const std::array<DailyRewardCardData, 7>& DailyRewardCards() {
  static const std::array<DailyRewardCardData, 7> kCards{{
      {.rwCoin = 50},
      {.rwHammer = 1, .rwCoin = 75},
      {.rwKey = 1, .rwCoin = 100},
      {.rwCoin = 100, .rwUnscrew = 1},
      {.rwCoin = 150, .rwUndo = 1},
      {.rwHammer = 1, .rwCoin = 150, .rwUndo = 1},
      {.rwKey = 1, .rwHammer = 1, .rwCoin = 300, .rwUnscrew = 1, .day7 = true},
  }};
  return kCards;
}

// Besides answering, this may change the save data: when a new day finds all seven cards claimed,
// it rewinds the counter to 0. It does not save that itself.
bool CheckDailyReward(SaveData& data, std::int32_t today) {
  // Comparing with >= means a clock set back to an earlier day opens no second claim.
  if (data.lastDailyDay >= today) return false;
  // A missed day does not break the cycle: the next card waits; the seventh starts it again.
  if (data.currentDailyReward >= static_cast<std::int32_t>(DailyRewardCards().size())) {
    data.currentDailyReward = 0;
    data.isResetDaily = true;
  }
  return true;
}

std::vector<ChestTile> ClaimDailyRewardCard(std::int32_t today, bool giftLiveLogin) {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  // The check must precede the table lookup: it turns a counter of 7 into 0, which keeps the index
  // below within the seven cards.
  if (!data || !central || !CheckDailyReward(*data, today)) return {};
  // This is a copy, so setting the lives below leaves the shared table unchanged.
  DailyRewardCardData card = DailyRewardCards()[data->currentDailyReward];
  // The first card of a cycle carries no lives, whatever `giftLiveLogin` says.
  if (data->currentDailyReward > 0) card.rwLive = giftLiveLogin ? kGiftLiveLoginSeconds : 0;
  std::vector<ChestTile> tiles;
  using T = RewardChestType;
  if (card.rwCoin > 0) {
    central->ChangeGold(card.rwCoin, "daily_login");
    tiles.push_back({T::gold, card.rwCoin});
  }
  if (card.rwHammer > 0) {
    AddBooster(data->tl_hammer, card.rwHammer, "hammer");
    tiles.push_back({T::hammer, card.rwHammer});
  }
  if (card.rwKey > 0) {
    AddBooster(data->tl_punching, card.rwKey, "key");
    tiles.push_back({T::key, card.rwKey});
  }
  // Without internet time the lives are dropped, as every unlimited-lives grant.
  if (card.rwLive > 0 && central->AddLive_tl(card.rwLive)) {
    // Analytics receives minutes, while the tile keeps seconds.
    Analytics().Unlimitedlive_earn(std::to_string(data->level + 1), "daily_login", std::to_string(card.rwLive / 60));
    tiles.push_back({T::live, card.rwLive});
  }
  if (card.rwUnscrew > 0) {
    AddBooster(data->tl_unscrew, card.rwUnscrew, "unscrew");
    tiles.push_back({T::unscrew, card.rwUnscrew});
  }
  if (card.rwUndo > 0) {
    AddBooster(data->tl_undo, card.rwUndo, "undo");
    tiles.push_back({T::undo, card.rwUndo});
  }
  // Both the counter and the day must change before Save; otherwise a reload could offer the same
  // card again.
  ++data->currentDailyReward;
  data->lastDailyDay = today;
  // The counter has already moved, so these are the first, third and seventh cards of the cycle.
  if (data->currentDailyReward == 1 || data->currentDailyReward == 3 || data->currentDailyReward == 7)
    Analytics().checkpoint_login(data->currentDailyReward);
  Save();
  CountLogin();
  return tiles;
}

std::string DailyRewardAdName(std::int32_t step) {
  // Steps past the ad table have no name; a step worth 100 gold gives "Rrw_gold_100_ads".
  if (step < 0 || step >= static_cast<std::int32_t>(kDailyRewardAdGold.size())) return "";
  return "Rrw_gold_" + std::to_string(kDailyRewardAdGold[step]) + "_ads";
}

bool ClaimDailyRewardFreeGold() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  // The flag set below makes this a single claim for as long as it stays set.
  if (!data || !central || data->getDailyReward1) return false;
  CountLogin();
  central->ChangeGold(kDailyRewardFreeGold, "daily_reward");
  data->getDailyReward1 = true;
  Analytics().daily_reward("Rrw_gold_50_free", -2);
  Save();
  return true;
}

void ClaimDailyRewardFree() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // Only steps 1 and 3 give a booster here. At any other step the index still advances with
  // nothing granted, so call this only when a free step is current.
  if (data->indexDailyReward == kHourglassStep) {
    ++data->tl_hourGlass;
    Analytics().daily_reward("Rrw_glass_1_free", -2);
    Analytics().booster_earn("daily_reward", "hourglass", 1);
  } else if (data->indexDailyReward == kLightningStep) {
    ++data->tl_lightning;
    Analytics().daily_reward("Rrw_lightning_1_free", -2);
    Analytics().booster_earn("daily_reward", "lightning", 1);
  }
  ++data->indexDailyReward;
  Save();
}

std::int32_t ClaimDailyRewardAds() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central) return 0;
  const std::int32_t step = data->indexDailyReward;
  std::int32_t gold = 0;
  // A step outside the ad table pays 0 but still advances the index, whereas the early return
  // above changes nothing.
  if (step >= 0 && step < static_cast<std::int32_t>(kDailyRewardAdGold.size())) {
    gold = kDailyRewardAdGold[step];
    central->ChangeGold(gold, "daily_reward");
    Analytics().daily_reward(DailyRewardAdName(step), -2);
  }
  ++data->indexDailyReward;
  Save();
  return gold;
}

// Something waits while the index is 0 to 3 or the free gold is untaken; index 4 with the gold
// taken gives false.
bool DailyRewardWaiting(const SaveData& data) { return data.indexDailyReward <= 3 || !data.getDailyReward1; }

}  // namespace game
