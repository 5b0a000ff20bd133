#pragma once
// The colour-sort challenge's board: coloured holes, one screw fewer than
// holes, each screw of a colour; a screw is lifted and dropped into a free
// hole until every screw stands in a hole of its colour. The board raises
// its win; the screen above it keeps the countdown and the popups.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/core/singleton_component.h"

namespace engine {
class Random;
}

namespace game {

class ChallengeZidud;

class ChallengeHole final : public engine::Component {
 public:
  /// The hole's colour id.
  std::int32_t holeTypeId = 0;
  engine::Color currentColor = engine::Color::White();
  engine::Ref<engine::SpriteRenderer> holeSpr;
  /// The screw standing in it, if any.
  engine::Ref<ChallengeZidud> zidud;

  /// Stores the id and colour, tints the sprite and names the object "Hole_" + id.
  void SetupChallengeHole(std::int32_t id, engine::Color color);
};

class ChallengeLevel;

class ChallengeZidud final : public engine::Component {
 public:
  /// The head that rises and turns, and the body that sinks, when the screw is lifted.
  engine::Ref<engine::Transform> zidudHead;
  engine::Ref<engine::Transform> zidudBody;
  engine::Ref<ChallengeHole> currentChallengeHole;
  engine::Ref<ChallengeLevel> level;
  bool isOn = false;
  /// Seconds of the lift and the drop.
  float speed = 0.15f;
  std::int32_t zidudId = 0;
  engine::Ref<engine::SpriteRenderer> zidudRend;
  engine::Ref<engine::SpriteRenderer> bodyRend;

  void PullUp();
  void PullDown();
  void MoveToChallengeHole(ChallengeHole& hole);
  /// Counts the screw in or out of the matched ones when its hole is of its colour.
  void CheckMatch(bool lifted);
};

class ChallengeLevel final : public engine::Component {
 public:
  /// Makes a screw under `parent` (the screw template).
  using ScrewTemplate = std::function<ChallengeZidud&(engine::Transform& parent)>;

  std::vector<engine::Ref<ChallengeHole>> allChallengeHoles;
  std::vector<engine::Ref<ChallengeZidud>> allScrews;
  /// Screws on the board, and those standing in a hole of their colour.
  std::int32_t target = 0;
  std::int32_t targetCount = 0;
  /// Board width the camera frames.
  float widthCount = 0;
  std::string challengeName;
  /// Play waits while set (the screen's pause), and while a dropped screw is on its way down.
  bool blockPlay = false;
  bool dropping = false;

  /// Raised once every screw stands in a hole of its colour.
  engine::Event<> OnAllMatched;

  /// Sets the board up: screws on every hole but the last, carrying a shuffle of the colours of holes 1 onward.
  void CheckAllScrews(const ScrewTemplate& screwTemplate, engine::Random& random);
  void UpdateTarget(std::int32_t add);
};

/// The board in play, the screenshot of it, and the end of an attempt, which the screen hears.
class ChallengeLevelManager final : public SingletonComponent<ChallengeLevelManager> {
 public:
  /// The sprite a screenshot is made into.
  static constexpr const char* kScreenShotSprite = "challenge_screenshot";

  engine::Ref<ChallengeLevel> currentLevel;
  /// The part of the frame's height a screenshot keeps, from the bottom, on upright and on wide screens.
  float screenShotCropUpright = 0.86f;
  float screenShotCropWide = 0.9f;
  /// The screenshot sprite's pivot, 0 to 1 of its size.
  engine::Vec2 screenShotPivot{0.5f, 0.5f};
  /// The screenshot button.
  engine::Ref<engine::GameObject> btSS;
  /// Shown over the board by a win, until the scene closes.
  engine::Ref<engine::GameObject> winEffect;
  /// Raised by a win, after the day is marked done; and by the countdown's end.
  engine::Event<> OnWin;
  engine::Event<> OnLose;
  /// Raised once a screenshot's sprite is made; false when the frame could not be read.
  engine::Event<bool> OnScreenShot;

  /// The day chosen on the calendar is marked done (saved by the win's popup flow).
  void Win();
  void Lose();
  /// At the end of this frame, reads it back and makes the kept part into the screenshot sprite.
  void ActiveCreateSS();

 private:
  engine::Routine CreateSS();
};

/// Taps on the board: lift a screw, drop it, or move it into a free hole. What a tap
/// hits is asked of the physics world, screws first, by their layers.
class ChallengeGamePlay final : public engine::Component {
 public:
  engine::Ref<ChallengeLevel> level;
  /// The physics layers of the holes and of the screws.
  std::uint32_t holeLayer = 0;
  std::uint32_t zidudLayer = 0;
  /// The lifted screw, if any.
  engine::Ref<ChallengeZidud> currentZidud;

  void OnWorldTap(engine::Vec2 world);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
