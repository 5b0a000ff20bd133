/*
 * Checks the parser for input scripts, which hold one JSON object per line, each naming a frame
 * and one action: a tap, a click or typed text. The table of bad scripts expects the line number
 * and a part of the message for each mistake. The remaining tests read good scripts and look at
 * the resulting list, which is sorted by frame and holds all three kinds of action.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_script.h"

namespace {

struct BadScript {
  const char* name;
  const char* text;
  // Counted from 1, with blank lines included.
  int line;
  const char* message;  // a part of the reported message
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, ReportTheLineAndWhatIsWrong) {
  const BadScript& c = GetParam();
  engine::InputScript script;
  engine::InputScriptError error;
  // Asserted, as the error below has meaning only when parsing failed.
  ASSERT_FALSE(engine::ParseInputScript(c.text, script, error));
  EXPECT_EQ(error.line, c.line);
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

// Ends with its own line break; the ordering test appends it as the third line, where its frame 1
// is the lowest.
constexpr const char* kGood = "{\"frame\": 1, \"tap\": {\"screen\": [1, 2]}}\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadScript{"NotJson", "{\"frame\": 1, \"tap\": ", 1, "not valid JSON"},
        BadScript{"AfterGoodAndBlankLines", "{\"frame\": 1, \"tap\": {\"screen\": [1, 2]}}\n\n  \n[1, 2]\n", 4,
                  "JSON object"},
        BadScript{"MissingFrame", "{\"tap\": {\"screen\": [1, 2]}}", 1, "missing 'frame'"},
        BadScript{"NegativeFrame", "{\"frame\": -1, \"tap\": {\"screen\": [1, 2]}}", 1, "'frame'"},
        BadScript{"FractionalFrame", "{\"frame\": 1.5, \"tap\": {\"screen\": [1, 2]}}", 1, "'frame'"},
        BadScript{"FrameAsText", "{\"frame\": \"1\", \"tap\": {\"screen\": [1, 2]}}", 1, "'frame'"},
        BadScript{"MissingTap", "{\"frame\": 1}", 1, "missing 'tap'"},
        BadScript{"TapNotObject", "{\"frame\": 1, \"tap\": [1, 2]}", 1, "'tap' must be an object"},
        BadScript{"BothPoints", "{\"frame\": 1, \"tap\": {\"screen\": [1, 2], \"world\": [1, 2]}}", 1, "exactly one"},
        BadScript{"NoPoint", "{\"frame\": 1, \"tap\": {}}", 1, "exactly one"},
        BadScript{"ExtraTapKey", "{\"frame\": 1, \"tap\": {\"world\": [1, 2], \"button\": 1}}", 1, "other than"},
        BadScript{"OnePointNumber", "{\"frame\": 1, \"tap\": {\"world\": [1]}}", 1, "two numbers"},
        BadScript{"PointAsText", "{\"frame\": 1, \"tap\": {\"world\": [\"1\", 2]}}", 1, "two numbers"},
        BadScript{"UnknownKey", "{\"frame\": 1, \"tap\": {\"world\": [1, 2]}, \"taps\": 2}", 1, "unknown key 'taps'"},
        BadScript{"ClickAndTap", "{\"frame\": 1, \"tap\": {\"world\": [1, 2]}, \"click\": \"A/B\"}", 1,
                  "not two or more"},
        BadScript{"TextAndClick", "{\"frame\": 1, \"text\": \"ab\", \"click\": \"A/B\"}", 1, "not two or more"},
        BadScript{"TextNotText", "{\"frame\": 1, \"text\": 3}", 1, "'text' must be"},
        BadScript{"EmptyText", "{\"frame\": 1, \"text\": \"\"}", 1, "'text' must be"},
        BadScript{"ClickNotText", "{\"frame\": 1, \"click\": 3}", 1, "'click' must be"},
        BadScript{"EmptyClick", "{\"frame\": 1, \"click\": \"\"}", 1, "'click' must be"},
        BadScript{"WaitingTap", "{\"frame\": 1, \"tap\": {\"world\": [1, 2]}, \"waitUpTo\": 5}", 1, "only a 'click'"},
        BadScript{"NegativeWait", "{\"frame\": 1, \"click\": \"A/B\", \"waitUpTo\": -1}", 1, "'waitUpTo'"},
        BadScript{"WaitAsText", "{\"frame\": 1, \"click\": \"A/B\", \"waitUpTo\": \"9\"}", 1, "'waitUpTo'"},
        BadScript{"WindowsLineEndsCountLines", "{\"frame\": 1, \"tap\": {\"world\": [1, 2]}}\r\n{\"frame\": 2}\r\n", 2,
                  "missing 'tap'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, ReadsWorldAndScreenTapsInFrameOrder) {
  const std::string text = std::string("{\"frame\": 12, \"tap\": {\"screen\": [180, 320]}}\n") +
                           "{\"frame\": 10, \"tap\": {\"world\": [0.5, -1.2]}}\n" + kGood;
  engine::InputScript script;
  engine::InputScriptError error;
  ASSERT_TRUE(engine::ParseInputScript(text, script, error)) << error.message;
  ASSERT_EQ(script.taps.size(), 3u);
  EXPECT_EQ(script.taps[0].frame, 1);
  EXPECT_EQ(script.taps[0].line, 3);
  EXPECT_EQ(script.taps[1].frame, 10);
  // True for a tap given in world coordinates and false for one given in screen coordinates.
  EXPECT_TRUE(script.taps[1].world);
  EXPECT_FLOAT_EQ(script.taps[1].point.y, -1.2f);
  EXPECT_EQ(script.taps[2].frame, 12);
  EXPECT_FALSE(script.taps[2].world);
}

TEST(InputScript, ReadsAClickByPath) {
  engine::InputScript script;
  engine::InputScriptError error;
  ASSERT_TRUE(engine::ParseInputScript("{\"frame\": 4, \"click\": \"Canvas/Popup/Ok\"}", script, error));
  // Clicks share the list with taps; a filled click path marks the entry as one.
  ASSERT_EQ(script.taps.size(), 1u);
  EXPECT_EQ(script.taps[0].click, "Canvas/Popup/Ok");
  EXPECT_EQ(script.taps[0].frame, 4);
}

TEST(InputScript, ReadsTypedTextWithItsBackspacesAndReturns) {
  engine::InputScript script;
  engine::InputScriptError error;
  // In the raw string the backslashes reach the parser as JSON escapes. It must turn them into one
  // backspace and one line feed, so the result has five characters.
  ASSERT_TRUE(engine::ParseInputScript(R"({"frame": 6, "text": "ab\bc\n"})", script, error)) << error.message;
  ASSERT_EQ(script.taps.size(), 1u);
  EXPECT_EQ(script.taps[0].text, "ab\bc\n");
  EXPECT_TRUE(script.taps[0].click.empty());
}

TEST(InputScript, AMissingFileIsAnError) {
  engine::InputScript script;
  engine::InputScriptError error;
  EXPECT_FALSE(engine::LoadInputScript("/nonexistent/dir/script.jsonl", script, error));
  EXPECT_EQ(error.line, 0);
}

}  // namespace
