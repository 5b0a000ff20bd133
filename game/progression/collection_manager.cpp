#include "game/progression/collection_manager.h"

#include <algorithm>

#include "engine/time/date_time.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shared_waits.h"

namespace game {

void CollectionManager::CalculateTimeLeft() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  const engine::DateTime now = central->GetTimeLocal();
  engine::DateTime end = engine::DateTime::FromCivil(2024, 12, 10, 23, 59, 59);
  std::int32_t season = 0;
  // A time exactly at a season's last second still belongs to that season.
  while (now > end) {
    end = end.AddDays(kSeasonDays);
    ++season;
  }
  if (data->collectionSeason < season) {
    data->collectionSeason = season;
    ResetCollection();
    return;
  }
  secondsUntilTarget = static_cast<std::int32_t>((end - now).TotalSeconds());
  StopRoutine(countdown_);
  countdown_ = StartRoutine(ie_countDownTimeCollection());
}

void CollectionManager::ResetCollection() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  std::fill(data->status_cardCollection.begin(), data->status_cardCollection.end(), 0);
  std::fill(data->status_cardCollection_watched.begin(), data->status_cardCollection_watched.end(), 0);
  std::fill(data->categoryStatus.begin(), data->categoryStatus.end(), false);
  data->collectionPhase = 0;
  data->duplicateCardStar = 0;
  CalculateTimeLeft();
}

engine::Routine CollectionManager::ie_countDownTimeCollection() {
  // Waiting first keeps a season that ends this very second from resetting again at once.
  while (true) {
    co_await GetWFS(1);
    if (--secondsUntilTarget <= 0) break;
  }
  countdown_ = {};
  ResetCollection();
}

}  // namespace game
