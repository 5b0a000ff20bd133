// Step times: the base, the remote per-level times with their stored copy,
// the VIP factor and the remote time bonus with its clamp.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/level/remote_level_time.h"
#include "game/level/remote_levels_time.h"
#include "game/level/step_time_rule.h"
#include "tests/game/level/remote_settings_fixture.h"

namespace nembrix::testing {
namespace {

using game::LevelsTimeRemoteModel;
using game::RemoteLevelTimeConfigModel;
using game::RemoteLevelTimeController;
using game::RemoteLevelsTime;

// The row names level 12, but StepBaseTime is given just the step and the row, so the level number
// plays no part in the rule cases; only t1 and t2 vary.
RemoteLevelTimeConfigModel Times(int t1, int t2) {
  RemoteLevelTimeConfigModel m;
  m.l = 12;
  m.t1 = t1;
  m.t2 = t2;
  return m;
}

// The range 1 to 100 is filler here: StepTimeBudget gets no level to compare with it, so choosing
// a matching row is left to the RemoteLevelsTime test below.
LevelsTimeRemoteModel Bonus(int seconds) {
  LevelsTimeRemoteModel m;
  m.start = 1;
  m.end = 100;
  m.timeBonus = seconds;
  return m;
}

// The two calls chain: the base or remote time, then the VIP factor, then the bonus and its clamp.
// 90 s at 1.25 is 112.5 and is cut to 112. With a row, 60 - 30 rises to 60 and 180 + 200 drops to
// 300. The largest int at 1.25 leaves the 32-bit range and ends at 2147483520, the largest float
// below 2^31.
TEST(StepTimeRule, BaseOverrideVipFactorAndTheBonusClampOnlyWithARow) {
  struct Case {
    const char* name;
    int step;
    std::optional<RemoteLevelTimeConfigModel> perLevel;
    float vip;
    // No row and a row with a bonus of 0 differ: step 2 at factor 2 gives 360 without a row, but
    // 300 with the zero row, because the row's presence switches the clamp on.
    std::optional<LevelsTimeRemoteModel> bonus;
    bool challenge;
    int seconds;
  };
  const Case cases[] = {
      {"step 1 base", 1, std::nullopt, 1, std::nullopt, false, 60},
      {"step 2 base", 2, std::nullopt, 1, std::nullopt, false, 180},
      {"step 1 remote time", 1, Times(90, 0), 1, std::nullopt, false, 90},
      {"step 2 keeps its base for t2 0", 2, Times(90, 0), 1, std::nullopt, false, 180},
      {"negative remote time keeps the base", 1, Times(-5, 0), 1, std::nullopt, false, 60},
      {"VIP factor cuts the fraction", 1, Times(90, 0), 1.25f, std::nullopt, false, 112},
      {"no row, no clamp", 2, std::nullopt, 2, std::nullopt, false, 360},
      {"bonus below the floor", 1, std::nullopt, 1, Bonus(-30), false, 60},
      {"bonus above the ceiling", 2, std::nullopt, 1, Bonus(200), false, 300},
      {"bonus inside the range", 2, std::nullopt, 1, Bonus(20), false, 200},
      {"a zero bonus row still clamps", 2, std::nullopt, 2, Bonus(0), false, 300},
      {"daily challenge takes no bonus", 2, std::nullopt, 1, Bonus(200), true, 180},
      {"a huge remote bonus does not overflow", 1, std::nullopt, 1, Bonus(2147483647), false, 300},
      {"a huge remote time scales up to the 32-bit limit", 1, Times(2147483647, 0), 1.25f, std::nullopt, false,
       2147483520},
      {"a huge remote time with a row clamps", 2, Times(0, 2147483647), 2, Bonus(0), false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game::StepTimeBudget(game::StepBaseTime(c.step, c.perLevel), c.vip, c.bonus, c.challenge), c.seconds);
  }
}

// Level 12 is listed twice, so a lookup that took the last row would return 45 instead of 90.
constexpr const char* kStored = R"({"datas":[{"l":12,"t1":90,"t2":0},{"l":12,"t1":45,"t2":200}]})";
// Served as a JSON object, whose text is this exact spelling.
constexpr const char* kServed = R"({"datas":[{"l":12,"t1":75},{"l":12,"t1":45}]})";

TEST(RemoteLevelTimes, TheFirstRowOfALevelWinsAndTheStoredCopyStandsIn) {
  struct Case {
    const char* name;
    const char* remote;       // JSON value of the key; null: not served
    const char* storedBefore;  // a copy from an earlier run, or null
    int t1;                    // level 12's step 1 time, 0 for none
    const char* storedAfter;
  };
  // The unreadable value is a valid JSON string whose content is broken, so the outer settings
  // text still parses and the failure is confined to this key. Such a value must also leave the
  // stored copy as it was.
  const Case cases[] = {
      {"remote, first row", kServed, kStored, 75, kServed},
      {"missing: the stored copy", nullptr, kStored, 90, kStored},
      {"unreadable: the stored copy", R"("{bad")", kStored, 90, kStored},
      {"missing, nothing stored", nullptr, nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteSettingsStartUp r(c.remote ? std::string(R"({"level_time_remote_config": )") + c.remote + "}" : "{}");
    // The copy has to be in the preferences before StartAndLoad, since it plays the part of what
    // an earlier run left behind.
    if (c.storedBefore) r.s->prefs().SetString(RemoteLevelTimeController::KEY, c.storedBefore);
    ASSERT_TRUE(r.s->StartAndLoad());
    const auto times = RemoteLevelTimeController::instance->GetRemoteLevelTime(12);
    // A missing row is folded into 0, which no row in these texts uses as its t1.
    EXPECT_EQ(times ? times->t1 : 0, c.t1);
    EXPECT_FALSE(RemoteLevelTimeController::instance->GetRemoteLevelTime(13));
    EXPECT_EQ(r.s->prefs().GetString(RemoteLevelTimeController::KEY), c.storedAfter);
  }
}

TEST(RemoteLevelsTime, BonusesAreNoneUntilReadThenTheFirstMatchingRowApplies) {
  struct Case {
    const char* name;
    const char* remote;
    std::optional<int> level55;
  };
  // Level 55 lies in both ranges. The expected -30 shows that list order decides, not the narrower
  // range, which would give 20.
  const Case cases[] = {
      {"first match", R"({"levelsTimeRemotes":[{"start":1,"end":100,"timeBonus":-30},{"start":50,"end":60,"timeBonus":20}]})",
       -30},
      {"unreadable: empty list", R"("{bad")", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteSettingsStartUp r(std::string(R"({"levels_time_remote": )") + c.remote + "}");
    ASSERT_TRUE(r.s->StartAndLoad());
    // This reference is kept across the wait, so the checks before and after it look at the same
    // object as its list gets filled.
    const RemoteLevelsTime& bonuses = *RemoteLevelsTime::instance;
    EXPECT_FALSE(bonuses.levelsTimeRemoteModel) << "read 2 s after start at the earliest";
    EXPECT_FALSE(bonuses.GetLevelTimeRemote(55));
    // 3.5 s carries the clock past the 2 s delay. After that the list must exist even for
    // unreadable text: empty is a different state from not yet read.
    r.s->t.advance(3.5);
    ASSERT_TRUE(bonuses.levelsTimeRemoteModel);
    const auto row = bonuses.GetLevelTimeRemote(55);
    EXPECT_EQ(row ? std::optional<int>(row->timeBonus) : std::nullopt, c.level55);
    // 101 is one past the end of the wider range, so a row must not reach beyond its end.
    EXPECT_FALSE(bonuses.GetLevelTimeRemote(101));
  }
}

}  // namespace
}  // namespace nembrix::testing
