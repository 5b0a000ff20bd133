#include "game/progression/quest_manager.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "game/core/data_manager.h"

namespace game {
namespace {

// A claimed quest's counter.
constexpr std::int32_t kClaimed = -1;

struct Quest {
  std::int32_t SaveData::*counter;
  std::int32_t target;
};

void Advance(SaveData& data, const Quest& quest) {
  std::int32_t& value = data.*quest.counter;
  if (value != kClaimed) value = std::min(value + 1, quest.target);
}

// Advances the first unclaimed quest of a chain, from the level gate on.
void AdvanceChain(std::initializer_list<Quest> chain) {
  SaveData* data = DataManager::LiveData();
  if (!data || data->level < QuestManager::kQuestLevelGate) return;
  for (const Quest& quest : chain)
    if (data->*quest.counter != kClaimed) return Advance(*data, quest);
}

}  // namespace

void QuestManager::AddQuestLevel() {
  AdvanceChain({{&SaveData::quest_pass3Levels, 3}, {&SaveData::quest_pass5Levels, 5}, {&SaveData::quest_pass7Levels, 7}});
}

void QuestManager::AddQuestLevelLienTiep() {
  AdvanceChain({{&SaveData::quest_pass3LienTiep, 3}, {&SaveData::quest_pass5LienTiep, 5}});
}

void QuestManager::ResetQuestLevelLienTiep() {
  SaveData* data = DataManager::LiveData();
  if (!data || data->level < kQuestLevelGate) return;
  for (const Quest& quest : {Quest{&SaveData::quest_pass3LienTiep, 3}, Quest{&SaveData::quest_pass5LienTiep, 5}}) {
    std::int32_t& value = data->*quest.counter;
    if (value != kClaimed && value < quest.target) value = 0;
  }
}

void QuestManager::AddQuestFirstTryWin() {
  AdvanceChain({{&SaveData::quest_firstTryWin5, 5}, {&SaveData::quest_firstTryWin10, 10}});
}

void QuestManager::AddQuestDailyChallenge() {
  if (SaveData* data = DataManager::LiveData()) Advance(*data, {&SaveData::quest_passDailyChallenge, 1});
}

void QuestManager::AddQuestCollectWooden() { AdvanceChain({{&SaveData::quest_collect500, 500}}); }

void QuestManager::AddQuestWatchAds() { AdvanceChain({{&SaveData::quest_watchAds, 3}}); }

}  // namespace game
