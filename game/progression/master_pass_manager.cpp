#include "game/progression/master_pass_manager.h"

#include "engine/time/date_time.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/shared_waits.h"

namespace game {

void MasterPassManager::CalculateTimeLeft() {
  GameManager* central = GameManager::instance.get();
  if (!central) return;
  const engine::DateTime now = central->GetTimeLocal();
  const engine::DateTime nextMonth = now.month() == 12 ? engine::DateTime::FromCivil(now.year() + 1, 1, 1)
                                                       : engine::DateTime::FromCivil(now.year(), now.month() + 1, 1);
  timeLeft = static_cast<std::int32_t>((nextMonth - now).TotalSeconds());
  // One season clock at a time: a later call replaces the running countdown.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(ie_demGiay());
}

void MasterPassManager::ResetPassLives() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->maxLive = GameManager::kLeastMaxLive;
  if (data->life < data->maxLive) return;
  data->life = data->maxLive;
  if (GameManager* central = GameManager::instance.get()) central->StopCountFillLife();
}

engine::Routine MasterPassManager::ie_demGiay() {
  const std::int32_t ticks = timeLeft;
  for (std::int32_t i = 0; i < ticks; ++i) {
    co_await GetWFS(1);
    --timeLeft;
  }
  // The home screen's pass check finds the new month and ends the season.
  timeLeft = 0;
}

}  // namespace game
