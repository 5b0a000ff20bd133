/*
 * Counts the daily quests, turns their claims into points and grants the milestone chests those
 * points open. Game events come in through the AddQuest methods, which reach a counter in the live
 * save record through the member pointer in kQuests and raise it by one, up to its target.
 * ClaimQuest replaces a full counter with kClaimed and adds the points; ClaimChest then goes by
 * the total. Counting does not save, while both claims do. OnQuestsChanged is raised by the login
 * and ad quests and by claims, not by level or wood progress.
 */
#include "game/progression/quest_manager.h"

#include <algorithm>
#include <string>

#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"

namespace game {
namespace {

using Q = DailyQuest;

// Quest() uses the enum value as an index into this table, so the rows must stay in DailyQuest
// order without gaps. Each row ends with the target and then the points.
constexpr std::array<QuestDef, 11> kQuests{{
    {Q::pass_3_levels, "pass_3_levels", &SaveData::quest_pass3Levels, 3, 10},
    {Q::daily_login, "daily_login", &SaveData::quest_dailyLogin, 1, 10},
    {Q::pass_5_levels, "pass_5_levels", &SaveData::quest_pass5Levels, 5, 10},
    {Q::pass_1_challenge, "pass_1_challenge", &SaveData::quest_passDailyChallenge, 1, 10},
    {Q::pass_7_levels, "pass_7_levels", &SaveData::quest_pass7Levels, 7, 15},
    {Q::first_try_win_5lv, "first_try_win_5lv", &SaveData::quest_firstTryWin5, 5, 10},
    {Q::first_try_win_10lv, "first_try_win_10lv", &SaveData::quest_firstTryWin10, 10, 15},
    {Q::pass_3_lienTiep, "pass_3_lienTiep", &SaveData::quest_pass3LienTiep, 3, 10},
    {Q::pass_5_lienTiep, "pass_5_lienTiep", &SaveData::quest_pass5LienTiep, 5, 15},
    {Q::collect_500_wood, "collect_500_wood", &SaveData::quest_collect500, 500, 10},
    {Q::watchAds, "watchAds", &SaveData::quest_watchAds, 3, 10},
}};

// The chests' unlimited lives and hourglass.
constexpr std::int32_t kChestSeconds = 900;

// A claimed counter is left alone: adding 1 to -1 would give 0 and open the quest again. A
// complete one stays at its target until it is claimed.
void Advance(SaveData& data, Q quest) {
  const QuestDef& def = QuestManager::Quest(quest);
  std::int32_t& value = data.*def.counter;
  if (value != QuestManager::kClaimed) value = std::min(value + 1, def.target);
}

// Advances the first unclaimed quest of a chain, from the level gate on.
void AdvanceChain(std::initializer_list<Q> chain) {
  // The first unclaimed quest takes the step even when it is already full. With pass_3_levels at 3
  // but not claimed, another win changes nothing, and pass_5_levels starts to count only after
  // that claim.
  SaveData* data = DataManager::LiveData();
  if (!data || data->level < QuestManager::kQuestLevelGate) return;
  for (Q quest : chain)
    if (data->*QuestManager::Quest(quest).counter != QuestManager::kClaimed) return Advance(*data, quest);
}

bool Claimed(const SaveData& data, Q quest) { return data.*QuestManager::Quest(quest).counter == QuestManager::kClaimed; }

void Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

// Adds exactly one and does not see the tile's amount, so booster tiles in ChestTiles must keep an
// amount of 1 for the chest to show what it pays.
void AddBooster(std::int32_t& stock, const char* name) {
  ++stock;
  Analytics().booster_earn("daily_quest", name, 1);
}

}  // namespace

const std::array<QuestDef, 11>& QuestManager::Quests() { return kQuests; }

const QuestDef& QuestManager::Quest(DailyQuest quest) { return kQuests[static_cast<std::size_t>(quest)]; }

// The unit of an amount depends on its type: seconds for live and hourGlassInfinity, where 900 is
// 15 minutes, and pieces for the rest. ClaimChest pays from this same list, so a change here
// alters both the display and the grant.
std::vector<ChestTile> QuestManager::ChestTiles(std::int32_t index) {
  using T = RewardChestType;
  switch (index) {
    case 0: return {{T::gold, 50}};
    case 1: return {{T::undo, 1}};
    case 2: return {{T::hammer, 1}, {T::lightning, 1}};
    case 3: return {{T::live, kChestSeconds}, {T::hourGlass, 1}};
    case 4: return {{T::gold, 100}, {T::hourGlassInfinity, kChestSeconds}, {T::key, 1}};
    default: return {};
  }
}

void QuestManager::AddQuestLogin() {
  if (SaveData* data = DataManager::LiveData()) Advance(*data, Q::daily_login);
  OnQuestsChanged.Invoke();
}

void QuestManager::AddQuestLevel() { AdvanceChain({Q::pass_3_levels, Q::pass_5_levels, Q::pass_7_levels}); }

void QuestManager::AddQuestLevelLienTiep() { AdvanceChain({Q::pass_3_lienTiep, Q::pass_5_lienTiep}); }

void QuestManager::ResetQuestLevelLienTiep() {
  SaveData* data = DataManager::LiveData();
  if (!data || data->level < kQuestLevelGate) return;
  for (Q quest : {Q::pass_3_lienTiep, Q::pass_5_lienTiep}) {
    std::int32_t& value = data->*Quest(quest).counter;
    // A run at 2 of 3 falls back to 0, while one at 3 of 3 is already earned and waits for its
    // claim.
    if (value != kClaimed && value < Quest(quest).target) value = 0;
  }
}

void QuestManager::AddQuestFirstTryWin() { AdvanceChain({Q::first_try_win_5lv, Q::first_try_win_10lv}); }

void QuestManager::AddQuestDailyChallenge() {
  if (SaveData* data = DataManager::LiveData()) Advance(*data, Q::pass_1_challenge);
}

void QuestManager::AddQuestCollectWooden() { AdvanceChain({Q::collect_500_wood}); }

void QuestManager::AddQuestWatchAds() {
  AdvanceChain({Q::watchAds});
  OnQuestsChanged.Invoke();
}

// Being complete is not enough to reveal the next member; the earlier ones must be claimed.
// CanClaimAnything skips hidden rows as well.
bool QuestManager::QuestShown(const SaveData& data, DailyQuest quest) {
  switch (quest) {
    case Q::pass_5_levels: return Claimed(data, Q::pass_3_levels);
    case Q::pass_7_levels: return Claimed(data, Q::pass_3_levels) && Claimed(data, Q::pass_5_levels);
    case Q::first_try_win_10lv: return Claimed(data, Q::first_try_win_5lv);
    case Q::pass_5_lienTiep: return Claimed(data, Q::pass_3_lienTiep);
    default: return true;
  }
}

// The claimed mark of -1 lies below every target, so this one comparison rules out both unfinished
// and claimed quests.
bool QuestManager::QuestClaimable(const SaveData& data, DailyQuest quest) {
  return data.*Quest(quest).counter >= Quest(quest).target;
}

// Points are tested before the mark, so a chest whose points are not there reads ChuaClaimDuoc
// even if it is marked. Chest 2 needs (2 + 1) * 100 / 5 = 60 points.
QuestChestState QuestManager::ChestState(const SaveData& data, std::int32_t index) {
  if (data.totalScoreQuest < ChestPoints(index)) return QuestChestState::ChuaClaimDuoc;
  const bool claimed = index >= 0 && static_cast<std::size_t>(index) < data.questReward.size() && data.questReward[index];
  return claimed ? QuestChestState::DaClaim : QuestChestState::CoTheClaim;
}

// Chests are looked at ahead of the level gate, so an open one counts at any level. Complete
// quests count only from the gate on, including the login and challenge quests, whose counters
// advance without it.
bool QuestManager::CanClaimAnything(const SaveData& data) {
  for (std::int32_t i = 0; i < kChestCount; ++i)
    if (ChestState(data, i) == QuestChestState::CoTheClaim) return true;
  if (data.level < kQuestLevelGate) return false;
  return std::any_of(kQuests.begin(), kQuests.end(),
                     [&data](const QuestDef& def) { return QuestShown(data, def.quest) && QuestClaimable(data, def.quest); });
}

std::int32_t QuestManager::ClaimQuest(DailyQuest quest) {
  SaveData* data = DataManager::LiveData();
  if (!data || !QuestClaimable(*data, quest)) return 0;
  const QuestDef& def = Quest(quest);
  // The mark and the points change before the save and the event, so both are written together and
  // listeners see the finished state.
  data->*def.counter = kClaimed;
  data->totalScoreQuest += def.points;
  Analytics().DailyQuestComplete(def.name, def.points);
  Save();
  OnQuestsChanged.Invoke();
  return def.points;
}

std::vector<ChestTile> QuestManager::ClaimChest(std::int32_t index) {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  // Gold and lives are paid through the game manager, so without it the claim stops before the
  // mark is set and the chest stays open.
  if (!data || !central || ChestState(*data, index) != QuestChestState::CoTheClaim) return {};
  data->questReward[index] = true;
  const std::vector<ChestTile> tiles = ChestTiles(index);
  for (const ChestTile& tile : tiles) {
    switch (tile.type) {
      case RewardChestType::gold: central->ChangeGold(tile.amount, "daily_quest"); break;
      case RewardChestType::undo: AddBooster(data->tl_undo, "undo"); break;
      case RewardChestType::hammer: AddBooster(data->tl_hammer, "hammer"); break;
      case RewardChestType::lightning: AddBooster(data->tl_lightning, "lightning"); break;
      case RewardChestType::hourGlass: AddBooster(data->tl_hourGlass, "hourGlass"); break;
      case RewardChestType::key: AddBooster(data->tl_punching, "key"); break;
      // The grant takes seconds but the report is in minutes: 900 is sent as "15".
      case RewardChestType::live:
        // Dropped without internet time, as every unlimited-lives grant.
        if (central->AddLive_tl(tile.amount))
          Analytics().Unlimitedlive_earn(std::to_string(data->level + 1), "daily_quest", std::to_string(tile.amount / 60));
        break;
      case RewardChestType::hourGlassInfinity:
        // The seconds are added before the cooldown call, so that call finds the new total in the
        // record.
        data->tl_hourGlass_infinity += tile.amount;
        central->CoolDownhourGlass();
        break;
      default: break;
    }
  }
  Analytics().DailyQuestClaim(std::to_string(index));
  // The mark and the grant are written together: a kill after this neither loses nor repeats the chest.
  Save();
  OnQuestsChanged.Invoke();
  return tiles;
}

}  // namespace game
