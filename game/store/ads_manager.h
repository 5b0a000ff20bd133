#pragma once
// The ad front. So far its marketing-build switch, which the analytics guards
// read, and the banner that the offer gates show and hide.

#include "game/core/game_config.h"
#include "game/core/singleton_component.h"

namespace game {

class AdsManager final : public SingletonComponent<AdsManager> {
 public:
  /// Marketing build (scene setting): card and reward analytics are held back.
  bool isMkt = GameConfig::isMkt;

  void ShowBanner();
  void HideBanner();
};

}  // namespace game
