#include "game/progression/daily_bonus_manager.h"

#include <string>

#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/level/remote_config_reader.h"

namespace game {

void DailyBonusManager::DailyFreeHeartModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("active", active);
  v.Field("bonusTime", bonusTime);
}

void DailyBonusManager::DailyFreeHeartConfig::VisitFields(engine::FieldVisitor& v) { v.Field("datas", datas); }

bool DailyBonusManager::CheckDailyBonusFreeHeart() const {
  const SaveData* data = DataManager::LiveData();
  if (!dailyFreeHeartModel || !dailyFreeHeartModel->active || !data) return false;
  return data->totalSession > 0 && !data->dailyHeartClaim;
}

void DailyBonusManager::Start() { StartRoutine(ReadRemote()); }

engine::Routine DailyBonusManager::ReadRemote() {
  co_await engine::WaitRealSeconds{1};
  co_await WaitRemoteConfigDone();
  DailyFreeHeartConfig config;
  if (!ReadRemoteRecord(context(), Daily_Free_Life_Config, config)) co_return;
  if (config.datas.empty()) {
    engine::log::Info("{} holds no model: the free heart stays as it was", Daily_Free_Life_Config);
    co_return;
  }
  // A gift that grants nothing, or a negative one, is no gift.
  if (config.datas.front().bonusTime <= 0) {
    engine::log::Warning("{} gives {} s: no free heart", Daily_Free_Life_Config, config.datas.front().bonusTime);
    co_return;
  }
  dailyFreeHeartModel = config.datas.front();
}

}  // namespace game
