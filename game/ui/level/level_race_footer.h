#pragma once
// Ziv Arev on the level screen. The board fills the band between the top bar
// and the booster bar, so the race's footer waits folded in a tab in the top
// bar's free corner and drops down over the board only while the player
// holds it open; an "almost there" nudge shows beside the tab when the level
// starts and lets every touch through to the board.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class Context;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AlertHomeEventUI;
class SkyRaceFooterUI;

class LevelRaceFooter final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  /// The footer's holder, shown while open.
  engine::Ref<engine::GameObject> drawer;
  engine::Ref<SkyRaceFooterUI> footer;
  engine::Ref<AlertHomeEventUI> alert;

  void Start() override;
  /// The tab: opens the footer, or folds it away again.
  void ToggleAction();

 private:
  engine::Routine ShowWhenKnown();
};

/// The tab, its footer and its nudge on the level screen's HUD `root`.
LevelRaceFooter& BuildLevelRaceFooter(engine::Context& context, engine::Transform& root);

}  // namespace game
