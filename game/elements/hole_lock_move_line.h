#pragma once
// The dashed guide line from an element to the screw it aims at: scrolling
// dashes with a slow pulse of its alpha.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class Hole;
class Zidud;

class HoleLockMoveLine : public engine::Component {
 public:
  /// Created at start when missing.
  engine::Ref<engine::LineRenderer> lineRenderer;
  float dashLength = 0.5f;
  float dashSpeed = 0.1f;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> endPoint;
  bool showLine = false;
  /// Dashed and scrolling.
  bool lineMove = true;
  float fadeDuration = 0.5f;
  float delayBetweenFades = 0.25f;

  /// Shows the line from `start` to the screw.
  void ShowLine(engine::Transform& start, Zidud& end);
  void HideLine() { showLine = false; }

  /// Hides every line of an element.
  static void HideAll(const std::vector<engine::Ref<HoleLockMoveLine>>& lines);
  /// Line i of an element runs from `from` to the screw of target i.
  static void ShowToTargets(const std::vector<engine::Ref<HoleLockMoveLine>>& lines, engine::Transform& from,
                            const std::vector<engine::Ref<Hole>>& targets);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine FadeLoop();
  engine::Routine Fade(float from, float to);
  void SetAlpha(float alpha);
};

}  // namespace game
