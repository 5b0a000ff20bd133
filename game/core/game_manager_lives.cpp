// Lives with their refill clock, the four timed boosts and the Dira Deror
// cool-down, all counted down one second a step on trusted time.

#include <algorithm>
#include <limits>

#include "engine/core/context.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/shared_waits.h"

namespace game {
namespace {

void Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

}  // namespace

// Where one boost keeps its state in the save record.
struct GameManager::BoostFields {
  std::int32_t* secondsLeft = nullptr;
  std::int32_t* end = nullptr;
  /// While set, the boost neither counts down nor starts (free hourglass, free lightning).
  const bool* heldBack = nullptr;
  /// Set while the countdown runs.
  bool* counting = nullptr;
};

// The pointers lead into the live save record, so callers must have checked that Data() is not
// null and must not keep them across a wait. CountBoost asks for them again after each second for
// that reason.
GameManager::BoostFields GameManager::Fields(Boost boost) {
  SaveData& d = *Data();
  switch (boost) {
    case Boost::Live: return {&d.tl_live, &d.timeEndLiveTichLuy, nullptr, nullptr};
    case Boost::X2Reward: return {&d.tl_x2Reward, &d.timeEndX2TichLuy, nullptr, nullptr};
    case Boost::HourGlass: return {&d.tl_hourGlass_infinity, &d.timeEndHourglassTichLuy, &d.free_hourGlass, &countingHourglass};
    case Boost::Lightning: return {&d.tl_lightning_infinity, &d.timeEndLightningTichLuy, &d.free_lightning, &countingLightning};
    case Boost::LoseLava: return {&d.timeLoseLava, &d.timeEndLavaLose, nullptr, nullptr};
  }
  return {};
}

// ---- Lives

void GameManager::CheckLife() {
  SaveData* data = Data();
  if (!data) return;
  if (data->maxLive < kLeastMaxLive) data->maxLive = kLeastMaxLive;
  // A full record needs no refill clock. ReduceLife stamps a new start when the first life is lost
  // from full.
  if (data->life >= data->maxLive) return;
  const std::int32_t now = NowSecond();
  // With a start of 1000, now 5000, 1 life of 5: elapsed is 4000 and gained is 2, so life becomes
  // 3 and the start moves to 4600. Needed was 7200, and (7200 - 4000) % 1800 leaves 1400 seconds,
  // which matches the 400 already spent since 4600.
  std::int32_t elapsed = now - data->timeStartLiveFill;
  std::int32_t gained = elapsed / kSecondsPerLife;
  if (elapsed <= -kSecondsPerLife) {
    // The clock went back: restart the refill instead of taking lives back.
    gained = 0;
    data->timeCountFillHeart = kSecondsPerLife;
    data->timeStartLiveFill = now;
    elapsed = 0;
  }
  if (data->life < 0) {
    data->life = 1;
    Save();
  }
  // Worked out after the correction above, so it counts from the life value that is really kept.
  const std::int32_t needed = (data->maxLive - data->life) * kSecondsPerLife;
  if (elapsed >= needed) {
    data->life = data->maxLive;
    return;
  }
  data->life = std::min(data->life + gained, data->maxLive);
  data->timeStartLiveFill += gained * kSecondsPerLife;
  // Zero elapsed seconds count as one, which gives 1799.
  const std::int32_t remainder = (needed - (elapsed == 0 ? 1 : elapsed)) % kSecondsPerLife;
  // At an exact multiple of the period the next life is a whole period away, not due now.
  data->timeCountFillHeart = remainder == 0 ? kSecondsPerLife : remainder;
  CountTimeFillLife();
}

void GameManager::CountTimeFillLife() {
  SaveData* data = Data();
  if (!data) return;
  Save();
  // Two countdowns at once would take two seconds off timeCountFillHeart every second.
  StopCountFillLife();
  // An empty handle is not stored, so whatever fillLife_ holds by then stays.
  if (engine::RoutineHandle handle = StartRoutine(CountFillLife(data->timeCountFillHeart))) fillLife_ = handle;
}

void GameManager::StopCountFillLife() {
  StopRoutine(fillLife_);
  fillLife_ = {};
}

engine::Routine GameManager::CountFillLife(std::int32_t ticks) {
  for (std::int32_t i = 0; i < ticks; ++i) {
    co_await GetWFS(1);
    if (SaveData* data = Data()) --data->timeCountFillHeart;
  }
  // Cleared before going on, since CountTimeFillLife below stops whatever fillLife_ refers to, and
  // that would be this very routine while it is still running.
  fillLife_ = {};
  SaveData* data = Data();
  if (!data) co_return;
  ++data->life;
  // Moved by one whole period instead of to the current time, so late steps do not add up and
  // CheckLife can later reckon from the same stamp.
  data->timeStartLiveFill += kSecondsPerLife;
  if (data->life < data->maxLive) {
    data->timeCountFillHeart = kSecondsPerLife;
    CountTimeFillLife();
  }
}

// Pass false when CheckLife follows, as in CheckFollowTime: that call starts the refill countdown
// itself.
void GameManager::ReduceLife(bool counterTime) {
  SaveData* data = Data();
  if (!data) return;
  // Lives never go below none: a loss at 0 (unlimited lives ran out mid-level) takes nothing.
  if (data->tl_live <= 0 && data->life > 0) {
    // Only a loss from full starts the clock. Going from 4 to 3 lives with 600 seconds left keeps
    // those 600 seconds.
    if (data->life == data->maxLive) {
      data->timeCountFillHeart = kSecondsPerLife;
      data->timeStartLiveFill = NowSecond();
    }
    --data->life;
    ++data->heartUsed;
    if (counterTime) CountTimeFillLife();
    if (data->life == 0) OnLivesEmpty.Invoke();
  }
  // The attempt is settled now; left set, the flag would make CheckFollowTime take another life
  // for it at the next start.
  data->reduceLifeCountMove = false;
  // The events hear of the loss also while unlimited lives run.
  OnLifeLost.Invoke();
}

void GameManager::CheckFollowTime_fail() {
  if (failedOnce_) return;
  failedOnce_ = true;
  SaveData* data = Data();
  if (!data) return;
  // With internet time unknown, this reckons on the device clock.
  CheckLife();
  // These boosts go on from their stored seconds and their stored ends are not moved, so a later
  // CheckFollowTime can still work out the true remainder from the end.
  for (Boost boost : {Boost::Live, Boost::HourGlass, Boost::Lightning})
    if (const std::int32_t ticks = *Fields(boost).secondsLeft; ticks > 0) StartBoostCountdown(boost, ticks);
}

// ---- Timed boosts

void GameManager::CheckBoost(Boost boost) {
  if (!Data()) return;
  const BoostFields f = Fields(boost);
  // The lava cool-down may be checked on the device clock; the other boosts keep their stored
  // values until internet time is known.
  const bool needsInternetTime = boost != Boost::LoseLava;
  if ((needsInternetTime && !InternetTimeKnown()) || (f.heldBack && *f.heldBack)) return;
  // An end of 5000 checked at 4400 leaves 600 seconds; an end already passed gives 0, never a
  // negative number.
  const std::int32_t left = std::max(*f.end - NowSecond(), 0);
  *f.secondsLeft = left;
  // CoolDown writes the end again as now plus what is left, which comes to the same end.
  if (left > 0) CoolDown(boost);
  else if (boost == Boost::LoseLava) {
    Data()->loseLavaQuestToday = false;
    Data()->startSessionLava = false;
  }
  // With time left, CoolDown has already reported once, so listeners must bear hearing the same
  // state twice.
  if (boost == Boost::Live) ReportUnlimitedLives();
}

void GameManager::CoolDown(Boost boost) {
  if (!Data()) return;
  const BoostFields f = Fields(boost);
  // While held back, the seconds stay in the record with no end set for them, until a later
  // CoolDown finds the hold gone.
  if (f.heldBack && *f.heldBack) return;
  *f.end = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{NowSecond()} + *f.secondsLeft, std::numeric_limits<std::int32_t>::max()));
  Save();
  StartBoostCountdown(boost, *f.secondsLeft);
  if (boost == Boost::Live) ReportUnlimitedLives();
}

