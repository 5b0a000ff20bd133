/*
 * Checks how numbers and localized terms become the text on screen. The first test runs a table of
 * GameHelper conversions that need no running app. The others each start a TestApp, load a small
 * English and French table, build a label with Label and read back what its formatter wrote
 * through TextOf. Between them they pin when a formatter writes: on waking, on the first step,
 * when its owner sets it, or when the language changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/context.h"
#include "engine/localization/localization.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/localize.h"
#include "game/ui/text_formatters.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

TEST(GameHelperFormats, WriteTheScreensTimesAndNumerals) {
  struct Case {
    // Used only in the failure message, to tell which conversion a row belongs to.
    const char* format;
    std::function<std::string(std::int32_t)> apply;
    std::int32_t input;
    const char* text;
  };
  // The input's unit depends on the function: seconds for MMSS, HHMMSS, Time and StringTime, hours
  // for DDHH, minutes for HHMM and HHMM2. So DDHH of 59 is 2 * 24 + 11, "2d 11h". The largest unit
  // never wraps: 3661 seconds are "61:01" in MMSS. HHMM2 drops a part that is zero, which leaves a
  // bare "M" for 0, and Roman numerals outside 1 to 3999 give "N/A".
  const Case cases[] = {
      {"MMSS", GameHelper::FormatTimeMMSS, 0, "00:00"},
      {"MMSS", GameHelper::FormatTimeMMSS, 65, "01:05"},
      {"MMSS", GameHelper::FormatTimeMMSS, 599, "09:59"},
      {"MMSS", GameHelper::FormatTimeMMSS, 600, "10:00"},
      {"MMSS", GameHelper::FormatTimeMMSS, 3661, "61:01"},
      {"HHMMSS", GameHelper::FormatTimeHHMMSS, 3661, "01:01:01"},
      {"HHMMSS", GameHelper::FormatTimeHHMMSS, 36000, "10:00:00"},
      {"HHMMSS", GameHelper::FormatTimeHHMMSS, 360000 + 61, "100:01:01"},
      {"Time", GameHelper::FormatTime, 3599, "59:59"},
      {"Time", GameHelper::FormatTime, 3600, "01:00:00"},
      {"DDHH", GameHelper::FormatDDHH, 24, "1d 0h"},
      {"DDHH", GameHelper::FormatDDHH, 50, "2d 2h"},
      {"DDHH", GameHelper::FormatDDHH, 59, "2d 11h"},
      {"HHMM", GameHelper::FormatHHMM, 65, "1H 5M"},
      {"HHMM", GameHelper::FormatHHMM, 5, "0H 5M"},
      {"HHMM2", GameHelper::FormatHHMM2, 15, "15M"},
      {"HHMM2", GameHelper::FormatHHMM2, 60, "1H"},
      {"HHMM2", GameHelper::FormatHHMM2, 90, "1H 30M"},
      {"HHMM2", GameHelper::FormatHHMM2, 0, "M"},
      {"StringTime", GameHelper::StringTime, 86400, "1d 0h"},
      {"StringTime", GameHelper::StringTime, 90000, "1d 1h"},
      {"StringTime", GameHelper::StringTime, 7260, "2h 1m"},
      {"StringTime", GameHelper::StringTime, 59, "00:59"},
      {"Roman", GameHelper::ConvertToRoman, 4, "IV"},
      {"Roman", GameHelper::ConvertToRoman, 9, "IX"},
      {"Roman", GameHelper::ConvertToRoman, 14, "XIV"},
      {"Roman", GameHelper::ConvertToRoman, 1994, "MCMXCIV"},
      {"Roman", GameHelper::ConvertToRoman, 3999, "MMMCMXCIX"},
      {"Roman", GameHelper::ConvertToRoman, 0, "N/A"},
      {"Roman", GameHelper::ConvertToRoman, 4000, "N/A"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.apply(c.input), c.text) << c.format << "(" << c.input << ")";
}

// French holds just the two terms that are read after a switch to "fr"; a test that switches with
// another term must add it here.
constexpr const char* kTerms = R"({
  "en": {"unlock_at_level_x": "Unlocks at level {0}", "spin_unlock_x_levels": "{0} levels to go",
         "vip_claim": "Claim {0}", "rank": "Rank {0}", "day_x": "Day {0}", "three": "{0}-{1}-{2}"},
  "fr": {"vip_claim": "Prendre {0}", "day_x": "Jour {0}"}
})";

class LocalizedFormatterTest : public ::testing::Test {
 protected:
  // LoadTable's result converts to false when the table is accepted, so a malformed table stops
  // the test here.
  void SetUp() override { ASSERT_FALSE(localization().LoadTable(kTerms)); }

  engine::Localization& localization() { return *app.ctx().GetSubsystem<engine::Localization>(); }

  // A label with its term holder and formatter, woken together as a scene would place them.
  template <class F>
  F& Label(const std::string& term, const std::string& madeWith = "made") {
    // Lives until the return, so the text, the term and the formatter are all in place before any
    // of them wakes.
    engine::LoadingScope scope(app.ctx());
    engine::GameObject& object = app.ctx().CreateGameObject("Label");
    object.AddComponent<engine::UiText>(madeWith);
    object.AddComponent<Localize>().Term = term;
    return object.AddComponent<F>();
  }
  static const std::string& TextOf(const engine::Component& formatter) {
    return formatter.gameObject().GetComponent<engine::UiText>()->text;
  }

  nembrix::testing::TestApp app;
};

TEST_F(LocalizedFormatterTest, AnOwnerDrivenFormatterKeepsItsTextUntilSetThenFollowsTheLanguage) {
  auto& claim = Label<ClaimVipTextFormatter>("vip_claim");
  app.step();
  EXPECT_EQ(TextOf(claim), "made") << "never set: the text it was made with";

  // No step follows: both SetTerm and the language change rewrite the text at once, the latter
  // with the parameter kept from here.
  claim.SetTerm("vip_claim", "VIP 7");
  EXPECT_EQ(TextOf(claim), "Claim VIP 7");
  localization().SetLanguage("fr");
  EXPECT_EQ(TextOf(claim), "Prendre VIP 7");
}

TEST_F(LocalizedFormatterTest, SpinUnlockBeforeTheSecondLevelShowsLevelThree) {
  engine::GameObject& holder = app.ctx().CreateGameObject("DataManager");
  DataManager& data = holder.AddComponent<DataManager>();
  data.dataSaved = std::make_unique<SaveData>();
  // At level 1 the parameter 5 is ignored and the text names level 3; at level 7 the other term is
  // chosen and shows the parameter.
  data.dataSaved->level = 1;
  auto& spin = Label<SpinUnlockTextFormatter>("");
  spin.SetParam(5);
  EXPECT_EQ(TextOf(spin), "Unlocks at level 3");

  data.dataSaved->level = 7;
  spin.SetParam(4);
  EXPECT_EQ(TextOf(spin), "4 levels to go");
}

TEST_F(LocalizedFormatterTest, ThreeParameterFormatterKeepsTheParametersItIsNotGiven) {
  auto& formatter = Label<LocalizeStringFormatter>("three");
  EXPECT_EQ(TextOf(formatter), "--") << "shown: written at once with empty parameters";
  // The last argument is the term, and an empty one keeps the current term. The shorter call below
  // replaces only the first parameter, so "b" and "c" stay.
  formatter.SetAllParam("a", "b", "c", "");
  formatter.SetAllParam("x", "");
  EXPECT_EQ(TextOf(formatter), "x-b-c");
  // "day_x" has a single placeholder, so the second parameter does not appear.
  formatter.SetAllParam("1", "2", "day_x");
  EXPECT_EQ(TextOf(formatter), "Day 1");
}

TEST_F(LocalizedFormatterTest, DayLabelsWriteTheirDayWhenShownAndAHiddenLabelStopsFollowing) {
  auto& day = Label<DayTextLocalizeFormatter>("day_x");
  // Set before the first step, because that is when the label writes its day.
  day.dayValue = "12";
  app.step();
  EXPECT_EQ(TextOf(day), "Day 12");

  day.gameObject().SetActive(false);
  localization().SetLanguage("fr");
  EXPECT_EQ(TextOf(day), "Day 12");
  // Showing the label again rewrites it immediately, catching up with the language change it
  // missed while hidden.
  day.gameObject().SetActive(true);
  EXPECT_EQ(TextOf(day), "Jour 12");

  auto& plain = Label<DayTextFormatter>("day_x");
  app.step();
  EXPECT_EQ(TextOf(plain), "made") << "looks the term up and writes nothing";
}

}  // namespace
}  // namespace game
