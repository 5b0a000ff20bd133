#pragma once
// Looping and entry animations placed on buttons and popups: a button that
// breathes, a badge that pulses while shown, a popup that pops in.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_manager.h"

namespace game {

/// From its start, `tf` scales to `scale` and back over 0.5 s each way, without end.
class BtnEffect final : public engine::Component {
 public:
  engine::Ref<engine::Transform> tf;
  float scale = 1.1f;

  void Start() override;
};

/// While shown, `shakeTf` scales to 1.2 and back over 0.5 s each way.
class ShakeEffect final : public engine::Component {
 public:
  engine::Ref<engine::Transform> shakeTf;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Ended when hidden, so a second showing never runs two loops on one transform.
  engine::Tween pulse_;
};

/// When shown, `popupTf` starts at 0.7 of its scale and grows to `scaleTarget` over 0.3 s.
class PopupEffect final : public engine::Component {
 public:
  engine::Ref<engine::Transform> popupTf;
  float scaleTarget = 1;

  void OnEnable() override;
};

}  // namespace game
