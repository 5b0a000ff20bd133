/*
 * Follows mouse button 0 from press to release and turns it into calls on UI handlers. PollInput
 * runs Press, Hold and Release in that order; Press looks the handlers up once and stores them as
 * refs, and the later steps check them again before each call. A press that meets neither an
 * element nor a blocker waits in worldPress_ until PreUpdate raises it as a world tap.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

// The enabled component nearest `from`, going up, that implements H.
template <class H>
Component* FindHandler(GameObject* from) {
  // A disabled handler does not end the search; it goes on to the parents.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

// Turns a stored handler back into its interface, or null when it has gone or been disabled since
// the press.
template <class H>
H* As(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

void EventSystem::AddBlocker(const InputBlocker& blocker) {
  // Adding the same blocker twice keeps one entry.
  if (std::find(blockers_.begin(), blockers_.end(), &blocker) == blockers_.end()) blockers_.push_back(&blocker);
}

void EventSystem::RemoveBlocker(const InputBlocker& blocker) { std::erase(blockers_, &blocker); }

void EventSystem::PollInput() {
  // Cleared before the Input check, so last frame's press never lingers.
  pressedThisFrame_ = false;
  pressedObject_.reset();
  worldPress_.reset();
  Input* input = context().GetSubsystem<Input>();
  if (!input) return;
  const Vec2 position = input->mousePosition();
  if (input->GetMouseButtonDown(0)) {
    pressedThisFrame_ = true;
    // Drops any earlier gesture whose release was not seen.
    Reset();
    Press(position);
  }
  // Separate tests rather than an else chain, so a press and a release reported in the same frame
  // are both handled.
  if (following_ && input->GetMouseButton(0)) Hold(position);
  if (following_ && input->GetMouseButtonUp(0)) Release(position);
}

void EventSystem::Press(Vec2 position) {
  Input& input = *context().GetSubsystem<Input>();
  Graphic* hit = nullptr;
  if (Ui* ui = context().GetSubsystem<Ui>()) {
    ui->ForceUpdateCanvases();
    hit = ui->Raycast(position, blocked());
  }
  // The focus goes before the outcome is known, so a press on the world, a blocker or a plain
  // element clears it.
  selected_.reset();
  // A blocker swallows every press but those on an overlay above it.
  if (blocked() && !hit) {
    input.TakePointerForUi();
    return;
  }
  if (!hit) {
    worldPress_ = position;
    return;
  }
  input.TakePointerForUi();
  GameObject& target = hit->gameObject();
  if (Component* control = FindHandler<Selectable>(&target)) selected_ = &control->gameObject();
  pressedObject_ = &target;
  data_ = {position, position, {0, 0}, &target};
  pressTarget_ = &target;
  lastPosition_ = position;
  following_ = true;
  clickHandler_ = FindHandler<PointerClickHandler>(&target);
  dragHandler_ = FindHandler<DragHandler>(&target);
  upHandler_ = FindHandler<PointerUpHandler>(&target);
  // Called last, when the state of the press is complete.
  if (auto* down = dynamic_cast<PointerDownHandler*>(FindHandler<PointerDownHandler>(&target))) down->OnPointerDown(Data());
}

void EventSystem::PreUpdate() {
  if (!worldPress_) return;
  const Vec2 screen = *worldPress_;
  // Taken out before the camera check: without a main camera the tap is dropped, not kept for
  // later.
  worldPress_.reset();
  const Camera* camera = Camera::main(context());
  if (!camera) return;
  worldTapped.Invoke({screen, camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy()});
}

void EventSystem::Hold(Vec2 position) {
  data_.position = position;
  if (!dragging_) {
    DragHandler* drag = As<DragHandler>(dragHandler_);
    // With the threshold at 10, a move of 6 across and 8 down measures 10 and starts the drag.
    if (!drag || Vec2::Distance(position, data_.pressPosition) < dragThreshold) return;
    dragging_ = true;
    clickHandler_.reset();  // a drag is not a click
    // OnBeginDrag reports no movement. lastPosition_ is still the press position, so the OnDrag
    // that follows in this same call carries the whole distance moved so far.
    data_.delta = {0, 0};
    drag->OnBeginDrag(Data());
  }
  if (position == lastPosition_) return;
  data_.delta = position - lastPosition_;
  lastPosition_ = position;
  if (DragHandler* drag = As<DragHandler>(dragHandler_)) drag->OnDrag(Data());
}

void EventSystem::Release(Vec2 position) {
  data_.position = position;
  if (dragging_)
    if (DragHandler* drag = As<DragHandler>(dragHandler_)) {
      // Delivers the last stretch of movement, if Hold has not reported it, before the drag ends.
      if (position != lastPosition_) {
        data_.delta = position - lastPosition_;
        drag->OnDrag(Data());
      }
      drag->OnEndDrag(Data());
    }
  if (auto* up = As<PointerUpHandler>(upHandler_)) up->OnPointerUp(Data());
  // A click needs the release over the same handler, and no blocker raised since the press.
  if (auto* click = As<PointerClickHandler>(clickHandler_); click && !dragging_) {
    Ui* ui = context().GetSubsystem<Ui>();
    ui->ForceUpdateCanvases();
    Graphic* hit = ui->Raycast(position, blocked());
    // Compares handlers, not elements: pressing a button's label and releasing over its background
    // still counts as a click.
    if (hit && FindHandler<PointerClickHandler>(&hit->gameObject()) == clickHandler_.get()) click->OnPointerClick(Data());
  }
  Reset();
}

const PointerEventData& EventSystem::Data() {
  // Looked up again on each call, because a handler may have destroyed the element since the last
  // one.
  data_.pressed = pressTarget_.get();
  return data_;
}

void EventSystem::Reset() {
  following_ = false;
  dragging_ = false;
  clickHandler_.reset();
  dragHandler_.reset();
  upHandler_.reset();
  pressTarget_.reset();
}

}  // namespace engine
