/*
 * Connects the streak's counters and the save's step flag to the effects view, which plays them as
 * routines started on this component.
 */
#include "game/events/win_streak_ingame.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/events/fx_start_win_streak.h"
#include "game/events/win_streak_manager.h"

namespace game {

void WinStreakIngame::CheckLightning() {
  WinStreakManager* streak = WinStreakManager::ins.get();
  const SaveData* data = DataManager::LiveData();
  Level* level = Level::Instance.get();
  if (!streak || !data || !level) return;
  // Runs before the effects view is looked up, so a scene without that view still gets its
  // markers. The flag is true in the first step and false in the second.
  level->CheckHammer(obj_lightning, !data->isNextLevel);
  FXStartWinStreak* fx = fXStartWinStreak.get();
  if (!fx) return;
  if (data->isNextLevel && streak->starting_lightning > 0) StartRoutine(fx->PlayFX(true));
  else if (streak->starting_houseGlass > 0) StartRoutine(fx->PlayFX(false));
}

void WinStreakIngame::ClickHourGlass(Iron& plate) {
  // The icon is hidden even when no effects view exists to play the flight.
  if (engine::GameObject* icon = plate.icon_hourGlass.get()) icon->SetActive(false);
  FXStartWinStreak* fx = fXStartWinStreak.get();
  if (!fx) return;
  const engine::Vec3 at = plate.transform().position();
  StartRoutine(fx->PlayFXHourGlass(at.x, at.y, at.z));
}

}  // namespace game
