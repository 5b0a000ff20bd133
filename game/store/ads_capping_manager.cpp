/*
 * Holds interstitials back for a number of seconds that a remote rule sets. Start-up takes the
 * stored seconds, waits for the remote configuration, reads the rule and starts the countdown;
 * ResetCappingTime refills the seconds from the rule and starts it again. The seconds left go to
 * the preferences at each change, and the interstitial checks read them through GetTimeCapping.
 */
#include "game/store/ads_capping_manager.h"

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/shared_waits.h"
#include "game/level/remote_config_reader.h"

namespace game {

void AdsCappingModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("s", s);
  v.Field("t", t);
}

void ListAdsCappingModel::VisitFields(engine::FieldVisitor& v) { v.Field("AdsCapping", AdsCapping); }

void AdsCappingManager::Start() { StartRoutine(StartUp()); }

engine::Routine AdsCappingManager::StartUp() {
  co_await GetWFS(1);
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  timeCapping = static_cast<std::int32_t>(prefs.GetInt(IAP_Capping_ADS));
  co_await engine::WaitUntil{[] { return RemoteConfigDone(); }};
  engine::log::Debug("IAP_Capping_ADS: {}", RemoteConfigText(context(), IAP_Capping_ADS));
  ListAdsCappingModel list;
  // An unreadable or empty list still sets a rule, the default with `s` 0, so the pause is off.
  if (ReadRemoteRecord(context(), IAP_Capping_ADS, list) && !list.AdsCapping.empty())
    adsCappingModel = list.AdsCapping.front();
  else
    adsCappingModel = AdsCappingModel{};
  timeCapping = static_cast<std::int32_t>(prefs.GetInt(IAP_Capping_ADS));
  RestartCountdown();
}

std::int32_t AdsCappingManager::GetTimeCapping() const {
  // Before start-up has set the rule this is 0, even when stored seconds were already read.
  return adsCappingModel && adsCappingModel->s != 0 ? timeCapping : 0;
}

void AdsCappingManager::ResetCappingTime() {
  timeCapping = adsCappingModel && adsCappingModel->s != 0 ? adsCappingModel->t : 0;
  StoreTimeCapping();
  RestartCountdown();
}

// Only `s` 1 counts down; another non-zero `s` keeps interstitials paused while it is in force.
void AdsCappingManager::RestartCountdown() {
  // The old countdown ends first; two at once would take two seconds off per tick.
  StopRoutine(_IECounterTimeCapping);
  if (timeCapping > 0 && adsCappingModel && adsCappingModel->s == 1) _IECounterTimeCapping = StartRoutine(CountDown());
}

engine::Routine AdsCappingManager::CountDown() {
  while (timeCapping > 0) {
    co_await GetWFS(1);
    --timeCapping;
    StoreTimeCapping();
  }
}

void AdsCappingManager::StoreTimeCapping() {
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  prefs.SetInt(IAP_Capping_ADS, timeCapping);
  prefs.Save();
}

}  // namespace game
