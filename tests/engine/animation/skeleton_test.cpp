// The skeletal-animation stand-in: tracks that play, queue, loop and clear,
// events and completions on time, poses and bone positions, skins, and the
// placeholder figure in the world and on a canvas, and drawings carried on
// bones.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_player.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/skeleton_graphic.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

// A root with an arm of length 40 and a hand at its tip. "Idle" turns the arm a
// quarter turn over 1 s; "Win" lasts 0.5 s with "BackEvent" at 0.25 s.
std::shared_ptr<const engine::SkeletonData> Figure() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "figure";
  data->bones = {{"root", "", {0, 0}, 0, {1, 1}, 20}, {"arm", "root", {0, 0}, 0, {1, 1}, 40},
                 {"hand", "arm", {40, 0}, 0, {1, 1}, 10}};
  data->skins = {"Blue", "Red"};
  engine::SkeletonAnimationDef idle{"Idle", 1, {{"arm", {{0, {0, 0}, 0, {1, 1}}, {1, {0, 0}, 90, {1, 1}}}}}, {}};
  engine::SkeletonAnimationDef win{"Win", 0.5f, {{"hand", {{0, {0, 0}, 0, {1, 1}}, {0.5f, {0, 0}, 0, {-1, 1}}}}},
                                   {{0.25f, "BackEvent"}}};
  data->animations = {idle, win};
  return data;
}

class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() : state(Figure()), skeleton(Figure()) {
    state.start.Add([this](const engine::TrackEntry& e) { log.push_back("start " + e.animation); });
    state.complete.Add([this](const engine::TrackEntry& e) { log.push_back("complete " + e.animation); });
    state.end.Add([this](const engine::TrackEntry& e) { log.push_back("end " + e.animation); });
    state.event.Add([this](const engine::TrackEntry&, const std::string& name) { log.push_back(name); });
  }
  // Advances in steps of 0.05 s.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) state.Update(0.05f);
  }
  std::string current() {
    const engine::TrackEntry* e = state.GetCurrent(0);
    return e ? e->animation : "";
  }

  engine::AnimationState state;
  engine::Skeleton skeleton;
  std::vector<std::string> log;
};

