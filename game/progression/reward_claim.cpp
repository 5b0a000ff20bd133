/*
 * Checks reward lists and grants their entries to the live save record. CheckRewards drops what
 * cannot be granted and narrows the rest to 32 bits, CanGrantNow tells whether a list has to wait
 * for internet time, and GrantReward pays one entry and returns whether it did. GrantReward does
 * not repeat the check for positive amounts, so a list should go through CheckRewards first. No
 * function here calls a save itself; that is left to the caller.
 */
#include "game/progression/reward_claim.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/level_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_home_2.h"

namespace game {
namespace {

// Kept in 64 bits so that sums and products are compared with the limit before they are narrowed.
constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

// Tests the raw number before it is cast to RewardType. LIVE and NOADS must stay the lowest and
// highest values of the kinds let through.
bool GrantsSomething(std::int64_t kind) {
  return kind >= static_cast<std::int64_t>(RewardType::LIVE) && kind <= static_cast<std::int64_t>(RewardType::NOADS);
}

/// Adds to a count without running past what it can hold.
void AddTo(std::int32_t& stock, std::int64_t amount) {
  // The sum is made in 64 bits because 2147483647 + 5 would overflow a 32-bit integer; here it
  // stays at 2147483647.
  stock = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{stock} + amount, 0, kMaxAmount));
}

/// Seconds of a reward given in minutes, within what a timer holds.
std::int32_t MinutesAsSeconds(std::int32_t minutes) {
  // 30 minutes give 1800 seconds; from 35791395 minutes on, the limit is returned instead.
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{minutes} * 60, kMaxAmount));
}

void EarnBooster(const std::string& placement, const char* booster, std::int32_t value) {
  Analytics().booster_earn(placement, booster, value);
}

}  // namespace

// Level indexes start at 0, so the last one is the count less one. The default count stands in
// until a level manager exists.
std::int32_t LastRewardLevel() {
  const LevelManager* levels = LevelManager::instance.get();
  return (levels ? levels->MaxLevelCout : LevelManager::kDefaultMaxLevelCout) - 1;
}

std::vector<BonusItems> CheckRewards(const std::vector<OutsideReward>& rewards) {
  std::vector<BonusItems> granted;
  for (const OutsideReward& reward : rewards) {
    if (!GrantsSomething(reward.kind)) {
      engine::log::Warning("A reward of kind {} is skipped: the game grants nothing of it", reward.kind);
      continue;
    }
    const auto kind = static_cast<RewardType>(reward.kind);
    // Both values are tested because both are narrowed below. A negative itemValue2 is let
    // through.
    const bool inRange = reward.itemValue1 >= std::numeric_limits<std::int32_t>::min() &&
                         reward.itemValue1 <= kMaxAmount && reward.itemValue2 >= std::numeric_limits<std::int32_t>::min() &&
                         reward.itemValue2 <= kMaxAmount;
    if (!inRange) {
      engine::log::Warning("A reward of kind {} is skipped: its amount {} is beyond 32 bits", reward.kind,
                           reward.itemValue1);
      continue;
    }
    std::int64_t amount = reward.itemValue1;
    if (kind == RewardType::LEVEL) {
      // A level is a position and not an amount, so it is clamped where other kinds are refused:
      // with 200 levels, 500 becomes 199 and -3 becomes 0.
      amount = std::clamp<std::int64_t>(amount, 0, LastRewardLevel());
    } else if (kind != RewardType::NOADS && amount <= 0) {
      engine::log::Warning("A reward of kind {} is skipped: its amount {} gives nothing", reward.kind, amount);
      continue;
    }
    granted.push_back({kind, static_cast<std::int32_t>(amount), static_cast<std::int32_t>(reward.itemValue2)});
  }
  return granted;
}

// Widens the game's own rewards to the outside form so that both pass the same checks; the last
// call picks the other overload by its argument type.
std::vector<BonusItems> CheckRewards(const std::vector<BonusItems>& rewards) {
  std::vector<OutsideReward> outside;
  outside.reserve(rewards.size());
  for (const BonusItems& reward : rewards)
    outside.push_back({static_cast<std::int64_t>(reward.bonusItemTypes), reward.itemValue1, reward.itemValue2});
  return CheckRewards(outside);
}

