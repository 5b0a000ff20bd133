#pragma once
// The highlight copies of the element tutorial: one view per element kind,
// each placed over an element on the board. A copy moves over its element,
// fades in and shows what is particular to that element (its count, its key
// colour, its lock state). A copy handed an object that is not its kind of
// element hides itself and the rest of the presentation goes on.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class TutorialItemUI : public engine::Component {
 public:
  /// Seconds the copy takes to fade in.
  static constexpr float kFadeSeconds = 0.4f;

  /// The image the sticky-bomb and lock-screw copies fill in.
  engine::Ref<engine::UiImage> imgZidud;
  /// The one transparency of the copy and everything below it.
  engine::Ref<engine::CanvasGroup> group;

  /// Places the copy over the element and fades it in with its own content; hides the copy when the element
  /// is not of its kind.
  void SetItem(engine::GameObject& element);

 protected:
  /// Reads the element into the copy's own content; false when the element lacks what the view needs.
  virtual bool ShowContent(engine::GameObject&) { return true; }
  /// Runs once the fade-in has ended.
  virtual void OnShown() {}
};

/// Over a board key.
class TutorialItemKey final : public TutorialItemUI {};
/// Over a hole with a board lock.
class TutorialItemHoleLock final : public TutorialItemUI {};
/// Over a screw at a screw rope's end.
class ItemTutorialZidudRope final : public TutorialItemUI {};
/// Over a moving lock (its figure does not animate).
class ItemTutorialLockMove final : public TutorialItemUI {
 public:
  engine::Ref<engine::SkeletonGraphic> skeleton;
};
/// Over a chocolate node.
class ItemTutorialChocolate final : public TutorialItemUI {};

/// Over an ice screw: its second ice icon.
class TutorialItemIceZidud final : public TutorialItemUI {
 public:
  engine::Ref<engine::UiImage> imgIce;

 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a lock-number screw: the plates still to fall.
class TutorialItemLockNumb final : public TutorialItemUI {
 public:
  engine::Ref<engine::UiText> lblNumb;

 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a free bomb (move and time alike): its count now.
class ItemTutorialBoomMove final : public TutorialItemUI {
 public:
  engine::Ref<engine::UiText> lblNumb;

 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a key screw: its key's two sprites.
class TutorialItemKeyRope final : public TutorialItemUI {
 public:
  engine::Ref<engine::UiImage> imgKey1, imgKey2;

 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a lock screw: its lock.
class TutorialItemZidudLockKey final : public TutorialItemUI {
 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a hole with a lock door: the door open or closed as the hole's is.
class ItemTutorialZidudSwitch final : public TutorialItemUI {
 public:
  engine::Ref<engine::SkeletonGraphic> skeleton;

 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a hole switch: locked or unlocked as the hole is.
class ItemTutorialHoleLock final : public TutorialItemUI {
 public:
  engine::Ref<engine::SkeletonGraphic> skeleton;

 protected:
  bool ShowContent(engine::GameObject& element) override;
};

/// Over a sticky bomb: its kind's picture and its limit, turned with the bomb, the number upright.
class ItemTutorialStickyBomb final : public TutorialItemUI {
 public:
  engine::Ref<engine::UiText> lblNumb;
  /// Pictures by the bomb's kind: 0 time, 1 move.
  std::string sprBomb[2];

 protected:
  bool ShowContent(engine::GameObject& element) override;
  void OnShown() override;
};

}  // namespace game
