#pragma once
// Ziv Arev, the weekly race: every level won is worth a point. So far only
// the points that wins add; the season record, its window and the bots come
// with the race itself, which also decides when it runs.

#include <cstdint>

#include "game/core/singleton_component.h"

namespace game {

class SkyRaceManager final : public SingletonComponent<SkyRaceManager> {
 public:
  /// The race runs and the player is in it.
  bool raceRunning = false;
  /// Points won in levels and not yet banked by the home screen.
  std::int32_t waitingPoint = 0;
  /// Second number of the player's last win, the tie-break between equal points.
  std::int32_t timeUpdatePoint = 0;

  /// A level won: adds pending points and time-stamps the player, while the race runs.
  void AddPoint(std::int32_t point);
};

}  // namespace game
