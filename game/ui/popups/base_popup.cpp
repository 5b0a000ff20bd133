/*
 * Runs a popup's life from showing to destruction on a stack shared with its controller. Show
 * clears or overlays the stack, joins it and plays the show clip; Hide plays the hide clip and
 * ends in Destroy, which leaves the stack and runs the hide callback. Waiting is done with delayed
 * calls bound to the popup. Awake must run before Show, because it provides the stack.
 */
#include "game/ui/popups/base_popup.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "game/ui/popups/popup_controllers.h"

namespace game::XEOPlugins {

void BasePopup::Awake() {
  isShowed = false;
  animator = GetComponent<engine::Animator>();
  mTransform = &transform();
  mSortOrder = transform().GetSiblingIndex();
  // The first controller found lends its stack, in this order; popups that share it can hide each
  // other. Without a controller the popup gets a stack of its own, so refStacks is never null
  // after Awake.
  if (PopupManager* manager = PopupManager::mInstance.get()) {
    refStacks = manager->popupStacks;
  } else if (InGamePopupController* game = InGamePopupController::mInstance.get()) {
    refStacks = game->popupStacks;
  } else if (HomePopupController* home = HomePopupController::Instance(context())) {
    refStacks = home->popupStacks;
  } else {
    refStacks = std::make_shared<PopupStack>();
  }
}

void BasePopup::Show(Callback showCompleted, bool overlayOthers, Callback hideCompleted) {
  // Already shown: the new callbacks and the overlay choice are dropped, and those of the first
  // Show stay in force.
  if (isShowed) {
    Reshow();
    return;
  }
  showCompletedCallback = std::move(showCompleted);
  hideCompletedCallback = std::move(hideCompleted);
  overlay = overlayOthers;
  isShowed = true;
  float wait = 0;
  // Stays 0 for an overlay, an empty stack, or popups without hide clips; the show then starts
  // within this call.
  if (!overlay && !refStacks->empty()) wait = ForceHideAllCurrent();
  if (!StackHolds(*this)) refStacks->push_back(this);
  if (!refStacks->empty())
    if (BasePopup* top = refStacks->back().get()) ChangeSortOrder(top->mSortOrder + 1);
  if (wait == 0) {
    AnimateShow();
  } else {
    After(wait, [this] { AnimateShow(); });
  }
}

// Replays the show clip, after which the show callback runs again; without an animator or clip it
// does not. The popup moves up only if another one is on top.
void BasePopup::Reshow() {
  engine::Animator* playing = animator.get();
  if (playing && !showAnimationClip.empty()) {
    After(GetAnimationClipDuration(showAnimationClip), [this] { OnShowFinish(); });
    playing->Play(showAnimationClip);
  }
  PlaceDimmer(true);
  if (refStacks->size() >= 2) {
    BasePopup* top = refStacks->back().get();
    if (top && top->mSortOrder != mSortOrder) MoveElementToTopStack(mSortOrder);
  }
}

float BasePopup::ForceHideAllCurrent() {
  float wait = 0;
  while (!refStacks->empty()) {
    // Copied and popped before Hide, since a popup without a hide clip goes straight to Destroy,
    // which edits the same stack.
    engine::Ref<BasePopup> entry = refStacks->back();
    refStacks->pop_back();
    if (BasePopup* shown = entry.get()) {
      // The durations add up: hide clips of 0.3 s and 0.2 s give a wait of 0.5 s.
      wait += shown->GetAnimationClipDuration(shown->hideAnimationClip);
      shown->Hide();
    }
  }
  return wait;
}

void BasePopup::ChangeSortOrder(int order) {
  if (order == -1) return;
  transform().SetSiblingIndex(order);
  mSortOrder = order;
}

// Empties the stack and rebuilds it with the popup of that sort order on top, dropping entries
// whose popup is gone. Orders 3, 5, 6 with 3 moved: the base becomes 5, the others get 5 and 6
// again, and the moved one gets 7.
void BasePopup::MoveElementToTopStack(int sortOrder) {
  engine::Ref<BasePopup> moved;
  PopupStack others;  // top first, as popped
  int base = 0;
  while (!refStacks->empty()) {
    engine::Ref<BasePopup> entry = refStacks->back();
    refStacks->pop_back();
    BasePopup* popup = entry.get();
    if (!popup) continue;
    if (popup->mSortOrder == sortOrder) {
      moved = entry;
    } else {
      others.push_back(entry);
      // Overwritten on the way down, so it ends as the order of the lowest remaining popup.
      base = popup->mSortOrder;
    }
  }
  int order = base;
  // Walked backwards because `others` was filled from the top, and the stack is refilled from the
  // bottom.
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    (*it)->ChangeSortOrder(order++);
    refStacks->push_back(*it);
  }
  if (BasePopup* popup = moved.get()) {
    popup->ChangeSortOrder(order);
    refStacks->push_back(moved);
  }
}

void BasePopup::AnimateShow() {
  engine::Animator* playing = animator.get();
  if (playing && !showAnimationClip.empty()) {
    After(GetAnimationClipDuration(showAnimationClip), [this] { OnShowFinish(); });
    playing->Play(showAnimationClip);
  } else if (showCompletedCallback) {
    // With no clip to wait for, the callback runs at once.
    showCompletedCallback();
  }
  PlaceDimmer(true);
}

void BasePopup::Hide() {
  if (!isShowed) return;
  // Cleared before animating, so a second Hide during the clip does nothing.
  isShowed = false;
  AnimateHide();
}

void BasePopup::Hide(Callback hideCompleted) {
  hideCompletedCallback = std::move(hideCompleted);
  Hide();
}

void BasePopup::AnimateHide() {
  PlaceDimmer(false);
  engine::Animator* playing = animator.get();
  if (playing && !hideAnimationClip.empty()) {
    playing->Play(hideAnimationClip);
    After(GetAnimationClipDuration(hideAnimationClip), [this] { Destroy(); });
  } else {
    Destroy();
  }
}

void BasePopup::OnShowFinish() {
  if (showCompletedCallback) showCompletedCallback();
}

void BasePopup::Destroy() {
  // Finds nothing when ForceHideAllCurrent has already popped this popup.
  std::erase_if(*refStacks, [this](const engine::Ref<BasePopup>& entry) { return entry.get() == this; });
  if (gameObject().activeSelf()) context().Destroy(gameObject());
  // The callback may be the last owner of what it captures: run a copy.
  if (Callback done = hideCompletedCallback) done();
  if (PopupManager* manager = PopupManager::mInstance.get()) manager->ResetOrder();
}

float BasePopup::GetAnimationClipDuration(const std::string& clip) const {
  const engine::Animator* playing = animator.get();
  if (!playing || clip.empty()) return 0;
  return playing->GetClipLength(clip);
}

bool BasePopup::StackHolds(const BasePopup& popup) const {
  return std::any_of(refStacks->begin(), refStacks->end(),
                     [&popup](const engine::Ref<BasePopup>& entry) { return entry.get() == &popup; });
}

void BasePopup::PlaceDimmer(bool shown) {
  // Only PopupManager moves the dimmer; under the other controllers this does nothing.
  if (PopupManager* manager = PopupManager::mInstance.get()) manager->ChangeTransparentOrder(transform(), shown);
}

void BasePopup::After(float seconds, std::function<void()> call) {
  // Scaled game time, owned by the popup: destroying it cancels the call.
  context().tweens().DelayedCall(seconds, std::move(call), false).SetTarget(*this);
}

}  // namespace game::XEOPlugins
