#pragma once
// Reports going offline to analytics while enabled.

#include "engine/core/component.h"
#include "engine/util/event.h"

namespace game {

class NetworkStatusListener final : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStatusChanged(bool connected);
};

}  // namespace game
