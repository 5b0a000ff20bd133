#pragma once
// The ad front. For now only its marketing-build switch, which the analytics
// guards read.

#include "game/core/game_config.h"
#include "game/core/singleton_component.h"

namespace game {

class AdsManager final : public SingletonComponent<AdsManager> {
 public:
  /// Marketing build (scene setting): card and reward analytics are held back.
  bool isMkt = GameConfig::isMkt;
};

}  // namespace game