TEST_F(SkeletonTest, AOneShotFiresItsEventAndCompletesOnceAndAQueuedLoopFollows) {
  state.SetAnimation(0, "Win", false);
  state.AddAnimation(0, "Idle", true, 0);
  Run(0.45f);
  EXPECT_EQ(log, (std::vector<std::string>{"start Win", "BackEvent"}));
  Run(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start Win", "BackEvent", "complete Win", "end Win", "start Idle"}));
  EXPECT_EQ(current(), "Idle");
}

TEST_F(SkeletonTest, ALoopCompletesEveryPassAndRaisesItsEventsEachTime) {
  state.SetAnimation(0, "Win", true);
  Run(1.6f);  // events at 0.25, 0.75 and 1.25 s; passes end at 0.5, 1 and 1.5 s
  int events = 0, completes = 0;
  for (const auto& l : log) {
    events += l == "BackEvent" ? 1 : 0;
    completes += l == "complete Win" ? 1 : 0;
  }
  EXPECT_EQ(events, 3);
  EXPECT_EQ(completes, 3);
}

struct QueueCase {
  const char* name;
  float delay;
  float timeScale;
  float at;  // seconds run
  const char* expected;
};

class SkeletonQueue : public SkeletonTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(SkeletonQueue, AQueuedAnimationStartsAfterItsDelay) {
  const QueueCase& c = GetParam();
  state.timeScale = c.timeScale;
  state.SetAnimation(0, "Idle", true);
  state.AddAnimation(0, "Win", false, c.delay);
  Run(c.at);
  EXPECT_EQ(current(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonQueue,
                         ::testing::Values(QueueCase{"DelayFromTheStartNotYet", 0.6f, 1, 0.5f, "Idle"},
                                           QueueCase{"DelayFromTheStartReached", 0.6f, 1, 0.65f, "Win"},
                                           QueueCase{"AfterThePassNotYet", 0, 1, 0.95f, "Idle"},
                                           QueueCase{"AfterThePassReached", 0, 1, 1.05f, "Win"},
                                           QueueCase{"BeforeTheEndOfThePass", -0.3f, 1, 0.75f, "Win"},
                                           QueueCase{"DoubleTimeScale", 0, 2, 0.55f, "Win"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonTest, ClearingATrackEndsItAndTheSetUpPoseReturns) {
  state.SetAnimation(0, "Idle", true);
  state.AddAnimation(0, "Win", false, 0);
  Run(0.5f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45, 1e-3f);
  // The hand rides the turned arm's tip: (40 cos 45, 40 sin 45).
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().x, 28.284f, 1e-2f);
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().y, 28.284f, 1e-2f);

  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(log.back(), "end Idle");
  Run(2);
  EXPECT_EQ(state.GetCurrent(0), nullptr);  // the queue went with it
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().x, 40, 1e-4f);
}

TEST_F(SkeletonTest, SkinsAreChosenByNameAndUnknownNamesAreRefused) {
  EXPECT_EQ(skeleton.skin(), "Blue");
  EXPECT_TRUE(skeleton.SetSkin("Red"));
  EXPECT_FALSE(skeleton.SetSkin("Green"));
  EXPECT_EQ(skeleton.skin(), "Red");
  EXPECT_EQ(state.SetAnimation(0, "Dance", true), nullptr);
}

TEST_F(UiPixelScene, AFigureIsDrawnOnACanvasAndPlaysOnRealTimeWhenUnscaled) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& rt = AddElement("Zidud", canvas.transform(), {200, 200});
  auto& figure = rt.gameObject().AddComponent<engine::SkeletonGraphic>(Figure());
  figure.unitScale = 2;
  figure.unscaledTime = true;
  figure.player().state.SetAnimation(0, "Idle", false);
  ctx().time.timeScale = 0;
  Step(31);  // about half a second of real time
  const engine::Image image = Frame();
  const auto hand = figure.BoneLocalPosition("hand");
  ASSERT_TRUE(hand.has_value());
  EXPECT_GT(hand->y, 40);  // the arm has turned though the game is paused
  // The arm's band shows in the skin's colour halfway along it.
  const engine::Color color = engine::SkeletonPlayer::SkinColor("Blue");
  const Vec2 mid = *hand * 0.5f;
  EXPECT_TRUE(SameColor(image.At(static_cast<int>(180 + mid.x), static_cast<int>(320 - mid.y)), color, 8));
}

TEST_F(UiScene, AWorldFigureMovesItsBonesOnGameTime) {
  engine::GameObject& go = ctx().CreateGameObject("Ship");
  go.transform().SetPosition({1, 2, 0});
  auto& figure = go.AddComponent<engine::SkeletonAnimation>(Figure());
  figure.player().state.SetAnimation(0, "Idle", false);
  EXPECT_FLOAT_EQ(figure.player().Duration("Idle"), 1);
  Step(70);
  const auto hand = figure.BoneWorldPosition("hand");
  ASSERT_TRUE(hand.has_value());
  EXPECT_NEAR(hand->x, 1, 1e-3f);  // a quarter turn: straight up from the object
  EXPECT_NEAR(hand->y, 2.4f, 1e-3f);
}


// A dot of radius 1 at the sprite's pivot, in the colour it is registered with.
void RegisterDot(engine::SpriteRegistry& registry, const char* name, engine::Color color) {
  registry.Register(name, [color](engine::SpriteCanvas& c) { c.FillCircle({0, 0}, 1, color); });
}

// Where the drawing in `color` sits: the middle of its vertices; nothing when none is drawn.
std::optional<Vec2> Centre(const engine::Mesh& mesh, engine::Color color) {
  Vec2 sum{0, 0};
  int count = 0;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    if (mesh.colors[i] == color) {
      sum += mesh.positions[i];
      ++count;
    }
  if (count == 0) return std::nullopt;
  return sum * (1.f / static_cast<float>(count));
}

TEST(SkeletonAttachments, ADrawingFollowsItsBoneInItsOwnSkinOnly) {
  auto data = std::make_shared<engine::SkeletonData>(*Figure());
  const engine::Color blue = engine::Color::FromRgb(0x0000FF), red = engine::Color::FromRgb(0xFF0000),
                      white = engine::Color::White();
  // Both skins wear the glove; each its own badge, shifted 5 along the hand; a missing drawing is skipped.
  data->attachments = {{"hand", "", "glove"},
                       {"hand", "Blue", "blue_badge", {5, 0}},
                       {"hand", "Red", "red_badge", {5, 0}},
                       {"arm", "", "never_registered"}};
  engine::SpriteRegistry sprites;
  RegisterDot(sprites, "glove", white);
  RegisterDot(sprites, "blue_badge", blue);
  RegisterDot(sprites, "red_badge", red);
  engine::SkeletonPlayer player(data);
  player.Step(0);

  engine::Mesh figure = player.BuildFigure(2, sprites);
  ASSERT_TRUE(Centre(figure, white));
  EXPECT_NEAR(Centre(figure, white)->x, 80, 1e-3f) << "the hand's joint, 40 units out, twice as large";
  EXPECT_NEAR(Centre(figure, blue)->x, 90, 1e-3f);
  EXPECT_FALSE(Centre(figure, red)) << "the other skin's badge stays off";

  // A quarter turn of the arm carries the hand and its badge round with it.
  player.state.SetAnimation(0, "Idle", false);
  player.Step(1);
  player.skeleton.SetSkin("Red");
  figure = player.BuildFigure(1, sprites);
  ASSERT_TRUE(Centre(figure, red));
  EXPECT_NEAR(Centre(figure, red)->x, 0, 1e-3f);
  EXPECT_NEAR(Centre(figure, red)->y, 45, 1e-3f);
  EXPECT_FALSE(Centre(figure, blue));
}

}  // namespace
}  // namespace nembrix::testing
