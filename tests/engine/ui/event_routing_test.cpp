// Where a touch goes: the topmost element that takes touches, by canvas
// sort order then sibling order; nowhere while a blocker is up (but on an
// overlay above the blockers); the world
// when it lands on no element.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

// The board's side of a touch: a press the UI did not take.
class WorldTaps : public engine::Component {
 public:
  // Belongs to the fixture, which sets it right after adding the component. The listener writes
  // through it unchecked, so it must be set before the first tap arrives.
  std::vector<std::string>* log = nullptr;
  std::vector<engine::WorldTap> taps;
  // The listener is registered under this component's address and holds it too, so OnDisable has
  // to remove it by the same key before the component goes away.
  void OnEnable() override {
    context().GetSubsystem<engine::EventSystem>()->worldTapped.Set(this, [this](const engine::WorldTap& tap) {
      log->push_back("world");
      taps.push_back(tap);
    });
  }
  void OnDisable() override { context().GetSubsystem<engine::EventSystem>()->worldTapped.RemoveAll(this); }
};

// The scene helpers are made public here because the table's build functions are plain lambdas
// outside the class and reach the scene only through the reference they are given.
class Routing : public UiScene {
 public:
  using UiScene::AddElement;
  using UiScene::ctx;

  Routing() {
    // The higher canvas is enabled first, so only its sort order can put it on top.
    high = &AddCanvas("High", 5);
    low = &AddCanvas("Low", 0);
    engine::GameObject& eye = ctx().CreateGameObject("Main Camera");
    // World taps depend on this camera: with its object inactive no tap is reported.
    eye.SetTag(engine::kMainCameraTag);
    eye.transform().SetPosition({0, 0, -10});
    // The size is half the height of the view, so 10 units fill the screen from top to bottom.
    eye.AddComponent<engine::Camera>().orthographicSize = 5;
    world = &ctx().CreateGameObject("Board").AddComponent<WorldTaps>();
    world->log = &log;
  }

  // A 100 x 60 button centred at a canvas point.
  engine::Button& AddButton(const std::string& name, engine::Transform& parent, Vec2 center) {
    engine::RectTransform& rt = AddElement(name, parent, {100, 60}, center);
    rt.gameObject().AddComponent<engine::UiImage>();
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // The name is copied into the listener, because the caller's string may be gone by the time of
    // the click.
    button.onClick.AddListener([this, name] { log.push_back(name); });
    return button;
  }

  // Taps a canvas point (the canvas centre is the screen's) and lets the frames run.
  // Returns who heard it.
  std::vector<std::string> TapAt(Vec2 canvasPoint) {
    // Canvas y goes up and screen y goes down from a screen centre of (180, 320), so the canvas
    // point (0, 200) is touched at (180, 120).
    Tap({180 + canvasPoint.x, 320 - canvasPoint.y});
    Step(3);
    // The log is not cleared between taps: a second call returns what the first one logged as
    // well.
    return log;
  }

  engine::Canvas* low = nullptr;
  engine::Canvas* high = nullptr;
  WorldTaps* world = nullptr;
  // Buttons add their name and the board adds "world", in the order they hear a touch. An empty
  // log therefore means that something took the touch and did nothing, or that no one was there to
  // hear it.
  std::vector<std::string> log;
};

struct RoutingCase {
  const char* name;
  // A plain function pointer, so a build lambda can capture nothing and must do all its work
  // through its argument.
  void (*build)(Routing&);
  Vec2 tap;
  std::vector<std::string> expected;
};

class RoutingTable : public Routing, public ::testing::WithParamInterface<RoutingCase> {};

