#pragma once
// Banners at the top of the screen for the timed events: each message gets
// its own banner, which shows, hides itself 2.5 s later and is gone 2 s after.
// They know nothing of the events, only the text they are given.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

/// One banner.
class AlertTopUI final : public engine::Component {
 public:
  static constexpr float kShownSeconds = 2.5f;
  static constexpr float kHideSeconds = 2;

  /// The show and hide states ("AlertTopShow", "AlertTopHide"); optional.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UiText> lblMsg;

  void ShowAlertText(std::string msg);
  void HideAlert();

 private:
  engine::Routine IEAutoHide();
};

/// Spawns one banner per message.
class PopupAlertTopUI final : public SingletonComponent<PopupAlertTopUI> {
 public:
  /// Builds a banner under the given parent; the kit's banner unless the scene sets another.
  std::function<AlertTopUI&(engine::Context&, engine::Transform& parent)> alertUI;

  void ShowAlertText(const std::string& msg);
};

/// The kit's banner: a dark pill across the top with a line of rich text.
AlertTopUI& BuildAlertTopBanner(engine::Context& context, engine::Transform& parent);

}  // namespace game
