#pragma once
// While enabled on an active object, swallows every press on the screen:
// no UI element, button or world tap under it (or anywhere) sees it.

#include "engine/core/component.h"

namespace engine {

class InputBlocker : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
