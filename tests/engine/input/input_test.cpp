/*
 * Feeds simulated pointer events into the engine and checks what a game would read from them,
 * frame by frame. Injected events take effect when the next frame runs, so the direct tests inject
 * first, step the app, and then read the button state and position. The table-driven cases replay
 * a short sequence against one app, because held and released depend on earlier frames. The
 * playback tests let a parsed script inject the events instead, and compare the frame numbers in
 * which presses show up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/renderer_2d.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::Input;
using engine::Vec2;

/// What button 0 reads in one frame.
struct PointerState {
  bool down, held, up;
  int touches;
  bool operator==(const PointerState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PointerState& s) {
  // GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the
  // namespace of PointerState; without it a failed comparison prints raw bytes.
  return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << ", touches " << s.touches << "}";
}

struct FrameStep {
  std::function<void(Input&)> before;  // injected before the frame
  PointerState expected;
};

struct SemanticsCase {
  // Becomes part of the generated test name, so it must be unique and use only letters, digits or
  // underscores.
  const char* name;
  std::vector<FrameStep> frames;
};

class PointerSemantics : public ::testing::TestWithParam<SemanticsCase> {};

// Every step's callback is called without a check, so an idle frame needs this one; an empty
// std::function would throw std::bad_function_call.
const auto kNothing = [](Input&) {};
const auto kDown = [](Input& in) { in.InjectPointerDown({10, 10}); };
const auto kUp = [](Input& in) { in.InjectPointerUp({10, 10}); };

TEST_P(PointerSemantics, PressedThisFrameHeldAndReleasedAcrossFrames) {
  TestApp t;
  Input& input = *t.ctx().GetSubsystem<Input>();
  int frame = 0;
  // One app serves the whole sequence, so a button left down by one step is still down when the
  // next begins.
  for (const FrameStep& step : GetParam().frames) {
    step.before(input);
    t.step();
    const PointerState actual{input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0),
                              input.touchCount()};
    EXPECT_EQ(actual, step.expected) << "frame " << frame;
    ++frame;
  }
}

// InjectTap spreads its press and release over two frames, while a down and an up injected by hand
// land in the same one. Two queued taps therefore overlap: frame 0 presses the first, frame 1
// releases it and presses the second, which reads {true, true, true, 1}, and frame 2 releases the
// second.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerSemantics,
    ::testing::Values(
        SemanticsCase{"PressHoldRelease",
                      {{kDown, {true, true, false, 1}},
                       {kNothing, {false, true, false, 1}},
                       {kUp, {false, false, true, 0}},
                       {kNothing, {false, false, false, 0}}}},
        SemanticsCase{"TapIsDownThenUpInTheNextFrame",
                      {{[](Input& in) { in.InjectTap({5, 5}); }, {true, true, false, 1}},
                       {kNothing, {false, false, true, 0}},
                       {kNothing, {false, false, false, 0}}}},
        SemanticsCase{"DownAndUpInOneFrameReadBoth",
                      {{[](Input& in) { kDown(in); kUp(in); }, {true, false, true, 1}},
                       {kNothing, {false, false, false, 0}}}},
        SemanticsCase{"ASecondDownWhileHeldIsNotAPress",
                      {{kDown, {true, true, false, 1}}, {kDown, {false, true, false, 1}}}},
        SemanticsCase{"AnUpWithoutADownIsNotARelease", {{kUp, {false, false, false, 0}}}},
        SemanticsCase{"TwoTapsInARowAreTwoPresses",
                      {{[](Input& in) { in.InjectTap({1, 1}); in.InjectTap({2, 2}); }, {true, true, false, 1}},
                       {kNothing, {true, true, true, 1}},
                       {kNothing, {false, false, true, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputPosition, FollowsTheLastEventOfTheFrame) {
  TestApp t;
  Input& input = *t.ctx().GetSubsystem<Input>();
  input.InjectPointerDown({10, 20});
  input.InjectPointerMove({30, 40});
  t.step();
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));
}

TEST(InputPosition, AWorldTapLandsWhereTheMainCameraShowsThePoint) {
  TestApp t;
  Input& input = *t.ctx().GetSubsystem<Input>();
  EXPECT_FALSE(input.InjectTapWorld({1, 1}));  // no camera yet

  engine::GameObject& go = t.ctx().CreateGameObject("Camera");
  // The camera sits off the origin, so a conversion that ignored its position would miss the
  // tapped point.
  go.transform().SetPosition({0.5f, 0.25f, -10});
  auto& camera = go.AddComponent<engine::Camera>();
  camera.orthographicSize = 6;
  ASSERT_TRUE(input.InjectTapWorld({0.5f, -1.2f}));
  t.step();
  ASSERT_TRUE(input.GetMouseButtonDown(0));
  // Converting the screen position back has to return the tapped world point; the tolerance covers
  // float rounding in the two conversions.
  const engine::Vec3 world = camera.ScreenToWorldPoint(input.mousePosition());
  EXPECT_NEAR(world.x, 0.5f, 1e-4f);
  EXPECT_NEAR(world.y, -1.2f, 1e-4f);
}

// A script is played into Input in the frames it names.
TEST(ScriptedInputPlayback, TapsArePressedInTheirFrames) {
  engine::AppOptions options;
  options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  engine::App app(std::move(options));
  engine::Context& ctx = app.context();
  engine::InputScript script;
  // The lines are out of frame order, 3 before 1, yet the presses are expected in frame order.
  std::string_view text =
      "{\"frame\": 3, \"tap\": {\"world\": [0, 0]}}\n"
      "{\"frame\": 1, \"tap\": {\"screen\": [10, 20]}}\n";
  engine::InputScriptError error;
  ASSERT_TRUE(engine::ParseInputScript(text, script, error)) << error.message;
  auto& player = ctx.AddSubsystem<engine::ScriptedInput>(std::move(script));
  Input& input = ctx.AddSubsystem<Input>();
  ctx.AddSubsystem<engine::Renderer2D>(std::make_unique<engine::NullRenderBackend>(engine::ScreenSize{360, 640}));
  ctx.CreateGameObject("Camera").AddComponent<engine::Camera>();

  std::vector<std::pair<std::int64_t, Vec2>> presses;
  for (int i = 0; i < 6; ++i) {
    app.Frame();
    // frameCount has already moved on when Frame returns, so one less is the frame that produced
    // the press.
    if (input.GetMouseButtonDown(0)) presses.push_back({ctx.time.frameCount - 1, input.mousePosition()});
  }
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].first, 1);
  EXPECT_EQ(presses[0].second, (Vec2{10, 20}));
  EXPECT_EQ(presses[1].first, 3);
  EXPECT_EQ(presses[1].second, (Vec2{180, 320}));  // the world origin is the screen centre
  EXPECT_TRUE(player.finished());
}

// A click that may wait holds itself and every later line until its element takes presses,
// however many frames the game runs meanwhile; one whose element never comes is dropped.
TEST(ScriptedInputPlayback, AWaitingClickHoldsTheLinesAfterItUntilItsElementIsReady) {
  struct Case {
    const char* name;
    std::int64_t readyFrom;  // the first frame the element takes presses
    std::vector<std::int64_t> pressFrames;
  };
  const Case cases[] = {
      {"ReadyAtOnce", 1, {1, 3}},
      {"ReadyLater", 3, {3, 5}},  // waited 2 frames: the tap comes 2 late
      {"NeverReady", 1000, {6}},  // waits its 3 frames, is dropped, the tap comes 3 late
  };
  for (const Case& c : cases) {
    engine::AppOptions options;
    options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
    engine::App app(std::move(options));
    engine::Context& ctx = app.context();
    engine::InputScript script;
    engine::InputScriptError error;
    ASSERT_TRUE(engine::ParseInputScript("{\"frame\": 1, \"click\": \"Popup/Ok\", \"waitUpTo\": 3}\n"
                                         "{\"frame\": 3, \"tap\": {\"screen\": [10, 20]}}\n",
                                         script, error))
        << error.message;
    auto& player = ctx.AddSubsystem<engine::ScriptedInput>(std::move(script));
    Input& input = ctx.AddSubsystem<Input>();
    // Evaluated while a frame is running, when frameCount is still that frame's own number, so
    // nothing is subtracted here as it is after Frame.
    const auto ready = [&] { return ctx.time.frameCount >= c.readyFrom; };
    // Both callbacks capture locals by reference, so they may run only while this loop body is
    // alive; the frames below all run inside it.
    player.locate = [&](std::string_view) { return ready() ? std::optional<Vec2>(Vec2{1, 1}) : std::nullopt; };
    player.ready = [&](std::string_view) { return ready(); };

    std::vector<std::int64_t> presses;
    // Twelve frames leave room for the latest press, in frame 6, and its release before finished()
    // is checked.
    for (int i = 0; i < 12; ++i) {
      app.Frame();
      if (input.GetMouseButtonDown(0)) presses.push_back(ctx.time.frameCount - 1);
    }
    EXPECT_EQ(presses, c.pressFrames) << c.name;
    EXPECT_TRUE(player.finished()) << c.name;
  }
}

}  // namespace
}  // namespace nembrix::testing
