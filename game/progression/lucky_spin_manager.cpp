/*
 * Decides when an ad spin is due by holding the stored time of the last one against internet time
 * under the rule in force. Start loads that time, waits for remote configuration, applies its text
 * and runs a first check. SpinAds and ResetSpinAds write a new last time, which later checks read.
 * A pending wait lives in timeRemainAds and is counted down by a single routine, whose end raises
 * OnAdSpinStateChanged.
 */
#include "game/progression/lucky_spin_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/space_mission_player_data.h"
#include "game/level/remote_config_reader.h"

namespace game {
namespace {

constexpr float kFirstWaitSeconds = 1;
constexpr std::int32_t kSecondsPerDay = 86400;

bool SameDate(engine::DateTime a, engine::DateTime b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

}  // namespace

LuckySpinConfig LuckySpinManager::FallbackRule() {
  LuckySpinConfig rule;
  rule.status = 1;
  rule.level = 5;
  rule.timeAds = 28800;
  rule.dailySpin = 1;
  return rule;
}

void LuckySpinManager::Start() {
  if (const auto* prefs = context().GetSubsystem<engine::PreferenceStore>())
    lastTimeSpinAds = prefs->GetString(kTimeSpinAdsKey);
  StartRoutine(IEStart());
}

void LuckySpinManager::OnEnable() {
  // RestartCountdown starts nothing on an inactive object, so a wait set in that state begins to
  // count here.
  if (timeRemainAds > 0) RestartCountdown();
}

engine::Routine LuckySpinManager::IEStart() {
  co_await engine::WaitSeconds{kFirstWaitSeconds};
  co_await engine::WaitUntil{[] { return RemoteConfigDone(); }};
  std::string text = RemoteConfigText(context(), kConfigKey);
  if (text.empty()) text = configDefault;
  if (!text.empty()) ApplyConfigText(text);
  // Called for its side effects: it sets timeRemainAds and starts the countdown when a wait is
  // still running.
  CanSpinAds();
}

void LuckySpinManager::ApplyConfigText(const std::string& text) {
  ListLuckySpinConfig list;
  if (const engine::RecordReadResult read = engine::ReadRecordJson(text, list); !read) {
    engine::log::Warning("{} is unreadable ({}); the built-in rule and the local odds stand", kConfigKey, read.error);
    luckySpinConfig = FallbackRule();
    luckyWheel = LocalLuckyWheel();
    superWheel = LocalSuperWheel();
    return;
  }
  // A text that reads but lists no rule closes the ad spin, while an unreadable one falls back to
  // a rule that allows it.
  if (list.luckySpinConfigs.empty()) luckySpinConfig.reset();
  else luckySpinConfig = list.luckySpinConfigs.front();
  // Starting from the local wheels each time keeps the odds of an earlier text from carrying over.
  luckyWheel = WithRemoteOdds(LocalLuckyWheel(), list.luckySpinOdds, "luckySpinOdds");
  superWheel = WithRemoteOdds(LocalSuperWheel(), list.superSpinOdds, "superSpinOdds");
}

std::int32_t LuckySpinManager::SecondsUntilNextDay() const {
  GameManager* central = GameManager::instance.get();
  // Rounded up: a wait that ended a fraction of a second before midnight would find the same day again.
  return central ? static_cast<std::int32_t>(std::ceil(central->GetTotalSecondsUntilNextDay())) : 0;
}

bool LuckySpinManager::CanSpinAds() {
  const SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  // The saved level is 0-based and the rule's is 1-based: with rule level 5, a saved 4 passes and
  // a saved 3 does not.
  if (!luckySpinConfig || luckySpinConfig->status == 0 || !data || data->level + 1 < luckySpinConfig->level)
    return false;
  if (lastTimeSpinAds.empty()) return true;
  // The wait is read on internet time only: a device clock set back must not make a second spin due.
  if (!central || !central->InternetTimeKnown()) return false;
  const engine::DateTime now = central->GetTimeLocal();
  const engine::DateTime last = RaceTimeOr(lastTimeSpinAds, now.AddDays(-1));
  if (luckySpinConfig->dailySpin == 1) {
    if (SameDate(last, now) || now < last) {
      // A last spin later than now waits for the midnight after its own date: last 10 May 09:00
      // and now 9 May 21:00 give 27 hours, 97200 seconds.
      timeRemainAds = now < last ? static_cast<std::int32_t>(std::ceil((last.Date().AddDays(1) - now).TotalSeconds()))
                                 : SecondsUntilNextDay();
      if (timeRemainAds > 0) RestartCountdown();
      return false;
    }
    timeRemainAds = 0;
    StopCountdown();
    return true;
  }
  const double elapsed = (now - last).TotalSeconds();
  // Dropping the fraction of the elapsed time rounds the wait up: 28800 less 100.9 elapsed leaves
  // 28700.
  timeRemainAds = luckySpinConfig->timeAds - static_cast<std::int32_t>(std::trunc(std::max(elapsed, 0.0)));
  // Keeps a last time in the future from opening the spin even when timeAds is 0.
  if (now < last) timeRemainAds = std::max(timeRemainAds, 1);
  if (timeRemainAds <= 0) return true;
  RestartCountdown();
  return false;
}

void LuckySpinManager::StoreLastTime(engine::DateTime time) {
  lastTimeSpinAds = RaceTimeText(time);
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  DataManager* data = DataManager::instance.get();
  if (!prefs || !data) return;
  prefs->SetString(kTimeSpinAdsKey, lastTimeSpinAds);
  // One write with the record: the spin's prize and its time land together or not at all.
  data->SaveData();
}

void LuckySpinManager::SpinAds() {
  GameManager* central = GameManager::instance.get();
  if (!central) return;
  // No check is made here, so CanSpinAds has to be asked first.
  StoreLastTime(central->GetTimeLocal());
  const bool daily = luckySpinConfig && luckySpinConfig->dailySpin == 1;
  timeRemainAds = daily ? SecondsUntilNextDay() : (luckySpinConfig ? luckySpinConfig->timeAds : 0);
  if (timeRemainAds > 0) RestartCountdown();
}

void LuckySpinManager::ResetSpinAds() {
  GameManager* central = GameManager::instance.get();
  if (!central) return;
  // One day back is another date for the daily rule, and it outlasts any cooldown up to 86400
  // seconds.
  StoreLastTime(central->GetTimeLocal().AddSeconds(-kSecondsPerDay));
  StopCountdown();
  timeRemainAds = 0;
  OnAdSpinStateChanged.Invoke();
}

void LuckySpinManager::RestartCountdown() {
  StopCountdown();
  if (gameObject().activeInHierarchy()) _IECounterTimeAds = StartRoutine(IECounterTimeRemainAds());
}

void LuckySpinManager::StopCountdown() {
  StopRoutine(_IECounterTimeAds);
  _IECounterTimeAds = {};
}

engine::Routine LuckySpinManager::IECounterTimeRemainAds() {
  co_await engine::EndOfFrame{};
  while (timeRemainAds > 0) {
    // Lowered before the pause, so a wait of 3 shows 2, 1 and 0 for a second each and the event
    // follows after all three.
    --timeRemainAds;
    co_await engine::WaitRealSeconds{1};
  }
  // This routine is over: what the listeners restart is a new one.
  _IECounterTimeAds = {};
  OnAdSpinStateChanged.Invoke();
}

}  // namespace game
