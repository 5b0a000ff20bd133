/*
 * Checks how GameManager learns the time from the network and what it does with it after a pause.
 * GetTimeInternet first asks a page for its Date header, then the world time service, and waits 5
 * s before trying again. The fixture runs a GameManager alone against a loopback StartUpPeer and
 * counts the two callbacks. The pause tests set the trusted time themselves and move the clocks by
 * hand, then look at whether the app was asked to quit.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/web/web_requests.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using engine::DateTime;
using game::GameManager;

// A central state alone, its time fetch started by the test.
class InternetTime : public ::testing::Test {
 protected:
  // Offline: nothing listens on port 9 of the loopback.
  explicit InternetTime(bool offline = false)
      : t({.settings = offline ? std::vector<std::string>{"time.page_url=http://127.0.0.1:9/",
                                                          "time.service_url=http://127.0.0.1:9"}
                               : peer.Settings()}) {
    central = &t.ctx().CreateGameObject("GameManager").AddComponent<GameManager>();
  }

  void Fetch() {
    // Allows three attempts; failed goes up once for each attempt that fails, not once for the
    // whole fetch.
    central->StartRoutine(central->GetTimeInternet(3, [this] { ++finished; }, [this] { ++failed; }));
  }

  // Declared before t, whose settings are taken from it: members are built in the order of their
  // declaration.
  StartUpPeer peer;
  TestApp t;
  GameManager* central = nullptr;
  int finished = 0;
  int failed = 0;
};

TEST_F(InternetTime, AGoodDateHeaderIsUsedWithoutAskingTheWorldTimeService) {
  peer.date = "Sat, 07 Mar 2026 21:30:05 GMT";
  // One hour ahead of UTC, so 21:30:05 GMT must be held as 22:30:05.
  t.wallClock().SetUtcOffset(3600);
  Fetch();
  ASSERT_TRUE(StepUntil(t, [&] { return finished == 1; }));
  EXPECT_EQ(peer.worldTimeHits, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(central->datetimeInternet, DateTime::FromCivil(2026, 3, 7, 22, 30, 5)) << "held in local time";
  // Longer than the 5 s wait between attempts, so a second attempt would show in the counts.
  t.advance(6);
  EXPECT_EQ(finished, 1) << "no second attempt after a success";
  EXPECT_EQ(peer.pageHits, 1);
}

// A reply of the service and the callbacks it leads to. An empty body counts as a failure, while a
// body without a usable datetime calls neither callback.
struct WorldTimeReply {
  const char* name;
  int status;
  const char* body;
  int finished;
  int failed;
};

class WorldTimeReplies : public InternetTime, public ::testing::WithParamInterface<WorldTimeReply> {};

TEST_P(WorldTimeReplies, ThePageFailingTheServiceDecides) {
  const WorldTimeReply& reply = GetParam();
  // More failures than there are attempts, so the page never gives the time.
  peer.pageFailures = 1000;
  peer.worldTimeStatus = reply.status;
  peer.worldTimeBody = reply.body;
  Fetch();
  // Waits for the requests to be over rather than for a callback, because two of the cases call
  // none.
  ASSERT_TRUE(StepUntil(t, [&] { return peer.worldTimeHits >= 1 && t.ctx().GetSubsystem<engine::WebRequests>()->inFlight() == 0; }));
  t.step(3);
  EXPECT_EQ(finished, reply.finished);
  EXPECT_EQ(failed, reply.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WorldTimeReplies,
    ::testing::Values(WorldTimeReply{"DatetimeWithOffset", 200, R"({"datetime":"2026-01-15T17:00:00.5+07:00"})", 1, 0},
                      WorldTimeReply{"NoDatetimeMember", 200, R"({"timezone":"UTC"})", 0, 0},
                      WorldTimeReply{"EmptyBody", 200, "", 0, 1},
                      WorldTimeReply{"UnparsableDatetime", 200, R"({"datetime":"soon"})", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class OfflineInternetTime : public InternetTime {
 protected:
  // Passes true for offline, which a fixture built by TEST_F could not be given otherwise.
  OfflineInternetTime() : InternetTime(true) {}
};

TEST_F(OfflineInternetTime, EveryAttemptFailsAndTheNextFollowsFiveSecondsLater) {
  const double start = t.ctx().time.realtimeSinceStartup;
  Fetch();
  ASSERT_TRUE(StepUntil(t, [&] { return failed == 3; }));
  // The attempts start at about 0, 5 and 10 s, so the third failure cannot come before 10 s.
  EXPECT_GE(t.ctx().time.realtimeSinceStartup - start, 10.0) << "two waits of 5 s between three attempts";
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(central->InternetTimeKnown());
}

// Plain http is accepted for the loopback, as the tests above rely on, but not for another host.
// The failure is reported before StartRoutine returns, with no frame stepped and no request sent.
TEST(InternetTimeHosts, APlainHttpHostOffThisMachineIsNotAsked) {
  TestApp t({.settings = {"time.page_url=http://time.example.com/", "time.service_url=http://time.example.com"}});
  auto& central = t.ctx().CreateGameObject("GameManager").AddComponent<GameManager>();
  int failed = 0;
  central.StartRoutine(central.GetTimeInternet(3, nullptr, [&] { ++failed; }));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(t.ctx().GetSubsystem<engine::WebRequests>()->inFlight(), 0u);
}

struct Resume {
  const char* name;
  DateTime pausedAt;  // trusted local time at the pause
  double awaySeconds;
  bool quits;
};

class PauseAndResume : public ::testing::TestWithParam<Resume> {};

TEST_P(PauseAndResume, ALongAbsenceOrANewDayEndsTheApp) {
  const Resume& resume = GetParam();
  TestApp t;
  auto& central = t.ctx().CreateGameObject("GameManager").AddComponent<GameManager>();
  t.step(20);
  // The trusted time and the clock reading it belongs to are set as a pair, as if the fetch had
  // ended just now.
  central.datetimeInternet = resume.pausedAt.AddSeconds(0.4);
  central.realtimeGetInternet = t.ctx().frameClock().Now();
  t.app().SetPaused(true);
  // Both clocks move by the same amount, so the time away is the same by either. The cast to a
  // reference throws if the app runs on another kind of frame clock.
  dynamic_cast<engine::SteppedFrameClock&>(t.ctx().frameClock()).Advance(resume.awaySeconds);
  t.wallClock().Advance(resume.awaySeconds);
  t.app().SetPaused(false);
  // Checked without stepping a frame: the decision is made during the resume itself.
  EXPECT_EQ(t.ctx().GetSubsystem<engine::Device>()->quitRequested(), resume.quits);
}

// The limit is 1800 s and still allowed, while 1801 s quits. From 23:59 a mere 120 s leads to
// 00:01 of the next day, which quits despite the short absence.
INSTANTIATE_TEST_SUITE_P(Resumes, PauseAndResume,
                         ::testing::Values(Resume{"HalfAnHourLater", DateTime::FromCivil(2026, 1, 15, 10), 1800, false},
                                           Resume{"OneSecondMore", DateTime::FromCivil(2026, 1, 15, 10), 1801, true},
                                           Resume{"JustAfterMidnight", DateTime::FromCivil(2026, 1, 15, 23, 59), 120, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The app was never paused, so there is no time to measure the absence from.
TEST(PauseAndResume, AResumeWithoutARecordedPauseDoesNothing) {
  TestApp t;
  t.ctx().CreateGameObject("GameManager").AddComponent<GameManager>();
  t.app().SetPaused(false);
  EXPECT_FALSE(t.ctx().GetSubsystem<engine::Device>()->quitRequested());
}

TEST(EndOfWeek, IsTheComingSundayAtOneSecondToMidnight) {
  struct Case {
    DateTime day;
    DateTime end;
  };
  // 18 January 2026 is a Sunday, so its own end is returned; a second into Monday the 19th the
  // answer is already Sunday the 25th.
  for (const Case& c : {Case{DateTime::FromCivil(2026, 1, 18, 10), DateTime::FromCivil(2026, 1, 18, 23, 59, 59)},
                        Case{DateTime::FromCivil(2026, 1, 19, 0, 0, 1), DateTime::FromCivil(2026, 1, 25, 23, 59, 59)}})
    EXPECT_EQ(GameManager::GetEndOfWeek(c.day, engine::DayOfWeek::Sunday), c.end) << c.day.ToString();
}

}  // namespace
}  // namespace nembrix::testing
