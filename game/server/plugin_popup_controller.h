#pragma once
// The open and close animations every plug-in popup carries: its background
// fades, its body scales in and out or slides from and to an off-screen
// point. While one runs, further opens and closes are dropped.

#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game::XEOServerPlugins::Utils {

enum class PopupAction {
  None = 0,
  OpenScale = 1,
  OpenMoveUp = 2,
  OpenMoveDown = 3,
  OpenMoveLeft = 4,
  OpenMoveRight = 5,
  CloseScale = 6,
  CloseMoveUp = 7,
  CloseMoveDown = 8,
  CloseMoveLeft = 9,
  CloseMoveRight = 10,
};

class PopupController final : public engine::Component {
 public:
  /// Seconds of a fade or a slide; a scale takes 0.05 s out to 1.1, then 0.2 s.
  static constexpr float kDuration = 0.25f;

  /// The dimmed background; may be absent.
  engine::Ref<engine::CanvasGroup> bgAlpha;
  /// The popup's body; may be absent.
  engine::Ref<engine::Transform> content;
  /// Off-screen points the body slides from or to.
  engine::Ref<engine::Transform> marginTop, marginBottom, marginLeft, marginRight;
  /// Destroy the popup's object once a close has finished.
  bool closeDestroy = true;

  /// Shows the popup; `callback` runs once it is fully shown (not at all when dropped).
  void Open(PopupAction action, std::function<void()> callback = {});
  /// Hides the popup; `callback` runs once it is hidden, before a destroy.
  void Close(PopupAction action, std::function<void()> callback = {});
  /// Shortcuts: `Open()` scales in and `Close()` scales out without a callback; the others pass no
  /// animation, the scale or the named slide.
  void Open() { Open(PopupAction::OpenScale); }
  void Close() { Close(PopupAction::CloseScale); }
  void OpenImmediate(std::function<void()> callback) { Open(PopupAction::None, std::move(callback)); }
  void OpenPopup(std::function<void()> callback) { Open(PopupAction::OpenScale, std::move(callback)); }
  void OpenMoveUp(std::function<void()> callback) { Open(PopupAction::OpenMoveUp, std::move(callback)); }
  void OpenMoveDown(std::function<void()> callback) { Open(PopupAction::OpenMoveDown, std::move(callback)); }
  void OpenMoveLeft(std::function<void()> callback) { Open(PopupAction::OpenMoveLeft, std::move(callback)); }
  void OpenMoveRight(std::function<void()> callback) { Open(PopupAction::OpenMoveRight, std::move(callback)); }
  void CloseImmediate(std::function<void()> callback) { Close(PopupAction::None, std::move(callback)); }
  void ClosePopup(std::function<void()> callback) { Close(PopupAction::CloseScale, std::move(callback)); }
  void CloseMoveUp(std::function<void()> callback) { Close(PopupAction::CloseMoveUp, std::move(callback)); }
  void CloseMoveDown(std::function<void()> callback) { Close(PopupAction::CloseMoveDown, std::move(callback)); }
  void CloseMoveLeft(std::function<void()> callback) { Close(PopupAction::CloseMoveLeft, std::move(callback)); }
  void CloseMoveRight(std::function<void()> callback) { Close(PopupAction::CloseMoveRight, std::move(callback)); }
  /// Takes the body's rest position (the first open or close does it).
  void Init();
  void SetMarginPos(engine::Transform* top, engine::Transform* bottom, engine::Transform* left,
                    engine::Transform* right);
  /// The background is active; without one the body; without either the popup itself.
  bool IsActive() const;
  /// An open or close animation is running.
  bool OnAction() const { return _onAction; }

 private:
  void OpenOnComplete(const std::function<void()>& callback);
  void CloseOnComplete(const std::function<void()>& callback);
  void Fade(float from, float to);
  engine::Transform& Body();
  engine::Transform* MarginFor(PopupAction action) const;

  bool _onAction = false;
  bool _init = false;
  engine::Vec3 _initPOs{};
};

}  // namespace game::XEOServerPlugins::Utils
