#pragma once
// The home scene's holder of its settings: the completed-day counts at which
// the daily challenge's progress rewards fall due.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class HomeConfigData final : public engine::Component {
 public:
  /// The last one made.
  static HomeConfigData* Instance() { return _instance.get(); }

  std::vector<std::int32_t> allProgressTarget;

  void Awake() override { _instance = this; }

 private:
  static inline engine::Ref<HomeConfigData> _instance;
};

}  // namespace game
