#include "game/store/ads_inter_manager.h"

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "game/core/stored_record.h"

namespace game {

InterAdsSaveModel& AdsInterManager::State() {
  if (interAdsSaveModel) return *interAdsSaveModel;
  InterAdsSaveModel stored;
  // No state yet: a fresh one, as at the first launch.
  if (!ReadStoredRecord(context(), kSaveKey, stored))
    stored.timeShowInter =
        static_cast<std::int32_t>(engine::DateTime::Now(context().wallClock()).wallMillis() / 1000);
  return interAdsSaveModel.emplace(stored);
}

void AdsInterManager::ResetNumbLose() {
  State().numbLose = 0;
  WriteStoredRecord(context(), kSaveKey, *interAdsSaveModel);
}

}  // namespace game
