#include "game/events/big_event_treasure_manager.h"

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"

namespace game {

std::int32_t& BigEventTreasureManager::TimeLeft(Treasure treasure) {
  return treasure == Treasure::Zidud ? timeLeftZidudTreasure : timeLeftSpecialTreasure;
}

void BigEventTreasureManager::CheckWhatEvent() {
  const SaveData* data = DataManager::LiveData();
  if (!data || data->level < kUnlockLevel || !GameManager::Exists()) return;
  checkMotLan = true;
  CheckTreasureTime(IsSpecialTreasureDay(GameManager::instance->GetTimeLocal().dayOfWeek()) ? Treasure::Special
                                                                                            : Treasure::Zidud);
}

bool BigEventTreasureManager::IsSpecialTreasureDay(engine::DayOfWeek day) {
  return day == engine::DayOfWeek::Friday || day == engine::DayOfWeek::Saturday || day == engine::DayOfWeek::Sunday;
}

void BigEventTreasureManager::CheckTreasureTime(Treasure treasure) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const engine::DateTime now = GameManager::instance->GetTimeLocal();
  std::int32_t& lastOnline =
      treasure == Treasure::Zidud ? data->lastOnlineZidudTreasure : data->lastOnlineSpecialTreasure;
  // Each track's check time moves only inside its own days, so the first check of a window finds an older week.
  if (GameManager::GetEndOfWeek(now, engine::DayOfWeek::Sunday) >
      GameManager::GetEndOfWeek(GameConst::FromSecondNumber(lastOnline), engine::DayOfWeek::Sunday))
    ResetBigEvent();
  lastOnline = GameConst::SecondNumber(now);
  const engine::DayOfWeek windowEnd =
      treasure == Treasure::Zidud ? engine::DayOfWeek::Thursday : engine::DayOfWeek::Sunday;
  std::int32_t& timeLeft = TimeLeft(treasure);
  timeLeft = static_cast<std::int32_t>((GameManager::GetEndOfWeek(now, windowEnd) - now).TotalSeconds());
  StartRoutine(CountWindow(treasure, timeLeft));
}

engine::Routine BigEventTreasureManager::CountWindow(Treasure treasure, std::int32_t time) {
  co_await engine::WaitSeconds{1};
  for (std::int32_t i = 0; i < time; ++i) {
    --TimeLeft(treasure);
    co_await engine::WaitSeconds{1};
  }
  // The track popups switch over with the full treasure screens; Home's buttons here.
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome)
    shell->formHome->SwapTreasureButtons(treasure == Treasure::Zidud);
  ResetBigEvent();
  CheckWhatEvent();
}

void BigEventTreasureManager::ResetBigEvent() {
  timeLeftZidudTreasure = 0;
  timeLeftSpecialTreasure = 0;
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->zidudTreasureStarted = false;
  data->zidudTreasureScore = 0;
  data->zidudTreasureLevel = 0;
  data->specialTreasureScore = 0;
  data->specialTreasureLevel = 0;
  data->specialTreasureStarted = false;
}

void BigEventTreasureManager::AddZidud(std::int32_t num) {
  const SaveData* data = DataManager::LiveData();
  if (timeLeftZidudTreasure > 0 && data && data->zidudTreasureStarted) scoreThisLevel_zidud += num;
}

}  // namespace game