void GameManager::StartBoostCountdown(Boost boost, std::int32_t ticks) {
  // Indexed by the enum's value, so kBoostCount has to grow with Boost.
  engine::RoutineHandle& running = boostCountdowns_[static_cast<int>(boost)];
  StopRoutine(running);
  running = StartRoutine(CountBoost(boost, ticks));
}

engine::Routine GameManager::CountBoost(Boost boost, std::int32_t ticks) {
  if (!Data()) co_return;
  if (bool* counting = Fields(boost).counting) *counting = true;
  for (std::int32_t i = 0; i < ticks; ++i) {
    co_await GetWFS(1);
    // The record may be gone after a wait, so it is tested again before each use.
    if (!Data()) co_return;
    --*Fields(boost).secondsLeft;
  }
  if (!Data()) co_return;
  // The countdown ends on exactly 0, even if the stored seconds were changed while it ran.
  const BoostFields f = Fields(boost);
  *f.secondsLeft = 0;
  if (f.counting) *f.counting = false;
  if (boost == Boost::Live) ReportUnlimitedLives();
  if (boost == Boost::LoseLava) {
    Data()->loseLavaQuestToday = false;
    Data()->startSessionLava = false;
  }
}

// Adds to what is left, and CoolDown then sets the new end: 600 seconds left plus 900 granted run
// until now + 1500. For a held-back boost the seconds are only stored, and the result is still
// true.
bool GameManager::Grant(Boost boost, std::int32_t seconds) {
  if (!Data() || !InternetTimeKnown()) return false;
  std::int32_t& left = *Fields(boost).secondsLeft;
  // Grants pile up; past what the timer holds they stop adding.
  left = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{left} + seconds, std::numeric_limits<std::int32_t>::max()));
  CoolDown(boost);
  return true;
}

