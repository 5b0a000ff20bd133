#pragma once
// Turns the saved level into a level asset (level-id pool, remote swap,
// fallback pool), has the builder build it and holds the built root.

#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"

namespace engine {
class GameObject;
}

namespace game {

class Level;

class LevelManager final : public SingletonComponent<LevelManager> {
 public:
  /// The built root, or none.
  engine::Ref<Level> currentLevel;
  /// The 0-based asset index being built.
  std::int32_t indexLevel = 0;
  /// Plates of the built step not fallen yet.
  std::int32_t objectLeft = 0;
  /// Screw lifts and drives of the step.
  std::int32_t timeHit = 0;
  bool winLevel = false;
  /// Fallback pool: first index and bound (settings).
  std::int32_t LevelStartPool = 100;
  std::int32_t MaxLevelCout = 597;
  /// The fallback pool is in use for this build.
  bool levelLoop = false;
  /// The level screen's no-internet popup, when the scene has one (setting).
  engine::Ref<engine::GameObject> popupNoInternet;

  /// The asset index of a saved level and step: pool first, then the swap row.
  static std::int32_t AssetIndex(std::int32_t level, std::int32_t step);
  /// The fallback index for a failed asset index.
  static std::int32_t FallbackIndex(std::int32_t failed, std::int32_t start, std::int32_t max);

  /// Builds the level the save record says is due.
  void LoadLevel();
  /// The no-internet popup's retry.
  void RetryLoadLevel() { LoadLevel(); }
  /// Builds a given asset index.
  void LoadlevelPool(std::int32_t index);
  /// A step was cleared: step 1 hands over to step 2, step 2 advances the level and saves it.
  void Victory();
  /// Shows or hides the no-internet popup; showing it also taps the haptics.
  void OpenPopupNoInternet(bool show);

 private:
  void RemoveBuilt();
  void TakeBuilt(Level& level);
};

}  // namespace game
