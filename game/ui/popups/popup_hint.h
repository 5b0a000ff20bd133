#pragma once
// The hint popup: a picture of the way through the level, shown while the
// board takes no taps.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupHint final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupGO;
  /// The hint picture.
  engine::Ref<engine::UiImage> hintImg;

  /// Play goes on and the popup hides.
  void Close();

  void OnEnable() override;
};

/// The hint popup laid out from the kit under `parent`, hidden; the level sets its picture.
PopupHint& BuildPopupHint(engine::Context& context, engine::Transform& parent);

}  // namespace game