bool NeedsInternetTime(const std::vector<BonusItems>& rewards) {
  return std::any_of(rewards.begin(), rewards.end(),
                     [](const BonusItems& reward) { return reward.bonusItemTypes == RewardType::LIVE; });
}

// The list is judged as a whole: a single LIVE entry holds back the other rewards too until
// internet time is known.
bool CanGrantNow(const std::vector<BonusItems>& rewards) {
  const GameManager* central = GameManager::instance.get();
  return !NeedsInternetTime(rewards) || (central && central->InternetTimeKnown());
}

bool GrantReward(const BonusItems& reward, const std::string& placement) {
  SaveData* data = DataManager::LiveData();
  if (!data) return false;
  GameManager* central = GameManager::instance.get();
  const std::int32_t n = reward.itemValue1;
  switch (reward.bonusItemTypes) {
    // The event is sent only when the lives were accepted. It carries the minutes, while the grant
    // takes seconds.
    case RewardType::LIVE:
      if (!central || !central->AddLive_tl(MinutesAsSeconds(n)))
        return false;
      Analytics().Unlimitedlive_earn(std::to_string(data->level + 1), placement, std::to_string(n));
      return true;
    case RewardType::KEY: AddTo(data->tl_punching, n); EarnBooster(placement, "key", n); return true;
    case RewardType::HAMMER: AddTo(data->tl_hammer, n); EarnBooster(placement, "hammer", n); return true;
    case RewardType::UNSCREW: AddTo(data->tl_unscrew, n); EarnBooster(placement, "unscrew", n); return true;
    case RewardType::UNDO: AddTo(data->tl_undo, n); EarnBooster(placement, "undo", n); return true;
    case RewardType::COIN:
      if (!central) return false;
      // Cuts the gain to the room left in the gold count: with 2147483000 gold held, a reward of
      // 1000 adds 647.
      central->ChangeGold(static_cast<int>(std::min<std::int64_t>(n, kMaxAmount - data->gold)), placement);
      return true;
    case RewardType::UnlimitedLighting:
      // The time is stored even without a game manager; only the cooldown call needs one. Unlike
      // lives, this is reported in seconds.
      AddTo(data->tl_lightning_infinity, MinutesAsSeconds(n));
      if (central) central->CoolDownLightning();
      EarnBooster(placement, "Unlimited_Lighting", MinutesAsSeconds(n));
      return true;
    case RewardType::UnlimitedHourglass:
      AddTo(data->tl_hourGlass_infinity, MinutesAsSeconds(n));
      if (central) central->CoolDownhourGlass();
      EarnBooster(placement, "Unlimited_Hourglass", MinutesAsSeconds(n));
      return true;
    case RewardType::Lighting: AddTo(data->tl_lightning, n); EarnBooster(placement, "lightning", 1); return true;
    case RewardType::HourGlass: AddTo(data->tl_hourGlass, n); EarnBooster(placement, "hourGlass", 1); return true;
    case RewardType::CardCollection: return true;  // the pack opens when the claim closes
    case RewardType::LEVEL:
      // Sets the level instead of adding to it, and clamps again so that an unchecked reward
      // cannot point past the last level.
      data->level = std::clamp(n, 0, LastRewardLevel());
      return true;
    case RewardType::NOADS:
      data->isNoAds = true;
      // The flag is set before the screen is updated. The banner is hidden directly only when
      // there is no home menu bar.
      if (FormHome_2* bar = HomeMenuBar()) bar->SetUpMenuBarNoAds();
      else if (AdsManager* ads = AdsManager::Ins.get()) ads->HideBanner();
      return true;
    // These kinds are named instead of left to a default, so a compiler's switch warning can point
    // out a new kind that has no case.
    case RewardType::NONE:
    case RewardType::TICKET:
    case RewardType::SILVER_TICKET:
    case RewardType::TIME: return false;
  }
  return false;
}

}  // namespace game
