// Simulated opponents: their catch-up for the time the game was closed, their
// waits and steps, with the draws scripted so each number can be checked.

#include "game/events/race_bot_ai.h"

#include <gtest/gtest.h>

#include <deque>

namespace game {
namespace {

// Calls the bot functions against a fake host whose clock stands still at this moment and whose
// draws come from a queue, so waits and points are exact numbers. Bots are dated back from the
// same moment, which fixes how much time a catch-up has to cover. The functions change the bot's
// row in place and report through the host's callbacks, which the fake merely counts or records
// for the checks.
const engine::DateTime kNow = engine::DateTime::FromCivil(2026, 1, 17, 12);

// A race whose draws all come out at their lowest unless scripted.
class ScriptedRace final : public RaceBotHost {
 public:
  // The player's row goes in first, so rows[0] is the player throughout these tests, and the first
  // bot gets the id bot1.
  explicit ScriptedRace(RaceKind kind) : kind_(kind) {
    SpaceMissionPlayerData player;
    player.playerType = PlayerType::Player;
    player.timeUpdatePoint = RaceTimeText(kNow);
    rows.push_back(player);
  }
  // The reference points into the vector, so adding another bot may move the rows and leave it
  // dangling. Each race here gets one bot, and the reference is taken after that.
  SpaceMissionPlayerData& AddBot(PlayerLevel level, std::int32_t points, double hoursAgo) {
    SpaceMissionPlayerData bot;
    bot.id = "bot" + std::to_string(rows.size());
    bot.playerLevel = level;
    bot.rankPoint = points;
    bot.timeUpdatePoint = RaceTimeText(kNow.AddSeconds(-3600 * hoursAgo));
    rows.push_back(bot);
    return rows.back();
  }
  RaceKind Kind() const override { return kind_; }
  std::vector<SpaceMissionPlayerData>& Rows() override { return rows; }
  bool SeasonInProgress() const override { return true; }
  std::int32_t FinishLine() override { return finish; }
  bool EventActive() override { return true; }
  bool IsEndRace() override { return false; }
  bool FastBots() const override { return fast; }
  engine::DateTime Now() override { return kNow; }
  // The upper bound is ignored and a scripted value is not checked against the range, so a script
  // can force values the range would not give. With the script used up, each draw gives its lower
  // bound.
  std::int32_t Draw(std::int32_t low, std::int32_t /*high*/) override {
    if (script.empty()) return low;
    const std::int32_t value = script.front();
    script.pop_front();
    return value;
  }
  void RankAndSave() override { ++saves; }
  void AfterBotStep() override { ++steps; }
  void BotLostMatch(const SpaceMissionPlayerData& bot) override { lostNames.push_back(bot.name); }

  std::vector<SpaceMissionPlayerData> rows;
  std::int32_t finish = 20;
  bool fast = false;
  std::deque<std::int32_t> script;
  int saves = 0;
  int steps = 0;
  std::vector<std::string> lostNames;

