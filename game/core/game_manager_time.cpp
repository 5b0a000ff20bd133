// Trusted internet time, the day and week roll-over, and the restart after a
// long pause.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "engine/util/repeated_line.h"
#include "engine/web/web_requests.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

constexpr const char* kWorldTimePath = "/api/ip";

// Internet time is trusted only over verified HTTPS; plain HTTP is let through
// for a peer on this machine (tests, a local proxy).
bool IsTrustworthyTimeUrl(std::string_view url) {
  if (url.starts_with("https://")) return true;
  // Each local prefix ends in a colon or a slash, so a longer host name that merely begins with
  // the same letters does not match.
  for (std::string_view local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (url.starts_with(local)) return true;
  return false;
}

// Null means that nothing was asked, with the reason already logged; the fetch then moves on to
// its next source.
std::shared_ptr<engine::WebRequest> SendTimeRequest(engine::Context& ctx, const std::string& url, std::string_view source,
                                                    int timeOut, engine::log::RepeatedLine& log) {
  if (url.empty()) {
    log.Write(engine::log::Level::Info, fmt::format("Internet time: no {} host is set", source));
    return nullptr;
  }
  if (!IsTrustworthyTimeUrl(url)) {
    log.Write(engine::log::Level::Warning, fmt::format("Internet time: {} is not an https:// URL; not asked", url));
    return nullptr;
  }
  return ctx.GetSubsystem<engine::WebRequests>()->Get(url, timeOut);
}

// The world-time service's "datetime" member; empty when the body is not such an object.
std::string WorldTimeText(const std::string& body) {
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so ends in the empty result below.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object()) return {};
  const auto member = reply.find("datetime");
  return member != reply.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

double GameManager::RealtimeNow() const { return context().frameClock().Now(); }

engine::DateTime GameManager::GetTimeLocal() {
  // Callers get a usable time in either case; those that must not rely on the device clock test
  // InternetTimeKnown themselves.
  if (GameConfig::isCheatTime || !InternetTimeKnown()) return engine::DateTime::Now(context().wallClock());
  // The anchor moves by whole milliseconds only, so many calls never lose time.
  const auto elapsedMs = static_cast<std::int64_t>((RealtimeNow() - realtimeGetInternet) * 1000.0);
  // When 2750.4 ms have passed, both the time and the anchor move by 2750 ms, and the remaining
  // 0.4 ms counts in the next call.
  datetimeInternet = datetimeInternet.AddMilliseconds(elapsedMs);
  realtimeGetInternet += static_cast<double>(elapsedMs) / 1000.0;
  return datetimeInternet;
}

std::int32_t GameManager::NowSecond() { return GameConst::SecondNumber(GetTimeLocal()); }
std::int32_t GameManager::NowDay() { return GameConst::DayNumber(GetTimeLocal()); }

// Both the page's date and the service's datetime end here. A text that could not be parsed
// arrives as an empty optional and changes nothing, so the caller can try on.
bool GameManager::TrySucceed(std::optional<std::int64_t> instant, std::string_view what,
                             const std::function<void()>& OnFinish) {
  if (!instant) {
    engine::log::Warning("Internet time: the {} cannot be read as a date", what);
    return false;
  }
  datetimeInternet = engine::DateTime::LocalFromInstant(*instant, context().wallClock());
  // Set before OnFinish runs, because CheckFollowTime tests InternetTimeKnown and would otherwise
  // skip the day and week roll-over. It also ends the loop in GetTimeInternet.
  realtimeGetInternet = RealtimeNow();
  engine::log::Info("Internet time: {}", datetimeInternet.ToString());
  if (OnFinish) OnFinish();
  return true;
}

engine::Routine GameManager::GetTimeInternet(int timeOut, std::function<void()> OnFinish,
                                             std::function<void()> OnFail) {
  // Time counts as known without a request here, so the roll-over runs, while GetTimeLocal goes on
  // reading the device clock.
  if (GameConfig::isCheatTime) {
    realtimeGetInternet = RealtimeNow();
    if (OnFinish) OnFinish();
    co_return;
  }
  const engine::Settings& settings = *context().GetSubsystem<engine::Settings>();
  const std::string pageUrl = settings.GetString(engine::setting::kTimePageUrl);
  const std::string serviceBase = settings.GetString(engine::setting::kTimeServiceUrl);
  const std::string serviceUrl = serviceBase.empty() ? std::string() : serviceBase + kWorldTimePath;
  // The retries every few seconds log each source's failure once, with a count when it ends.
  engine::log::RepeatedLine pageLog, serviceLog;
  using engine::log::Level;
  // The anchor starts at -9999 and turns non-negative once a time has been accepted, which is what
  // ends the retries.
  while (realtimeGetInternet < 0) {
    bool succeeded = false;
    // The page is asked first, and only its Date header matters, not its body.
    if (std::shared_ptr<engine::WebRequest> page = SendTimeRequest(context(), pageUrl, "page", timeOut, pageLog)) {
      co_await page;
      if (page->result() != engine::WebResult::Success) {
        pageLog.Write(Level::Warning, "Internet time: the page failed: " + page->error());
      } else if (const std::string date = page->responseHeader("Date"); date.empty()) {
        pageLog.Write(Level::Warning, "Internet time: the page sent no Date header");
      } else {
        pageLog.End();
        succeeded = TrySucceed(engine::ParseHttpDate(date), "Date header", OnFinish);
      }
    }
    // Reached in the same round whether the page was not asked, failed, sent no date or sent one
    // that cannot be read.
    if (!succeeded) {
      std::shared_ptr<engine::WebRequest> service = SendTimeRequest(context(), serviceUrl, "world-time service", timeOut, serviceLog);
      if (service) co_await service;
      // Only these cases call OnFail. Any other result that has a body goes on to have its
      // datetime read, and an unreadable one just waits for the next round.
      if (!service || service->result() == engine::WebResult::ConnectionError || service->body().empty()) {
        // With no host set there was nothing to ask: that line is already written.
        if (service) serviceLog.Write(Level::Warning, "Internet time: the world-time service failed: " + service->error());
        if (OnFail) OnFail();
      } else if (const std::string text = WorldTimeText(service->body()); text.empty()) {
        serviceLog.Write(Level::Warning, "Internet time: the world-time reply has no datetime");
      } else {
        serviceLog.End();
        TrySucceed(engine::ParseIso8601(text), "world-time datetime", OnFinish);
      }
    }
    // This wait also follows a success; the loop condition then ends the routine.
    co_await engine::WaitRealSeconds{kTimeRetrySeconds};
  }
}

void GameManager::CheckFollowTime() {
  SaveData* data = Data();
  if (!data) return;
  // A level attempt at stake was left by ending the app.
  if (data->reduceLifeCountMove) ReduceLife(false);
  data->reduceLifeCountMove = false;
  // Comes after the loss above, so the refill is reckoned from the lowered life count. It also
  // starts the countdown that ReduceLife(false) left out.
  CheckLife();
  CheckLive_time();
  CheckX2Reward_time();
  CheckHourGlass_time();
  CheckLightning_time();
  // The day and week roll-over needs internet time, so that moving the device clock does not bring
  // a new day's resets.
  if (!InternetTimeKnown()) return;
  CheckQuest();
  CheckLavaQuest();
  CheckEndlessTreasureTime();
  OnTrustedTimeChecked.Invoke();
}

void GameManager::CheckQuest() {
  SaveData* data = Data();
  if (!data) return;
  const std::int32_t today = NowDay();
  // Only a later day resets: with dayQuest at 1900, a today of 1901 clears the counters, while
  // 1900 or 1899 leaves them alone. Calling this again on the same day is therefore harmless.
  if (data->dayQuest >= today) return;
  data->dayQuest = today;
  for (std::int32_t* counter :
       {&data->totalScoreQuest, &data->quest_dailyLogin, &data->quest_pass3Levels, &data->quest_pass5Levels,
        &data->quest_pass7Levels, &data->quest_passDailyChallenge, &data->quest_firstTryWin5,
        &data->quest_firstTryWin10, &data->quest_pass3LienTiep, &data->quest_pass5LienTiep, &data->quest_collect500,
        &data->quest_watchAds})
    *counter = 0;
  // Assigning gives exactly five unclaimed entries, whatever length the stored list had.
  data->questReward.assign(5, false);
  data->indexDailyReward = 0;
  data->getDailyReward1 = false;
  data->currentDailyBonus = 0;
}

void GameManager::CheckLavaQuest() {
  SaveData* data = Data();
  if (!data) return;
  const std::int32_t today = NowDay();
  if (data->dayLavaQuest < today) {
    data->dayLavaQuest = today;
    data->doneLavaQuestToday = false;
    data->loseLavaQuestToday = false;
    // Zeroed with the flags, so a cool-down from an earlier day is dropped and the check below is
    // skipped. On the same day, a cool-down still running is picked up again from its stored end.
    data->timeLoseLava = 0;
    data->startSessionLava = false;
    data->countReplayToday = 0;
  }
  if (data->timeLoseLava > 0) CheckLoseLava_time();
}

engine::DateTime GameManager::GetEndOfWeek(engine::DateTime dt, engine::DayOfWeek endOfWeek) {
  // From a Wednesday to Sunday this gives 4, and from a Sunday 0. Adding 7 keeps the remainder
  // from going negative when the wanted day has the smaller number.
  const int daysAhead = (static_cast<int>(endOfWeek) - static_cast<int>(dt.dayOfWeek()) + 7) % 7;
  return dt.AddDays(daysAhead).Date().AddSeconds(23 * 3600 + 59 * 60 + 59);
}

void GameManager::CheckEndlessTreasureTime() {
  SaveData* data = Data();
  if (!data) return;
  const engine::DateTime now = GetTimeLocal();
  const engine::DateTime end = GetEndOfWeek(now, engine::DayOfWeek::Sunday);
  timeLeftEndlessTreasure = static_cast<std::int32_t>((end - now).milliseconds / 1000);
  StartRoutine(CountEndlessTime(timeLeftEndlessTreasure));
  const engine::DateTime lastWeekEnd =
      GetEndOfWeek(GameConst::FromSecondNumber(data->lastOnlineEndless), engine::DayOfWeek::Sunday);
  // Week ends are compared, not days: last seen on a Friday and back on the next Monday, the two
  // ends lie seven days apart and a new week has begun. Several weeks away still count as one step
  // of the counters.
  if (end > lastWeekEnd) {
    data->endlessIndex = 0;
    ++data->countWeekResetEvent;
    ++data->countWeekResetBoosterPack;
    if (data->countWeekResetEvent >= numWeekResetEvent) {
      // Copied before iapEventThisWeek is cleared, since both the last-week flag and the starting
      // index depend on it.
      const bool boughtThisWeek = data->iapEventThisWeek;
      data->countWeekResetEvent = 0;
      data->showEvent_crazysummer2024 = false;
      data->iapEventLastWeek = boughtThisWeek;
      data->index_crazysummer2024 = boughtThisWeek ? 1 : 0;
      data->iapEventThisWeek = false;
    }
    // The booster pack count starts again after every second week change counted here.
    if (data->countWeekResetBoosterPack >= 2) {
      data->countWeekResetBoosterPack = 0;
      data->countBoosterPack = 0;
    }
  }
  // Never moved back: a week once seen does not hand its chain out again when time returns to it.
  data->lastOnlineEndless = std::max(data->lastOnlineEndless, GameConst::SecondNumber(now));
}

engine::Routine GameManager::CountEndlessTime(std::int32_t time) {
  for (std::int32_t i = 0; i < time; ++i) {
    co_await engine::WaitSeconds{1};
    --timeLeftEndlessTreasure;
  }
  // The countdown stops at 23:59:59 on Sunday. One more second carries the clock into Monday,
  // where the check below sees a new week and starts the next countdown.
  co_await engine::WaitSeconds{1};
  CheckEndlessTreasureTime();
  // Set here as well, so the chain starts again even if the check above still saw the old week.
  if (SaveData* data = Data()) data->endlessIndex = 0;
  OnEndlessWeekEnded.Invoke();
}

double GameManager::GetTotalSecondsUntilNextDay() {
  const engine::DateTime now = GetTimeLocal();
  // At midnight exactly this gives a full day, 86400 seconds, and not 0.
  return (now.Date().AddDays(1) - now).TotalSeconds();
}

void GameManager::RestartApplication() {
  engine::log::Info("Restarting: the app was away too long or into a new day");
  context().GetSubsystem<engine::Device>()->Quit();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    dayNowPause = NowDay();
    secondPause = NowSecond();
    return;
  }
  // Both are 0 until the first pause, so a resume that comes before it is ignored.
  if (dayNowPause <= 0 || secondPause <= 0) return;
  // Either condition is enough: paused at 23:50 and resumed at 00:05, the app ends after 15
  // minutes because the day changed. Within one day, exactly 1800 seconds away is still allowed
  // and 1801 is not.
  if (NowDay() > dayNowPause || NowSecond() > secondPause + kMaxPauseSeconds) RestartApplication();
}

}  // namespace game
