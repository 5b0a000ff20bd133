/*
 * Loads small JSON text tables and checks term lookup, parameter filling, change notices and the
 * refusal of bad tables.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/localization/localization.h"

namespace {

constexpr const char* kTable = R"({"en":{"win":"You won {0} gold in {1}s!","play":"Play"},
                                   "vi":{"win":"Thắng {0} vàng","play":"Chơi"}})";

TEST(Localization, TextsFollowTheLanguageWithParameters) {
  engine::Context ctx;
  engine::Localization loc(ctx);
  ASSERT_FALSE(loc.LoadTable(kTable).has_value());
  std::vector<std::string> changes;
  loc.languageChanged.Add([&](const std::string& l) { changes.push_back(l); });

  struct Case {
    const char* language;
    const char* term;
    std::vector<std::string> args;
    const char* expected;
  };
  // A placeholder without an argument stays in the text, and an unknown term or language gives
  // back the term itself, with no fallback to English.
  const Case cases[] = {
      {"en", "win", {"50", "12"}, "You won 50 gold in 12s!"},
      {"en", "win", {"50"}, "You won 50 gold in {1}s!"},
      {"vi", "play", {}, "Chơi"},
      {"vi", "missing_term", {}, "missing_term"},
      {"de", "play", {}, "play"},
  };
  for (const auto& c : cases) {
    loc.SetLanguage(c.language);
    EXPECT_EQ(loc.Format(c.term, c.args), c.expected) << c.language << " " << c.term;
  }
  // Five SetLanguage calls raise two notices: "en" is already current at the first call, repeats
  // are silent, and "de" is announced although the table lacks it.
  EXPECT_EQ(changes, (std::vector<std::string>{"vi", "de"}));
}

TEST(Localization, AMalformedTableIsRefusedWhole) {
  engine::Context ctx;
  engine::Localization loc(ctx);
  EXPECT_TRUE(loc.LoadTable(R"({"en":{"play":"Play","bad":3}})").has_value());
  EXPECT_TRUE(loc.LoadTable("not json").has_value());
  EXPECT_FALSE(loc.TryGet("play").has_value());
}

}  // namespace
