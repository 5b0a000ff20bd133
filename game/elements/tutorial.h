#pragma once
// The first-level tutorial: a bouncing arrow over a screw that flashes; once
// the player lifts it, the arrow moves over a free hole marked by a ring; when
// the screw is dropped back unplaced, the arrow returns to the screw. After the
// first move it removes itself.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"

namespace game {

class Hole;
class Level;

class Tutorial : public engine::Component {
 public:
  Tutorial() = default;
  /// A copy of the template's settings (the level it points at and its two templates).
  Tutorial(const Tutorial& settings);

  /// The board whose holes it points at.
  engine::Ref<Level> level;
  /// Points at a screw to lift; false while it points at a hole for the lifted screw.
  bool isPullUp = true;
  /// The arrow's prefab (carries `Arrow`).
  std::string arrowTutorial = "TutorialArrow";
  engine::Ref<engine::GameObject> currentArrow;
  /// The ring's prefab.
  std::string strokeHole = "TutorialRing";
  engine::Ref<engine::GameObject> currenStroke;

  /// The first hole, in the level's order, that holds a screw; null when none.
  Hole* FindHoleHasZidud() const;
  /// The first hole, in the level's order, without a screw; null when none.
  Hole* FindHoleHasNotZidud() const;
  /// The arrow over `at`; no ring.
  void tutPullUp(engine::Vec3 at);
  /// The arrow over `at` and the ring on it.
  void tutPullDown(engine::Vec3 at);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PointAtScrew();
  void ReplaceArrow(engine::Vec3 at);
  void RemoveRing();
};

/// Copies the tutorial's settings onto `board` when it is step 1 of the first level and has no tutorial
/// yet; the copy ends with the step.
void ShowFirstLevelTutorial(const Tutorial& settings, Level& board);

class Arrow : public engine::Component {
 public:
  /// The bounce.
  engine::Tween tweenMove;

  void Start() override;
  void OnDisable() override;
};

}  // namespace game