// The whole log is compared, so a touch that reaches a second receiver fails the case just as one
// that reaches the wrong one.
TEST_P(RoutingTable, TheTouchReachesTheExpectedReceiver) {
  const RoutingCase& c = GetParam();
  c.build(*this);
  EXPECT_EQ(TapAt(c.tap), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutingTable,
    ::testing::Values(
        RoutingCase{"TopmostSiblingWins",
                    [](Routing& r) {
                      // A covers x from -50 to 50 and B from -30 to 70, so the tap at x = 10 lies
                      // on both and only their order decides.
                      r.AddButton("A", r.low->transform(), {0, 0});
                      r.AddButton("B", r.low->transform(), {20, 0});
                    },
                    {10, 0}, {"B"}},
        RoutingCase{"SortOrderBeatsSiblingOrder",
                    [](Routing& r) {
                      r.AddButton("OnHigh", r.high->transform(), {0, 0});
                      // Added last, so it would win if the order of creation counted across
                      // canvases.
                      r.AddButton("OnLowLater", r.low->transform(), {0, 0});
                    },
                    {0, 0}, {"OnHigh"}},
        RoutingCase{"ALabelOnAButtonClicksTheButton",
                    [](Routing& r) {
                      auto& button = r.AddButton("Play", r.low->transform(), {0, 0});
                      // The label covers the tapped point but has no click of its own; the click
                      // has to go to the button above it in the hierarchy.
                      r.AddElement("Label", button.transform(), {80, 40}, {0, 0})
                          .gameObject()
                          .AddComponent<engine::UiText>("Play");
                    },
                    {0, 0}, {"Play"}},
        RoutingCase{"ABlockerSwallowsEvenTheTopButton",
                    [](Routing& r) {
                      r.AddButton("Top", r.high->transform(), {0, 0});
                      // The blocker has no rect and belongs to no canvas: it works on the whole
                      // screen, above the button with the highest sort order.
                      r.ctx().CreateGameObject("Blocker").AddComponent<engine::InputBlocker>();
                    },
                    {0, 0}, {}},
        RoutingCase{"AnOverlayAboveTheBlockersStillTakesItsTouch",
                    [](Routing& r) {
                      r.high->aboveInputBlockers = true;
                      r.AddButton("Close", r.high->transform(), {0, 0});
                      r.ctx().CreateGameObject("Blocker").AddComponent<engine::InputBlocker>();
                    },
                    {0, 0}, {"Close"}},
        RoutingCase{"BesideTheOverlaysButtonTheBlockerStillSwallowsTheTouch",
                    [](Routing& r) {
                      r.high->aboveInputBlockers = true;
                      r.AddButton("Close", r.high->transform(), {0, 0});
                      // Close reaches only 30 up from the centre, so a tap at y = 200 misses it
                      // and lands on this button. The raised canvas lifts its own elements above
                      // the blocker, not the whole screen.
                      r.AddButton("Under", r.low->transform(), {0, 200});
                      r.ctx().CreateGameObject("Blocker").AddComponent<engine::InputBlocker>();
                    },
                    {0, 200}, {}},
        RoutingCase{"ABlockerSwallowsWorldTapsToo",
                    [](Routing& r) { r.ctx().CreateGameObject("Blocker").AddComponent<engine::InputBlocker>(); },
                    {150, 300}, {}},
        RoutingCase{"ABlockingCanvasGroupTakesTheTouch",
                    [](Routing& r) {
                      r.AddButton("Under", r.low->transform(), {0, 0});
                      // As large as the 360 x 640 screen, so it covers the button below at every
                      // point.
                      auto& panel = r.AddElement("Panel", r.high->transform(), {360, 640}, {0, 0});
                      panel.gameObject().AddComponent<engine::UiImage>();
                      auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
                      // Neither being invisible nor being non-interactable lets touches through;
                      // blocksRaycasts, left at its default here, decides that alone.
                      group.alpha = 0;
                      group.interactable = false;
                    },
                    {0, 0}, {}},
        RoutingCase{"ACanvasGroupThatDoesNotBlockLetsTheTouchThrough",
                    [](Routing& r) {
                      r.AddButton("Under", r.low->transform(), {0, 0});
                      auto& panel = r.AddElement("Panel", r.high->transform(), {360, 640}, {0, 0});
                      panel.gameObject().AddComponent<engine::UiImage>();
                      panel.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
                    },
                    {0, 0}, {"Under"}},
        RoutingCase{"ANonInteractableButtonTakesTheTouchAndDoesNothing",
                    [](Routing& r) {
                      r.AddButton("Under", r.low->transform(), {0, 0});
                      // The upper button still stops the touch: it does not fall through to Under,
                      // nor to the world.
                      r.AddButton("Disabled", r.high->transform(), {0, 0}).interactable = false;
                    },
                    {0, 0}, {}},
        RoutingCase{"AButtonInANonInteractableGroupDoesNothing",
                    [](Routing& r) {
                      auto& panel = r.AddElement("Panel", r.low->transform(), {200, 200}, {0, 0});
                      // The button's own flag stays on, so the lock has to come from the group on
                      // its parent.
                      panel.gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
                      r.AddButton("Locked", panel.transform(), {0, 0});
                    },
                    {0, 0}, {}},
        RoutingCase{"AnElementMaskedOutIsNotHit",
                    [](Routing& r) {
                      auto& window = r.AddElement("Window", r.low->transform(), {100, 100}, {0, 0});
                      window.gameObject().AddComponent<engine::Mask>();
                      // The window shows y from -50 to 50 and this button spans -130 to -70. It is
                      // wholly cut away, so the tap on its rect goes on to the world.
                      r.AddButton("Row", window.transform(), {0, -100});
                    },
                    {0, -100}, {"world"}},
        RoutingCase{"ACutOutHoleLetsTheTouchThrough",
                    [](Routing& r) {
                      r.AddButton("Highlighted", r.low->transform(), {0, 0});
                      auto& hole = r.AddElement("Hole", r.high->transform(), {100, 60}, {0, 0});
                      // Inverse cuts its children away inside the rect instead of outside it. Dim
                      // covers the screen except for this 100 x 60 hole, and the tap in the middle
                      // passes through to the lower canvas.
                      hole.gameObject().AddComponent<engine::Mask>().inverse = true;
                      r.AddElement("Dim", hole.transform(), {360, 640}, {0, 0})
                          .gameObject()
                          .AddComponent<engine::UiImage>();
                    },
                    {0, 0}, {"Highlighted"}},
        RoutingCase{"TheDimAroundACutOutTakesTheTouch",
                    [](Routing& r) {
                      // At y = 100 this button is clear of the hole, which ends at 30, so Dim lies
                      // over it and keeps the touch.
                      r.AddButton("Beside", r.low->transform(), {0, 100});
                      auto& hole = r.AddElement("Hole", r.high->transform(), {100, 60}, {0, 0});
                      hole.gameObject().AddComponent<engine::Mask>().inverse = true;
                      r.AddElement("Dim", hole.transform(), {360, 640}, {0, 0})
                          .gameObject()
                          .AddComponent<engine::UiImage>();
                    },
                    {0, 100}, {}},
        RoutingCase{"ATouchOutsideEveryElementReachesTheWorld",
                    [](Routing& r) { r.AddButton("Far", r.high->transform(), {100, 200}); },
                    {-100, -200}, {"world"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routing, AReleaseAwayFromTheButtonIsNoClick) {
  AddButton("Ok", low->transform(), {0, 0});
  input().InjectPointerDown({180, 320});
  // The press gets a frame of its own, so the button has taken it before the pointer leaves.
  Step(1);
  input().InjectPointerMove({180, 500});
  // The button ends at screen y = 350, so 500 is well outside. The log has no "world" either: the
  // press was the button's, and the release elsewhere does not hand it on.
  input().InjectPointerUp({180, 500});
  Step(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(Routing, ListenersReplacedAtRunTimeGetTheNextClick) {
  engine::Button& button = AddButton("Ok", low->transform(), {0, 0});
  button.onClick.RemoveAllListeners();
  // The 7 is stored with the listener and passed to it at the click. The name-logging listener was
  // removed, so "level 7" must be the only entry.
  button.onClick.AddListener([this](int level) { log.push_back("level " + std::to_string(level)); }, 7);
  EXPECT_EQ(TapAt({0, 0}), (std::vector<std::string>{"level 7"}));
}

TEST_F(Routing, AWorldTapCarriesItsScreenAndWorldPointsOnce) {
  AddButton("Ok", low->transform(), {0, 0});
  TapAt({0, 0});  // the button's
  TapAt({-150, 300});
  // Stops the test here if the count is wrong, since the lines below read the first tap.
  ASSERT_EQ(world->taps.size(), 1u) << "one event for the one press the UI left";
  // From the canvas point (-150, 300): 180 - 150 = 30 and 320 - 300 = 20.
  EXPECT_EQ(world->taps[0].screen, (Vec2{30, 20}));
  // A 10-unit-high view on a 640-pixel screen: 64 pixels a unit, centred on the camera.
  EXPECT_NEAR(world->taps[0].world.x, -150.f / 64, 1e-4f);
  // World y goes up again although screen y went down: 20 pixels from the top is 300 / 64 =
  // 4.6875, just below the view's upper edge at 5.
  EXPECT_NEAR(world->taps[0].world.y, 300.f / 64, 1e-4f);
}

TEST_F(Routing, NoWorldTapWithoutAMainCamera) {
  // The canvases hold no element in this test, so only the missing camera can keep the tap from
  // the world.
  ctx().Find("Main Camera")->SetActive(false);
  EXPECT_TRUE(TapAt({0, 0}).empty());
}

TEST_F(Routing, APressIsSeenThisFrameWhereverItLands) {
  AddButton("Ok", low->transform(), {0, 0});
  ctx().CreateGameObject("Blocker").AddComponent<engine::InputBlocker>();
  Tap({180, 320});
  Step(1);
  // The press is reported even though the blocker kept it from the button, so code that only asks
  // whether the screen was touched still gets its answer.
  EXPECT_TRUE(events().pressedThisFrame());
  EXPECT_EQ(events().pressedObject(), nullptr);  // swallowed by the blocker
  // A swallowed press counts as the UI's, although no object was pressed.
  EXPECT_TRUE(input().pointerTakenByUi());
  Step(1);
  // The flag lasts one frame; the next step without a new press clears it.
  EXPECT_FALSE(events().pressedThisFrame());
}

}  // namespace
}  // namespace nembrix::testing
