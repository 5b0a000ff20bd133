#pragma once
// The ad front. So far the banner: it shows unless the player bought the
// removal of ads, a VIP pass runs or the limited offer's ad removal runs;
// the mediation stand-in loads it first when none is ready.

#include "engine/core/ref.h"
#include "game/core/game_config.h"
#include "game/core/singleton_component.h"

namespace game {

class AdsManager final : public SingletonComponent<AdsManager> {
 public:
  /// Marketing mode of the ad front: no ads.
  bool isMkt = GameConfig::isMkt;

  /// Shows the banner unless the player's purchases or passes forbid it.
  void ShowBanner();

 private:
  void ShowBannerWhenLoaded();

  bool waitingForBanner_ = false;
};

}  // namespace game
