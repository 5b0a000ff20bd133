// Rich-text runs, line breaking and best fit, with a measure of fixed
// advance so the expected breaks are plain arithmetic.

#include <gtest/gtest.h>

#include "engine/ui/text_layout.h"

namespace nembrix::testing {
namespace {

using engine::Color;
using engine::TextRun;

constexpr Color kWhite = Color::White();
constexpr Color kRed = Color::FromRgb(0xFF0000);
constexpr Color kGreen = Color::FromRgb(0x008000);

// Every character advances half the font size.
float HalfEm(std::string_view text, float size) { return static_cast<float>(text.size()) * size * 0.5f; }

struct RichCase {
  const char* name;
  const char* text;
  bool rich;
  std::vector<TextRun> expected;
  /// The text's own size, that a `<size>` tag is measured against.
  float baseSize = 20;
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoRunsOfOneColourAndSize) {
  const RichCase& c = GetParam();
  EXPECT_EQ(engine::ParseRichText(c.text, kWhite, c.rich, c.baseSize), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichText,
    ::testing::Values(
        RichCase{"Plain", "Unlock", true, {{"Unlock", kWhite}}},
        RichCase{"NamedColour", "Unlock\n<color=red>2/3</color>", true, {{"Unlock\n", kWhite}, {"2/3", kRed}}},
        RichCase{"HexColourThenPlain", "<color=#008000>ok</color> now", true, {{"ok", kGreen}, {" now", kWhite}}},
        RichCase{"Nested", "<color=red>a<color=green>b</color>c</color>", true,
                 {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        RichCase{"UnknownTagIsText", "<b>x</b>", true, {{"<b>x</b>", kWhite}}},
        RichCase{"BadColourIsText", "<color=nope>x", true, {{"<color=nope>x", kWhite}}},
        RichCase{"StrayCloseIsText", "x</color>", true, {{"x</color>", kWhite}}},
        RichCase{"RichOff", "<color=red>x</color>", false, {{"<color=red>x</color>", kWhite}}},
        RichCase{"Size", "level <size=35>15</size>", true, {{"level ", kWhite}, {"15", kWhite, 1.75f}}},
        RichCase{"SizeInPixelsInsideColour", "<color=red>a<size=40px>b</size>c</color>", true,
                 {{"a", kRed}, {"b", kRed, 2}, {"c", kRed}}},
        RichCase{"NestedSizes", "<size=10>a<size=30>b</size>c</size>", true,
                 {{"a", kWhite, 0.5f}, {"b", kWhite, 1.5f}, {"c", kWhite, 0.5f}}},
        RichCase{"BadSizeIsText", "<size=big>x</size>", true, {{"<size=big>x</size>", kWhite}}},
        RichCase{"ZeroSizeIsText", "<size=0>x", true, {{"<size=0>x", kWhite}}},
        RichCase{"SizeWithoutABaseIsText", "<size=35>x</size>", true, {{"<size=35>x</size>", kWhite}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> LineTexts(const std::vector<engine::TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string text;
    for (const auto& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

TEST(TextLines, BreakAtNewlinesAndWrapBetweenWords) {
  const auto runs = engine::ParseRichText("aaa bbb ccc\ndd", kWhite, true);
  // 10 units a character: "aaa bbb" is 70 wide, one more word would be 110.
  const auto lines = engine::BreakLines(runs, 20, true, 75, HalfEm);
  EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"aaa bbb ", "ccc", "dd"}));
  EXPECT_FLOAT_EQ(lines[0].width, 70);  // trailing spaces do not count
  EXPECT_FLOAT_EQ(lines[1].width, 30);
}

TEST(TextLines, AWordWiderThanTheLineKeepsALineOfItsOwn) {
  const auto runs = engine::ParseRichText("a verylongword b", kWhite, true);
  const auto lines = engine::BreakLines(runs, 20, true, 50, HalfEm);
  EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"a ", "verylongword ", "b"}));
}

TEST(TextLines, ColoursSurviveAWrap) {
  const auto runs = engine::ParseRichText("go <color=red>red words</color>", kWhite, true);
  const auto lines = engine::BreakLines(runs, 20, true, 70, HalfEm);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].runs, (std::vector<TextRun>{{"words", kRed}}));
}

TEST(TextLines, ASizedRunIsMeasuredAtItsSizeAndMakesItsLineTaller) {
  const auto runs = engine::ParseRichText("ab <size=40>cd</size>", kWhite, true, 20);
  // "ab " is 30 wide at 20, "cd" 40 at 40: one line of 70, as tall as the larger run.
  const auto one = engine::BreakLines(runs, 20, true, 100, HalfEm);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FLOAT_EQ(one[0].width, 70);
  EXPECT_FLOAT_EQ(engine::LinesHeight(one, 20, 1), engine::LineHeight(40, 1));
  // Too narrow: "cd" wraps, only its line is the taller one.
  const auto two = engine::BreakLines(runs, 20, true, 50, HalfEm);
  EXPECT_EQ(LineTexts(two), (std::vector<std::string>{"ab ", "cd"}));
  EXPECT_FLOAT_EQ(engine::LinesHeight(two, 20, 1), engine::LineHeight(20, 1) + engine::LineHeight(40, 1));
  // Fitted smaller, the sized run shrinks with the text.
  const auto half = engine::BreakLines(runs, 10, true, 100, HalfEm);
  EXPECT_FLOAT_EQ(half[0].width, 35);
}

TEST(TextLines, BestFitTakesTheLargestSizeThatFitsTheBox) {
  const auto runs = engine::ParseRichText("hello world", kWhite, true);
  // At 19 the line is 104.5 wide and wraps into two lines of 22.8, too tall for 30; at 18 it is 99 wide.
  EXPECT_FLOAT_EQ(engine::BestFitSize(runs, 8, 30, 1, true, {100, 30}, HalfEm), 18);
  // Nothing fits: the smallest size.
  EXPECT_FLOAT_EQ(engine::BestFitSize(runs, 8, 30, 1, true, {10, 5}, HalfEm), 8);
}

std::vector<std::string> LineTexts(const engine::FittedText& fitted) {
  std::vector<std::string> texts;
  for (const engine::TextLine& line : fitted.lines) {
    std::string text;
    for (const TextRun& run : line.runs) text += run.text;
    texts.push_back(text);
  }
  return texts;
}

struct FitCase {
  const char* name;
  const char* text;
  engine::TextFit fit;
  engine::Vec2 box;
  float size;
  std::vector<std::string> lines;
  bool cut;
};

class FitText : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitText, ShrinksWrapsThenCuts) {
  const FitCase& c = GetParam();
  const engine::FittedText fitted = engine::FitText(engine::ParseRichText(c.text, kWhite, true), c.fit, c.box, HalfEm);
  EXPECT_FLOAT_EQ(fitted.fontSize, c.size);
  EXPECT_EQ(LineTexts(fitted), c.lines);
  EXPECT_EQ(fitted.cut, c.cut);
}

const FitCase kFits[] = {
    // A one-line box: 18 characters fit 100 at 11 on one line (it would wrap at 12 in two lines).
    {"TitleShrinksBeforeWrapping", "Enjoying the game?", {8, 28, 1, true, false}, {100, 30}, 11,
     {"Enjoying the game?"}, false},
    // Room for two lines at 30: the words wrap at the largest size where "hello" fits 60.
    {"TallBoxWrapsFirst", "hello world", {8, 30, 1, true, false}, {60, 100}, 24, {"hello ", "world"}, false},
    // One line of room at the floor: the first word and the ellipsis (3 bytes, 12 wide) fit 40.
    {"CutLinesEndInAnEllipsis", "hello world", {8, 8, 1, true, true}, {40, 10}, 8, {"hello\u2026"}, true},
    {"LongWordIsCut", "Unbreakable", {8, 8, 1, false, true}, {30, 10}, 8, {"Unbr\u2026"}, true},
    // Without the ellipsis a text too big for the box stays whole at the floor.
    {"NoEllipsisKeepsTheText", "Unbreakable", {8, 8, 1, false, false}, {30, 10}, 8, {"Unbreakable"}, false},
    {"TextThatFitsIsUntouched", "OK", {8, 20, 1, true, true}, {100, 30}, 20, {"OK"}, false},
};

INSTANTIATE_TEST_SUITE_P(Boxes, FitText, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
