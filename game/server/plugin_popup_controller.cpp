/*
 * Opens and closes a popup by fading its background and scaling or sliding its body. The first
 * open or close records the body's rest position, which later animations start from or return to.
 * An animated call marks the popup busy, starts the tweens and ends in a completion method that
 * clears the mark, sets the exact final state and runs the callback. Calls without animation, or
 * on a popup without a body, go to that completion method directly.
 */
#include "game/server/plugin_popup_controller.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui.h"

namespace game::XEOServerPlugins::Utils {
namespace {

constexpr float kSmall = 0.1f;
constexpr float kOvershoot = 1.1f;
constexpr float kOvershootSeconds = 0.05f;
constexpr float kSettleSeconds = 0.2f;

// These range tests rely on the enum's order: the opening slides are 2 to 5 and the closing slides
// 7 to 10. A new action placed inside a range would be treated as a slide.
bool IsOpenMove(PopupAction action) { return action >= PopupAction::OpenMoveUp && action <= PopupAction::OpenMoveRight; }
bool IsCloseMove(PopupAction action) {
  return action >= PopupAction::CloseMoveUp && action <= PopupAction::CloseMoveRight;
}

}  // namespace

void PopupController::Init() {
  // A popup just made from its template has not been laid out in its parent yet.
  if (auto* ui = context().GetSubsystem<engine::Ui>()) ui->ForceUpdateCanvases();
  // Taken once and reused by later opens and closes. If the popup's rest place changes, Init has
  // to run again, while no animation is running.
  _initPOs = Body().position();
  _onAction = false;
  _init = true;
}

void PopupController::SetMarginPos(engine::Transform* top, engine::Transform* bottom, engine::Transform* left,
                                   engine::Transform* right) {
  marginTop = top;
  marginBottom = bottom;
  marginLeft = left;
  marginRight = right;
}

bool PopupController::IsActive() const {
  if (engine::CanvasGroup* bg = bgAlpha.get()) return bg->gameObject().activeSelf();
  if (engine::Transform* body = content.get()) return body->gameObject().activeSelf();
  return gameObject().activeSelf();
}

// Without a separate body, the popup's own transform supplies the rest position.
engine::Transform& PopupController::Body() {
  engine::Transform* body = content.get();
  return body ? *body : transform();
}

// Opening slides in from the side opposite to its name (up comes from below);
// closing slides out towards it.
engine::Transform* PopupController::MarginFor(PopupAction action) const {
  switch (action) {
    case PopupAction::OpenMoveUp: return marginBottom.get();
    case PopupAction::OpenMoveDown: return marginTop.get();
    case PopupAction::OpenMoveLeft: return marginRight.get();
    case PopupAction::OpenMoveRight: return marginLeft.get();
    case PopupAction::CloseMoveUp: return marginTop.get();
    case PopupAction::CloseMoveDown: return marginBottom.get();
    case PopupAction::CloseMoveLeft: return marginLeft.get();
    case PopupAction::CloseMoveRight: return marginRight.get();
    default: return nullptr;
  }
}

void PopupController::Fade(float from, float to) {
  engine::CanvasGroup* bg = bgAlpha.get();
  if (!bg) return;
  // Set at once, so the background does not show its old alpha before the first tween step.
  bg->alpha = from;
  // The tween holds a reference that is checked at each step, as the group may be destroyed during
  // the fade.
  engine::Ref<engine::CanvasGroup> ref = bg;
  // Popups animate over a paused game too.
  context()
      .tweens()
      .Float(from, to, kDuration, [ref](float value) {
        if (engine::CanvasGroup* group = ref.get()) group->alpha = value;
      })
      .SetUpdate(true)
      .SetTarget(bg->gameObject());
}

void PopupController::Open(PopupAction action, std::function<void()> callback) {
  // Comes before the busy test because Init clears the busy mark. It runs here only on first use,
  // when no animation has started yet.
  if (!_init) Init();
  if (_onAction) return;
  if (action == PopupAction::None) {
    OpenOnComplete(callback);
    return;
  }
  _onAction = true;
  if (engine::CanvasGroup* bg = bgAlpha.get()) {
    bg->gameObject().SetActive(true);
    Fade(0, 1);
  }
  engine::Transform* body = content.get();
  if (!body) {
    // There is no body to carry a sequence, so the action is completed here; otherwise the popup
    // would stay busy and drop later calls.
    OpenOnComplete(callback);
    return;
  }
  body->gameObject().SetActive(true);
  engine::Ref<PopupController> self = this;
  auto done = [self, callback] {
    if (PopupController* popup = self.get()) popup->OpenOnComplete(callback);
  };
  engine::Sequence sequence = context().tweens().CreateSequence();
  engine::Transform* from = IsOpenMove(action) ? MarginFor(action) : nullptr;
  if (IsOpenMove(action)) {
    body->SetLocalScale({1, 1, 1});
    // Without a margin point the slide starts from where the body stands now.
    if (from) body->SetPosition(from->position());
    sequence.Append(engine::DOMove(*body, _initPOs, kDuration));
  } else {
    body->SetPosition(_initPOs);
    body->SetLocalScale({kSmall, kSmall, 1});
    // Growing past full size and settling takes 0.05 + 0.2 = 0.25 seconds, the same as the fade,
    // so both end together.
    sequence.Append(engine::DOScale(*body, kOvershoot, kOvershootSeconds))
        .Append(engine::DOScale(*body, 1.f, kSettleSeconds));
  }
  // Appended last, so completion waits for the movement to end.
  sequence.AppendCallback(std::move(done));
  // Lets the sequence run while the game is paused; if it stood still, the popup would stay busy.
  sequence.SetUpdate(true).SetTarget(*body);
}

void PopupController::OpenOnComplete(const std::function<void()>& callback) {
  // Cleared before the callback runs, so the callback may itself close the popup.
  _onAction = false;
  if (engine::CanvasGroup* bg = bgAlpha.get()) {
    bg->alpha = 1;
    bg->gameObject().SetActive(true);
  }
  if (engine::Transform* body = content.get()) {
    // Repeats the end state of the tweens because an open without animation arrives here with
    // nothing set.
    body->gameObject().SetActive(true);
    body->SetLocalScale({1, 1, 1});
    body->SetPosition(_initPOs);
  }
  if (callback) callback();
}

void PopupController::Close(PopupAction action, std::function<void()> callback) {
  if (!_init) Init();
  if (_onAction) return;
  if (action == PopupAction::None) {
    CloseOnComplete(callback);
    return;
  }
  _onAction = true;
  Fade(1, 0);
  engine::Transform* body = content.get();
  if (!body) {
    CloseOnComplete(callback);
    return;
  }
  // Starts from the full, resting state, whatever scale or position the body had.
  body->SetLocalScale({1, 1, 1});
  body->SetPosition(_initPOs);
  engine::Ref<PopupController> self = this;
  auto done = [self, callback] {
    if (PopupController* popup = self.get()) popup->CloseOnComplete(callback);
  };
  engine::Sequence sequence = context().tweens().CreateSequence();
  if (IsCloseMove(action)) {
    engine::Transform* to = MarginFor(action);
    // Without a margin point the body stays at rest for the same 0.25 seconds, so completion still
    // comes when the fade ends.
    sequence.Append(engine::DOMove(*body, to ? to->position() : _initPOs, kDuration));
  } else {
    sequence.Append(engine::DOScale(*body, kOvershoot, kOvershootSeconds))
        .Append(engine::DOScale(*body, kSmall, kSettleSeconds));
  }
  sequence.AppendCallback(std::move(done));
  sequence.SetUpdate(true).SetTarget(*body);
}

void PopupController::CloseOnComplete(const std::function<void()>& callback) {
  _onAction = false;
  if (engine::CanvasGroup* bg = bgAlpha.get()) {
    bg->alpha = 0;
    bg->gameObject().SetActive(false);
  }
  if (engine::Transform* body = content.get()) {
    body->gameObject().SetActive(false);
    // Leaves a popup that is kept alive small and at its rest place while hidden.
    body->SetLocalScale({kSmall, kSmall, 1});
    body->SetPosition(_initPOs);
  }
  if (callback) callback();
  // Destruction comes after the callback, so the callback can still use the popup. The flag is
  // read at this point, so a callback can also change it.
  if (closeDestroy) context().Destroy(gameObject());
}

}  // namespace game::XEOServerPlugins::Utils
