/*
 * Builds the holes of a board from a picture. Spawn clears the last board, lays out one sample
 * hole per pixel, then puts a coloured hole on each pixel that is not fully transparent and hands
 * it to the current board. The holes reach the board from the bottom row up, left to right, and
 * CheckAllScrews relies on that order: the last one is the hole left without a screw.
 */
#include "game/progression/challenge_spawn.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/progression/challenge_board.h"

namespace game {
namespace {

engine::Color ColorOf(engine::Rgba8 p) { return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f}; }

}  // namespace

void ChallengeSpawn::Spawn() {
  ClearLevel();
  for (const auto& sample : allChallengeSampleHole)
    if (sample) context().Destroy(sample->gameObject());
  allChallengeSampleHole.clear();
  engine::Transform* samples = sampleHolder.get();
  // The old board is already gone here, so a missing holder or template leaves an empty one.
  if (!samples || !sampleHoleTemplate || !holeTemplate) return;
  widthCount = pixelArt.width();
  heightCount = pixelArt.height();
  for (std::int32_t y = 0; y < heightCount; ++y)
    for (std::int32_t x = 0; x < widthCount; ++x) {
      ChallengeSampleHole& sample = sampleHoleTemplate(*samples);
      sample.transform().SetLocalPosition({x * kStepX, y * kStepY, 0});
      allChallengeSampleHole.push_back(&sample);
    }
  ChallengeLevel* board = currentChallengeLevel.get();
  if (board) {
    board->transform().SetPosition({(widthCount - 1) * kStepX * 0.5f, heightCount * kStepY * 0.5f, 0});
    board->widthCount = static_cast<float>(widthCount) * 1.4f;
  }
  engine::Transform* holes = levelHoler.get();
  if (!holes) return;
  // Pixel k belongs to sample hole k: rows from the bottom, left to right.
  for (std::size_t k = 0; k < allChallengeSampleHole.size(); ++k) {
    const auto x = static_cast<int>(k % widthCount), y = static_cast<int>(k / widthCount);
    // Grid rows count from the bottom and picture rows from the top. In a picture 5 wide and 4
    // high, k = 7 is x 2, y 1, which reads picture row 4 - 1 - 1 = 2.
    const engine::Rgba8 pixel = pixelArt.At(x, heightCount - 1 - y);
    if (pixel.a == 0) continue;
    auto known = std::find(allPixelColor.begin(), allPixelColor.end(), pixel);
    // A colour seen for the first time goes to the end of the palette, so the third distinct
    // colour gets id 2. Clearing the palette in ClearLevel restarts the ids at 0.
    if (known == allPixelColor.end()) known = allPixelColor.insert(allPixelColor.end(), pixel);
    ChallengeSampleHole& sample = *allChallengeSampleHole[k];
    ChallengeHole& hole = holeTemplate(*holes);
    hole.transform().SetPosition(sample.transform().position());
    sample.currentHole = &hole;
    allChallengeHoles.push_back(&hole);
    if (board) board->allChallengeHoles.push_back(&hole);
    hole.SetupChallengeHole(static_cast<std::int32_t>(known - allPixelColor.begin()), ColorOf(pixel));
  }
}

// Leaves the sample holes alone; Spawn removes those itself.
void ChallengeSpawn::ClearLevel() {
  for (const auto& hole : allChallengeHoles)
    if (hole) context().Destroy(hole->gameObject());
  allPixelColor.clear();
  allChallengeHoles.clear();
  if (ChallengeLevel* board = currentChallengeLevel.get()) board->allChallengeHoles.clear();
}

}  // namespace game
