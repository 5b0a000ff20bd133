#pragma once
// The loading screen's controller: once the save record is loaded it grants
// the first launch its start gold and chooses the next scene.

#include "engine/core/component.h"

namespace game {

class FormLoading final : public engine::Component {
 public:
  /// Listener of the data-loaded notification: the Game scene straight away on the very first launch at level 0, else
  /// Home.
  void OnLoadDataComplete();
};

}  // namespace game
