/*
 * Decides whether an interstitial may follow a win or a loss, from a remote rule and a small
 * stored state: the time of the last reset and the losses since. State() loads that state on first
 * use, and the reset and counting methods write it back at once. The built-in rule holds until
 * start-up has read a remote one. CheckCanShowAds tests the general blocks first and the win or
 * loss conditions last.
 */
#include "game/store/ads_inter_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/core/shared_waits.h"
#include "game/core/stored_record.h"
#include "game/level/remote_config_reader.h"
#include "game/store/ads_capping_manager.h"
#include "game/store/ads_manager.h"

namespace game {

void InterConfigModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("active", active);
  v.Field("loseActive", loseActive);
  v.Field("levelLose", levelLose);
  v.Field("timeLose", timeLose);
  v.Field("counterLose", counterLose);
  v.Field("winActive", winActive);
  v.Field("levelWin", levelWin);
  v.Field("timeWin", timeWin);
  v.Field("startTime", startTime);
  v.Field("timeReward", timeReward);
}

InterConfigModel InterConfigModel::Defaults() {
  InterConfigModel rule;
  rule.active = rule.loseActive = rule.winActive = true;
  rule.levelLose = rule.levelWin = 5;
  rule.timeLose = rule.timeWin = 150;
  rule.counterLose = 3;
  rule.startTime = rule.timeReward = 90;
  return rule;
}

void ListInterConfigModel::VisitFields(engine::FieldVisitor& v) { v.Field("adsConfig", adsConfig); }

void InterAdsSaveModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("numbLose", numbLose);
  v.Field("timeShowInter", timeShowInter);
}

void AdsInterManager::Start() { StartRoutine(StartUp()); }

engine::Routine AdsInterManager::StartUp() {
  co_await GetWFS(2);
  GetData();
  // The launch counts as a reset, so the losses and the time stored by the last session do not
  // carry over past this point.
  ResetAdsInterCondition(false);
  interConfigModel = InterConfigModel::Defaults();
  co_await WaitRemoteConfigDone();
  ListInterConfigModel list;
  if (ReadRemoteRecord(context(), kRemoteKey, list) && !list.adsConfig.empty())
    interConfigModel = list.adsConfig.front();
}

std::int32_t AdsInterManager::NowSeconds() const {
  return static_cast<std::int32_t>(engine::DateTime::Now(context().wallClock()).wallMillis() / 1000);
}

InterAdsSaveModel& AdsInterManager::State() {
  if (!interAdsSaveModel) GetData();
  return *interAdsSaveModel;
}

void AdsInterManager::GetData() {
  InterAdsSaveModel stored;
  if (ReadStoredRecord(context(), kSaveKey, stored)) {
    interAdsSaveModel = stored;
    return;
  }
  // No state yet (or an unreadable one): a fresh one, as at the first launch.
  stored.timeShowInter = NowSeconds();
  interAdsSaveModel = stored;
  SaveData();
}

void AdsInterManager::SaveData() {
  // Called before any load, this stores a fresh state stamped with the current time over whatever
  // the store held.
  if (!interAdsSaveModel) interAdsSaveModel.emplace().timeShowInter = NowSeconds();
  WriteStoredRecord(context(), kSaveKey, *interAdsSaveModel);
}

void AdsInterManager::ResetAdsInterCondition(bool) {
  InterAdsSaveModel& state = State();
  state.numbLose = 0;
  state.timeShowInter = NowSeconds();
  SaveData();
}

void AdsInterManager::ResetNumbLose() {
  State().numbLose = 0;
  SaveData();
}

void AdsInterManager::CounterLose() {
  ++State().numbLose;
  SaveData();
}

bool AdsInterManager::CheckCanShowAds(bool isWin) {
  if (AdsManager::IsMarketingBuild() || AdsManager::IsNoAdsState()) return false;
  if (const AdsCappingManager* capping = AdsCappingManager::instance.get(); capping && capping->GetTimeCapping() > 0)
    return false;
  const InterConfigModel& rule = interConfigModel;
  // This is game time since launch, not the stored timer: with the defaults nothing shows in the
  // first 90 s.
  if (context().time.time < rule.startTime) return false;
  // The record's type, not this manager's SaveData().
  const ::game::SaveData* data = DataManager::LiveData();
  if (!data) return false;
  const InterAdsSaveModel& state = State();
  // A clock set back counts like time gone by.
  const float since = std::fabs(static_cast<float>(NowSeconds() - state.timeShowInter));
  // The time must be exceeded here: with the defaults a win at level 5 is refused at 150 s and
  // passes at 151 s.
  if (isWin) return rule.winActive && since > rule.timeWin && data->level >= rule.levelWin;
  // The level is a must, then either limit will do. With the defaults, 40 s and 3 losses pass, 40
  // s and 2 losses do not, and 150 s passes with no loss at all.
  return rule.loseActive && data->level >= rule.levelLose &&
         (since >= rule.timeLose || state.numbLose >= rule.counterLose);
}

bool AdsInterManager::CheckCanLoadInterAdsAds() const {
  if (AdsManager::IsMarketingBuild() || AdsManager::IsNoAdsState()) return false;
  const ::game::SaveData* data = DataManager::LiveData();
  // The lower threshold counts, so an ad can be loaded for whichever result allows one first.
  // Without a record loading is allowed, though CheckCanShowAds refuses to show.
  return !data || data->level >= std::min(interConfigModel.levelWin, interConfigModel.levelLose);
}

}  // namespace game
