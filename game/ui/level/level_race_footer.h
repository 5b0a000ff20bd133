#pragma once
// The races on the level screen. The board fills the band between the top bar
// and the booster bar, so each race's footer waits folded in its own tab in
// the top bar's free corner and drops down over the board only while the
// player holds it open; a race's "almost there" nudge shows beside its tab
// when the level starts and lets every touch through to the board.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class AlertHomeEventUI;
class RaceFooterUI;

class LevelRaceFooter final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  /// The footer's holder, shown while open.
  engine::Ref<engine::GameObject> drawer;
  engine::Ref<RaceFooterUI> footer;
  engine::Ref<AlertHomeEventUI> alert;

  void Start() override;
  /// The tab: opens the footer (folding another race's away), or folds it away again.
  void ToggleAction();

 private:
  void Fold();
  engine::Routine ShowWhenKnown();
};

/// Ziv Arev's tab, its footer and its nudge on the level screen's HUD `root`.
LevelRaceFooter& BuildLevelSkyRaceTab(engine::Context& context, engine::Transform& root);
/// Dozur Evezori's tab and its footer, beside Ziv Arev's, on the HUD `root`.
LevelRaceFooter& BuildLevelSpaceMissionTab(engine::Context& context, engine::Transform& root);
/// Both races' tabs on the HUD `root`.
void BuildLevelRaceFooters(engine::Context& context, engine::Transform& root);

}  // namespace game
