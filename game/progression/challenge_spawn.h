#pragma once
// Turns a pixel-art picture into a colour-sort board: a grid of sample holes,
// one per pixel, and a hole of the pixel's colour on every opaque one. Holes
// of one colour share an id: the colour's place in the picture's palette.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/render/image.h"
#include "game/core/singleton_component.h"

namespace game {

class ChallengeHole;
class ChallengeLevel;

/// One cell of the picture's grid; the hole made on it, if its pixel is opaque.
class ChallengeSampleHole final : public engine::Component {
 public:
  engine::Ref<ChallengeHole> currentHole;
};

class ChallengeSpawn final : public SingletonComponent<ChallengeSpawn> {
 public:
  /// Makes a hole, or a sample hole, under `parent`.
  using HoleTemplate = std::function<ChallengeHole&(engine::Transform& parent)>;
  using SampleHoleTemplate = std::function<ChallengeSampleHole&(engine::Transform& parent)>;

  /// Grid steps between neighbouring cells, in world units.
  static constexpr float kStepX = 1.36f;
  static constexpr float kStepY = 1.39f;

  engine::Image pixelArt;
  std::int32_t widthCount = 0;
  std::int32_t heightCount = 0;
  engine::Ref<engine::Transform> sampleHolder;
  engine::Ref<engine::Transform> levelHoler;
  HoleTemplate holeTemplate;
  SampleHoleTemplate sampleHoleTemplate;
  std::vector<engine::Ref<ChallengeHole>> allChallengeHoles;
  std::vector<engine::Ref<ChallengeSampleHole>> allChallengeSampleHole;
  /// The palette: the picture's colours in first-seen order.
  std::vector<engine::Rgba8> allPixelColor;
  engine::Ref<ChallengeLevel> currentChallengeLevel;

  /// Clears the last board, then lays out the grid and the holes of `pixelArt`.
  void Spawn();
  /// Destroys the holes made and empties the palette and both hole lists.
  void ClearLevel();
};

}  // namespace game
