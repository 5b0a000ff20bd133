/*
 * Drives popups through Show and Hide and reads back the manager's stack, the sibling order under
 * its parent and the animator states. Show takes a callback for when the popup is shown, an
 * overlay flag and a callback for when it is hidden; without the flag the popups already up are
 * hidden first. The dimmer is a sibling of the popups, so its index tells which of them it lies
 * under. Waits stop 0.05 s before and after a clip's end to pin down the timing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popups/base_popup.h"
#include "game/ui/popups/popup_controllers.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using XEOPlugins::BasePopup;
using XEOPlugins::PopupManager;

// Adds nothing to BasePopup, so the tests see the base behaviour alone.
class StackedPopup final : public BasePopup {};

// A controller with a show clip of 0.3 s and a hide clip of the given length.
std::shared_ptr<const engine::AnimatorController> Clips(float hideSeconds) {
  auto controller = std::make_shared<engine::AnimatorController>();
  auto clip = [](std::string name, float seconds) {
    engine::AnimationClip made;
    made.name = name;
    // Both keys hold scale 1, so the clip changes nothing visible; only its length counts.
    made.tracks.push_back({"", engine::AnimatedProperty::kScale, {{0, 1}, {seconds, 1}}, engine::Ease::Linear});
    // State and clip carry the same name, the one that Make gives the popup and that StateOf is
    // compared with.
    return engine::AnimatorState{name, made, ""};
  };
  controller->states = {clip("Show", 0.3f), clip("Hide", hideSeconds)};
  return controller;
}

class PopupStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LoadingScope scope(ctx());
    engine::RectTransform& root = engine::CreateUiElement(ctx(), "PopupCanvas", nullptr);
    auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
    // Set before the manager is added, because this is the order the canvas must return to after a
    // popup is hidden.
    canvas.SetSortingOrder(kDefaultOrder);
    dimmer = &engine::CreateUiElement(ctx(), "Dimmer", &root.transform()).gameObject();
    dimmer->SetActive(false);
    manager = &root.gameObject().AddComponent<PopupManager>();
    // These references are filled in before `scope` ends, so the manager has them when it wakes.
    manager->canvas = &canvas;
    manager->transparent = dimmer;
    manager->parent = &root.transform();
  }

  engine::Context& ctx() { return app.ctx(); }

  // A popup placed last under the manager's parent, with hide clip `hideSeconds` (0: no clips).
  StackedPopup& Make(const std::string& name, float hideSeconds) {
    engine::LoadingScope scope(ctx());
    engine::GameObject& object = engine::CreateUiElement(ctx(), name, manager->parent.get()).gameObject();
    // The animator is added ahead of the popup and within the same loading scope, so it is already
    // on the object when the popup wakes.
    if (hideSeconds > 0) object.AddComponent<engine::Animator>().controller = Clips(hideSeconds);
    auto& popup = object.AddComponent<StackedPopup>();
    if (hideSeconds > 0) {
      popup.showAnimationClip = "Show";
      popup.hideAnimationClip = "Hide";
    }
    return popup;
  }

  // Gives "" both for a popup without an animator and for one whose animator has not started a
  // clip; the waiting third popup in the first test is the second case.
  static std::string StateOf(const BasePopup& popup) {
    const engine::Animator* animator = popup.animator.get();
    return animator ? animator->currentState() : "";
  }
  int IndexOf(const engine::GameObject& object) const { return object.transform().GetSiblingIndex(); }

  static constexpr int kDefaultOrder = 3;
  nembrix::testing::TestApp app;
  PopupManager* manager = nullptr;
  engine::GameObject* dimmer = nullptr;
};

TEST_F(PopupStackTest, ANonOverlayShowHidesTheShownPopupsAndStartsAfterTheSumOfTheirHideClips) {
  StackedPopup& first = Make("First", 0.4f);
  StackedPopup& second = Make("Second", 0.6f);
  first.Show({}, false);
  // Shown as an overlay so that First stays up, which leaves two popups for the third one to hide.
  second.Show({}, true);
  app.step();
  StackedPopup& third = Make("Third", 0.2f);
  third.Show({}, false);

  EXPECT_FALSE(first.IsShowed());
  EXPECT_FALSE(second.IsShowed());
  EXPECT_EQ(StateOf(first), "Hide");
  EXPECT_EQ(StateOf(second), "Hide");
  // The hidden popups leave the stack at once, although their hide clips are still playing.
  ASSERT_EQ(manager->popupStacks->size(), 1u);
  EXPECT_EQ(manager->popupStacks->back().get(), &third);

  // At 0.95 s the wait of 1.0 s is not over; at 1.05 s it is. If the clips counted side by side,
  // the show would have begun after 0.6 s and this check would fail.
  app.advance(0.95);
  EXPECT_EQ(StateOf(third), "") << "the show waits for 0.4 + 0.6 s of hide clips";
  app.advance(0.1);
  EXPECT_EQ(StateOf(third), "Show");
}

TEST_F(PopupStackTest, WithoutHideClipsTheNewPopupShowsAtOnce) {
  StackedPopup& first = Make("First", 0);
  first.Show();
  int shown = 0;
  StackedPopup& second = Make("Second", 0);
  second.Show([&shown] { ++shown; }, false);
  // No frame has run since Show: with no hide clip to wait for and no show clip to play, the
  // callback runs inside the call.
  EXPECT_EQ(shown, 1);
}

TEST_F(PopupStackTest, AnOverlayShowKeepsTheOthersAndTheDimmerSitsJustBelowTheTopPopup) {
  StackedPopup& first = Make("First", 0.4f);
  StackedPopup& second = Make("Second", 0.4f);
  first.Show();
  EXPECT_TRUE(dimmer->activeSelf());
  EXPECT_EQ(IndexOf(*dimmer) + 1, IndexOf(first.gameObject()));

  second.Show({}, true);
  EXPECT_TRUE(first.IsShowed());
  EXPECT_TRUE(second.IsShowed());
  ASSERT_EQ(manager->popupStacks->size(), 2u);
  EXPECT_EQ(manager->popupStacks->back().get(), &second);
  EXPECT_GT(IndexOf(second.gameObject()), IndexOf(first.gameObject())) << "the new popup draws on top";
  EXPECT_EQ(IndexOf(*dimmer) + 1, IndexOf(second.gameObject()));
}

TEST_F(PopupStackTest, AHiddenPopupIsDestroyedAfterItsClipThenItsCallbackRunsAndTheOrderIsReset) {
  StackedPopup& popup = Make("Popup", 0.5f);
  // A Ref can still be asked whether the object exists after its destruction, which the plain
  // reference `popup` cannot.
  engine::Ref<engine::GameObject> object = &popup.gameObject();
  bool destroyedBeforeCallback = false;
  int callbacks = 0;
  popup.Show({}, false, [&] {
    ++callbacks;
    // The object is only queued for destruction at this moment, so it can still be read from
    // inside the callback.
    destroyedBeforeCallback = object->isDestroyQueued();
  });
  manager->SetSortingOrder(40);
  popup.Hide();
  app.advance(0.45);
  EXPECT_TRUE(object.exists()) << "the hide clip still plays";
  EXPECT_EQ(callbacks, 0);

  app.advance(0.1);
  EXPECT_FALSE(object.exists());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(destroyedBeforeCallback);
  EXPECT_EQ(manager->canvas->sortingOrder(), kDefaultOrder);
  EXPECT_TRUE(manager->popupStacks->empty());
}

TEST_F(PopupStackTest, ShowingAShownPopupAgainBringsItToTheTopAndIgnoresTheNewCallbacks) {
  StackedPopup& first = Make("First", 0.4f);
  StackedPopup& second = Make("Second", 0.4f);
  first.Show({}, true);
  second.Show({}, true);
  bool secondCallbackRan = false;
  first.Show([&] { secondCallbackRan = true; }, true);
  // Longer than the 0.3 s show clip, so a callback that had been accepted would have run by now.
  app.advance(0.5);

  ASSERT_EQ(manager->popupStacks->size(), 2u);
  EXPECT_EQ(manager->popupStacks->back().get(), &first);
  EXPECT_GT(IndexOf(first.gameObject()), IndexOf(second.gameObject()));
  EXPECT_FALSE(secondCallbackRan);
}

TEST_F(PopupStackTest, HidingAPopupBelowTheTopKeepsTheTopAndNeverPutsTheDimmerOverIt) {
  StackedPopup& first = Make("First", 0);
  StackedPopup& second = Make("Second", 0);
  first.Show({}, true);
  second.Show({}, true);
  first.Hide();
  app.step();

  ASSERT_EQ(manager->popupStacks->size(), 1u);
  EXPECT_EQ(manager->popupStacks->back().get(), &second);
  EXPECT_TRUE(second.IsShowed());
  // The hidden popup lay at index 0: two below it is no index; the dimmer goes first, not last.
  EXPECT_EQ(IndexOf(*dimmer), 0);
  EXPECT_LT(IndexOf(*dimmer), IndexOf(second.gameObject()));
}

TEST_F(PopupStackTest, HidingTheTopPopupPutsTheDimmerUnderThePopupBelowIt) {
  StackedPopup& first = Make("First", 0);
  StackedPopup& second = Make("Second", 0);
  first.Show({}, true);
  second.Show({}, true);
  second.Hide();
  // No frame has run since Hide, so Second still counts as a child. With the dimmer and First that
  // makes three, enough to keep the dimmer on.
  EXPECT_TRUE(dimmer->activeSelf());
  EXPECT_EQ(IndexOf(*dimmer) + 1, IndexOf(first.gameObject()));
}

TEST_F(PopupStackTest, HidingTheLastPopupTurnsTheDimmerOff) {
  StackedPopup& popup = Make("Popup", 0);
  popup.Show();
  ASSERT_TRUE(dimmer->activeSelf());
  // Only the dimmer and this popup are under the parent, two children, so the dimmer goes off.
  popup.Hide();
  EXPECT_FALSE(dimmer->activeSelf()) << "fewer than three children under the parent";
}

TEST_F(PopupStackTest, SequenceHidePopupHidesTheTopAndDropsADestroyedEntry) {
  StackedPopup& first = Make("First", 0);
  StackedPopup& second = Make("Second", 0);
  first.Show({}, true);
  second.Show({}, true);
  // Destroyed without Hide, so the manager is not told and the dead entry stays in the stack below
  // Second.
  ctx().Destroy(first.gameObject());
  app.step();

  // The first call hides Second and returns true because the dead entry remains. The second call
  // finds only that entry, removes it and returns false.
  EXPECT_TRUE(manager->SequenceHidePopup()) << "the destroyed first popup is still listed";
  EXPECT_FALSE(second.IsShowed());
  EXPECT_FALSE(manager->SequenceHidePopup()) << "the destroyed entry is dropped";
  EXPECT_TRUE(manager->popupStacks->empty());
}

}  // namespace
}  // namespace game
