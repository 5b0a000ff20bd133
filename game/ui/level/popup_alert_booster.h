#pragma once
// The level screen's booster alert: a panel whose line is one of the game's
// booster terms.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class LocalizeStringFormatter;

class PopupAlertBooster final : public engine::Component {
 public:
  /// The one made last.
  static inline engine::Ref<PopupAlertBooster> instance;
  /// The alert's line.
  engine::Ref<LocalizeStringFormatter> txt_alert;

  /// The line becomes the term's text, its parameter left empty.
  void ShowAlertText(const std::string& term);
};

/// Builds the alert, hidden, under `parent`, and makes it the instance.
PopupAlertBooster& BuildPopupAlertBooster(engine::Context& context, engine::Transform& parent);

}  // namespace game
