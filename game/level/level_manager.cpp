#include "game/level/level_manager.h"

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/board/level.h"
#include "game/board/simple_pool.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/vibration_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/remote_pool_level_id.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

std::int32_t DueStep() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isNextLevel ? 2 : 1;
}

}  // namespace

std::int32_t LevelManager::AssetIndex(std::int32_t level, std::int32_t step) {
  std::int32_t index = level;
  if (RemotePoolLevelIdManager* pool = RemotePoolLevelIdManager::instance.get())
    if (const std::int32_t id = pool->GetLevelId(level, step); id >= 1) index = id - 1;
  if (GameManager* central = GameManager::instance.get())
    if (const auto* row = central->GetLevelRemoteConfig(index + 1)) {
      const std::int32_t swap = step == 1 ? row->step1 : row->step2;
      if (swap >= 1) index = swap;
    }
  return index;
}

std::int32_t LevelManager::FallbackIndex(std::int32_t failed, std::int32_t start, std::int32_t max) {
  if (max <= 0) return start;
  std::int32_t f = failed;
  do f = f % max + start;
  while (f > max);
  return f;
}

void LevelManager::RemoveBuilt() {
  Level* built = currentLevel.get();
  if (!built) return;
  for (const auto& screw : built->screws)
    if (Zidud* z = screw.get()) SimplePool::Despawn(*z);
  context().Destroy(built->gameObject());
  currentLevel.reset();
}

void LevelManager::TakeBuilt(Level& level) {
  OpenPopupNoInternet(false);
  currentLevel = &level;
  level.OnInit();
  objectLeft = level.numberIron;
  if (UndoManager* history = UndoManager::Ins.get()) history->InitData(&level);
}

void LevelManager::LoadLevel() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  RemoveBuilt();
  const std::int32_t step = DueStep();
  indexLevel = AssetIndex(data->level, step);
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  if (!builder || !builder->CheckLoadLevel(indexLevel)) return;
  engine::Ref<LevelManager> self = this;
  builder->CreateNewLevel(indexLevel, step, [self](Level* level) {
    LevelManager* manager = self.get();
    if (!manager) return;
    if (level) {
      manager->levelLoop = false;
      manager->TakeBuilt(*level);
      return;
    }
    const std::int32_t f = FallbackIndex(manager->indexLevel, manager->LevelStartPool, manager->MaxLevelCout);
    if (SaveData* saved = DataManager::LiveData()) saved->indexLevel = f == saved->indexLevel ? f - 1 : f;
    manager->levelLoop = true;
    manager->LoadlevelPool(f);
  });
}

void LevelManager::LoadlevelPool(std::int32_t index) {
  RemoveBuilt();
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  if (!builder || !builder->CheckLoadLevel(index)) return;
  indexLevel = index;
  engine::Ref<LevelManager> self = this;
  builder->CreateNewLevel(index, DueStep(), [self](Level* level) {
    LevelManager* manager = self.get();
    if (!manager) return;
    if (level) {
      manager->TakeBuilt(*level);
      return;
    }
    if (FirebaseManager* front = FirebaseManager::Ins.get()) front->AppsflyerLoadLevel_Popup_Error();
    manager->OpenPopupNoInternet(true);
  });
}

void LevelManager::Victory() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->reduceLifeCountMove = false;
  winLevel = true;
  DataManager::instance->SaveData();
  if (!data->isNextLevel) {
    data->isNextLevel = true;
    data->easyTimeHit = timeHit;
    if (FormGame* screen = LevelScreen()) screen->OpenPopupWinEasy();
    return;
  }
  data->hasTut = false;
  data->isOpenHint = false;
  ++data->level;
  data->indexLevel = data->level;
  data->isNextLevel = false;
  // Saved at once: a crash before the next save must not lose the win.
  DataManager::instance->SaveData();
  if (FormGame* screen = LevelScreen()) screen->OpenPopupWin();
}

void LevelManager::OpenPopupNoInternet(bool show) {
  engine::GameObject* popup = popupNoInternet.get();
  if (!popup) {
    if (show) engine::log::Warning("No level could be loaded and the scene has no no-internet popup");
    return;
  }
  popup->SetActive(show);
  if (show)
    if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->TriggerVibrate();
}

}  // namespace game