void GameManager::ReportUnlimitedLives() {
  if (const SaveData* data = Data()) OnUnlimitedLivesChecked.Invoke(data->tl_live > 0);
}

void GameManager::CheckLive_time() { CheckBoost(Boost::Live); }
void GameManager::CoolDownLive() { CoolDown(Boost::Live); }
bool GameManager::AddLive_tl(std::int32_t seconds) { return Grant(Boost::Live, seconds); }
void GameManager::CheckX2Reward_time() { CheckBoost(Boost::X2Reward); }
void GameManager::CoolDownX2Reward() { CoolDown(Boost::X2Reward); }
bool GameManager::Addx2Reward_tl(std::int32_t seconds) { return Grant(Boost::X2Reward, seconds); }
void GameManager::CheckHourGlass_time() { CheckBoost(Boost::HourGlass); }
void GameManager::CoolDownhourGlass() { CoolDown(Boost::HourGlass); }
bool GameManager::AddHourglass_infinity(std::int32_t seconds) { return Grant(Boost::HourGlass, seconds); }
void GameManager::CheckLightning_time() { CheckBoost(Boost::Lightning); }
void GameManager::CoolDownLightning() { CoolDown(Boost::Lightning); }
bool GameManager::AddLightning_infinity(std::int32_t seconds) { return Grant(Boost::Lightning, seconds); }
void GameManager::CheckLoseLava_time() { CheckBoost(Boost::LoseLava); }
void GameManager::CoolDownLoseLava() { CoolDown(Boost::LoseLava); }

}  // namespace game
