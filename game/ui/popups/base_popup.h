#pragma once
// A popup of the stacked framework: shown on the shared stack of its
// controller, hiding (or overlaying) the popups below, drawn above them with
// the dimmer just under it, animated by its show and hide clips, and
// destroyed once hidden (the next showing needs a new copy).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game::XEOPlugins {

class BasePopup;

/// The shown popups, bottom first: the back is the top of the stack.
using PopupStack = std::vector<engine::Ref<BasePopup>>;

class BasePopup : public engine::Component {
 public:
  using Callback = std::function<void()>;

  /// The animator on the popup's own object, taken at creation; may be absent.
  engine::Ref<engine::Animator> animator;
  /// Names of the show and hide clips (and of the states that play them); empty: none.
  std::string showAnimationClip;
  std::string hideAnimationClip;

  /// True from the moment Show accepts the popup until Hide.
  bool IsShowed() const { return isShowed; }
  /// The sibling index the framework last gave the popup.
  int SortOrder() const { return mSortOrder; }
  /// Shown over the others without hiding them.
  bool IsOverlay() const { return overlay; }

  /// Shows the popup on the stack: unless `overlayOthers`, every shown popup is hidden
  /// first and the show clip starts once their hide clips have played.
  void Show(Callback showCompleted = {}, bool overlayOthers = false, Callback hideCompleted = {});
  /// Starts hiding when shown; otherwise nothing.
  virtual void Hide();
  /// Replaces the hide callback (even when not shown), then as Hide().
  void Hide(Callback hideCompleted);
  /// The close button's handler.
  void OnCloseClick() { Hide(); }
  /// The end of the show clip: runs the show callback.
  void OnShowFinish();
  /// The end of hiding: off the stack, destroyed, callback, canvas order reset.
  void Destroy();
  /// Seconds of a clip of this popup's animator; 0 without animator, clip or state.
  float GetAnimationClipDuration(const std::string& clip) const;

  /// The creation step: takes the animator and transform, records the sort order and joins a stack.
  void Awake() override;

 private:
  void Reshow();
  float ForceHideAllCurrent();
  void ChangeSortOrder(int order);
  void MoveElementToTopStack(int sortOrder);
  void AnimateShow();
  void AnimateHide();
  bool StackHolds(const BasePopup& popup) const;
  void PlaceDimmer(bool shown);
  void After(float seconds, std::function<void()> call);

  bool isShowed = false;
  int mSortOrder = 0;
  engine::Ref<engine::Transform> mTransform;
  bool overlay = false;
  std::shared_ptr<PopupStack> refStacks;
  Callback hideCompletedCallback;
  Callback showCompletedCallback;
};

}  // namespace game::XEOPlugins
