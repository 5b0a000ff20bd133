#pragma once
// Routes the pointer to the UI: a press goes to the topmost element under it
// that takes touches (by canvas sort order, then sibling order), and the
// handlers above that element hear the press, the release, the click and any
// drag. A press the UI takes is marked on Input (pointerTakenByUi); a press on
// no element reaches the world as one `worldTapped` event, raised after the
// fixed steps of its frame and before Update, so the world it is tested
// against is the one that frame's Update sees. While any input blocker is up,
// every press is swallowed, but on canvases above the blockers. Add it after
// Input and Ui.

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/fwd.h"
#include "engine/ui/pointer_events.h"
#include "engine/util/event.h"

namespace engine {

class EventSystem final : public Subsystem {
 public:
  explicit EventSystem(Context& context) : Subsystem(context) {}

  /// Pixels a press must move before it becomes a drag.
  float dragThreshold = 10;

  /// A press happened this frame, wherever it landed (on UI, a blocker or the world).
  bool pressedThisFrame() const { return pressedThisFrame_; }
  /// The element this frame's press landed on; null for the world or a blocker.
  GameObject* pressedObject() const { return pressedObject_.get(); }
  /// An input blocker is up.
  bool blocked() const { return !blockers_.empty(); }
  /// The control that has the focus: the nearest control above the element the last press landed on;
  /// null after a press on anything else. Typed text goes to it.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  /// Gives the focus to `object` (null: to nothing).
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  /// Raised once for each press that reaches the world; none without a main camera.
  Event<const WorldTap&> worldTapped;

  /// Blockers join while enabled.
  void AddBlocker(const InputBlocker& blocker);
  void RemoveBlocker(const InputBlocker& blocker);

  /// Frame loop: routes this frame's press, moves and release.
  void PollInput() override;
  /// Frame loop: raises this frame's world tap.
  void PreUpdate() override;

 private:
  void Press(Vec2 position);
  void Hold(Vec2 position);
  void Release(Vec2 position);
  void Reset();
  // The event data as handlers see it now (the pressed element null once destroyed).
  const PointerEventData& Data();

  std::vector<const InputBlocker*> blockers_;
  std::optional<Vec2> worldPress_;  // this frame's press that no element took, in screen pixels
  bool pressedThisFrame_ = false;
  Ref<GameObject> pressedObject_;
  Ref<GameObject> selected_;
  // The press being followed: its element and the handlers found above it.
  bool following_ = false;
  bool dragging_ = false;
  PointerEventData data_;
  Ref<GameObject> pressTarget_;
  Vec2 lastPosition_;
  Ref<Component> clickHandler_;
  Ref<Component> dragHandler_;
  Ref<Component> upHandler_;
};

}  // namespace engine