 private:
  RaceKind kind_;
};

TEST(RaceBotAI, AnExpertCatchesUpToThePlayerPlusItsLevelThenTheGainIsTrimmedAndItWaits) {
  ScriptedRace race(RaceKind::SkyRace);
  race.rows[0].rankPoint = 5;
  SpaceMissionPlayerData& bot = race.AddBot(PlayerLevel::Expert, 0, 10);
  BotPace pace = BotPaceFor(RaceKind::SkyRace, bot.playerLevel, race.finish, [](auto low, auto) { return low; });
  EXPECT_EQ(pace.maxPoint, 20);
  EXPECT_EQ(pace.interval, 180);
  // The returned 8 is the total before trimming, while the row keeps the trimmed one: a gain of 8
  // from 0 is above 5, so the row gets the lowest draw, 0 + 3.
  EXPECT_EQ(CatchUpBot(race, bot, pace), 8) << "stops at the player's 5 plus the Expert's 3";
  EXPECT_EQ(bot.rankPoint, 3) << "a gain above 5 is trimmed to a draw from start + 3";
  EXPECT_EQ(race.saves, 1);
  EXPECT_EQ(bot.timeUpdatePoint, RaceTimeText(kNow));
  // 180 + 9 - 50 is 139. With fast bots the same draw is divided by twenty and cut down, 139 / 20
  // giving 6.
  EXPECT_EQ(BotWaitSeconds(race, bot, pace), 139) << "draw(180 + 3 * 3 - 50, 280) at its lowest";
  race.fast = true;
  EXPECT_EQ(BotWaitSeconds(race, bot, pace), 6);
}

TEST(RaceBotAI, ABotWellAheadOfThePlayerWaitsTwiceAsLongAndMakesNoCatchUp) {
  ScriptedRace race(RaceKind::SkyRace);
  SpaceMissionPlayerData& bot = race.AddBot(PlayerLevel::Advanced, 3, 10);
  BotPace pace{20, 220};
  EXPECT_EQ(CatchUpBot(race, bot, pace), 0);
  EXPECT_EQ(bot.rankPoint, 3);
  // The doubled interval, 2 * 220, is written into the caller's pace, so later waits computed from
  // that pace are longer too.
  EXPECT_EQ(pace.interval, 440);
}

TEST(RaceBotAI, CatchUpNeverPassesTheCapMinusTwoAndFinishesNobodyBelowTheLine) {
  ScriptedRace race(RaceKind::SkyRace);
  // With the player on 30, stopping just above the player's points would not hold the bot under
  // 20. Only the cap less two, 18, can.
  race.rows[0].rankPoint = 30;
  SpaceMissionPlayerData& bot = race.AddBot(PlayerLevel::Master, 0, 100);
  BotPace pace{20, 150};
  race.script = {};
  CatchUpBot(race, bot, pace);
  EXPECT_LE(bot.rankPoint, 18);
  // A new row starts as NotJoined and AddBot leaves that alone, so the check shows that the
  // catch-up did not mark the bot as finished.
  EXPECT_EQ(bot.eventStatus, EventStatus::NotJoined);
}

TEST(RaceBotAI, WaitsWithFastBotsAreATwentiethAboveTwoMinutesElseFiveSeconds) {
  struct Case {
    std::int32_t drawn;
    std::int32_t fast;
  };
  // 120 is the turning point: 120 / 20 gives 6, while 119 already falls to the flat 5 seconds.
  for (const Case c : {Case{400, 20}, Case{100, 5}, Case{120, 6}, Case{119, 5}}) {
    ScriptedRace race(RaceKind::SkyRace);
    SpaceMissionPlayerData& bot = race.AddBot(PlayerLevel::Expert, 0, 0);
    race.fast = true;
    race.script = {c.drawn};
    EXPECT_EQ(BotWaitSeconds(race, bot, {20, 180}), c.fast) << c.drawn;
  }
}

TEST(RaceBotAI, StepsGainAPointOrMissByTheirRacesRules) {
  struct Case {
    RaceKind kind;
    std::int32_t drawn;
    std::int32_t playerPoints;
    std::int32_t points;
    std::int32_t stepsReported;
    std::size_t alerts;
  };
  // Bot on 2 points; a 5 drawn while not behind the player misses.
  for (const Case c : {Case{RaceKind::SkyRace, 1, 0, 3, 1, 0}, Case{RaceKind::SkyRace, 5, 0, 2, 0, 0},
                       Case{RaceKind::SkyRace, 5, 4, 3, 1, 0}, Case{RaceKind::SpaceMission, 5, 0, 0, 1, 1},
                       Case{RaceKind::SpaceMission, 7, 0, 3, 1, 0}}) {
    ScriptedRace race(c.kind);
    race.rows[0].rankPoint = c.playerPoints;
    SpaceMissionPlayerData& bot = race.AddBot(PlayerLevel::Expert, 2, 0);
    bot.name = "Kofi";
    race.script = {c.drawn};
    // True does not mean that a point was gained: a miss returns it as well. False comes from a
    // bot standing at its cap, as the ladder case further down shows.
    EXPECT_TRUE(BotStep(race, bot, {20, 180}));
    // A miss in Ziv Arev leaves the bot on 2 and reports no step. A miss in the ladder throws it
    // back to 0, and both the step and the lost match are reported.
    EXPECT_EQ(bot.rankPoint, c.points);
    EXPECT_EQ(race.steps, c.stepsReported);
    EXPECT_EQ(race.lostNames.size(), c.alerts);
  }
}

TEST(RaceBotAI, AZivArevBotReachingTheLineFinishesAndALadderBotAtItsCapStops) {
  ScriptedRace sky(RaceKind::SkyRace);
  sky.finish = 3;
  SpaceMissionPlayerData& runner = sky.AddBot(PlayerLevel::Master, 2, 0);
  // The unscripted draw gives its lowest value, which gains a point: 2 + 1 meets the line at 3.
  EXPECT_TRUE(BotStep(sky, runner, {3, 150}));
  EXPECT_EQ(runner.eventStatus, EventStatus::Finished);

  ScriptedRace ladder(RaceKind::SpaceMission);
  ladder.finish = 5;
  SpaceMissionPlayerData& climber = ladder.AddBot(PlayerLevel::Master, 4, 0);
  const BotPace pace = BotPaceFor(RaceKind::SpaceMission, PlayerLevel::Master, 5, [](auto low, auto) { return low; });
  EXPECT_EQ(pace.maxPoint, 4) << "a ladder Master stops one short";
  EXPECT_FALSE(BotStep(ladder, climber, pace));
}

TEST(RaceBotAI, AnEmptyDrawRangeGivesItsLowerBound) {
  engine::Random rng(3);
  const RaceDraw draw = DrawFrom(rng);
  // The bounds are the wrong way round here, and the lower one, 400, must still come back.
  EXPECT_EQ(draw(400, 280), 400);
  EXPECT_EQ(draw(7, 7), 7);
}

}  // namespace
}  // namespace game
