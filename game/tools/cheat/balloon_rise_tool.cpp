/*
 * Builds the ladder's cheat panel and carries out its buttons. Each action asks for the loaded
 * ladder manager and does nothing without one. Adding points keeps the panel open and refreshes
 * its labels, while the two resets and the closing action hide the panel together with the ladder
 * screen and redraw the home button.
 */
#include "game/tools/cheat/balloon_rise_tool.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/events/balloon_rise_manager.h"
#include "game/tools/cheat/cheat_panel.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/views/home_button_balloon_rise.h"

namespace game {
namespace {

constexpr std::int32_t kPointSteps[] = {1, 5, 20};

void UpdateHomeButton() {
  if (HomeButtonBalloonRise* button = HomeButtonBalloonRise::instance.get()) button->UpdateProgress();
}

}  // namespace

void BalloonRiseTool::OnEnable() { ShowPoints(); }

void BalloonRiseTool::ShowPoints() {
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  const BalloonRiseSaveModel& record = ladder->Record();
  if (lblCurPoint) lblCurPoint->text = "Point: " + std::to_string(record.curPoint);
  if (lblWaitingPoint) lblWaitingPoint->text = "Waiting Point: " + std::to_string(record.tempPoint);
}

void BalloonRiseTool::HideWithLadder() {
  // Both are switched off because the panel has its own active flag: hiding the screen alone would
  // bring the panel back with it.
  if (popupEvent) popupEvent->SetActive(false);
  gameObject().SetActive(false);
}

void BalloonRiseTool::AddPoint(std::int32_t point) {
  if (BalloonRiseManager* ladder = BalloonRiseManager::Loaded()) ladder->SetWinPoint(point);
  ShowPoints();
}

void BalloonRiseTool::ResetPrize() {
  Reset([](BalloonRiseManager& ladder) {
    // Only the claimed prizes are cleared and saved; this leaves the current and waiting points as
    // they are.
    ladder.Record().claimIDs.clear();
    ladder.SaveData();
  });
}

void BalloonRiseTool::ResetEvent() {
  Reset([](BalloonRiseManager& ladder) { ladder.StartEvent(); });
}

void BalloonRiseTool::Reset(const std::function<void(BalloonRiseManager&)>& change) {
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  // The change comes first so that the recount and the redraw after it work from the changed
  // record.
  change(*ladder);
  ladder->GetNumbNotifi();
  UpdateHomeButton();
  HideWithLadder();
}

void BalloonRiseTool::CloseAction() {
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  // With no waiting points the panel and the screen stay open.
  if (!ladder || ladder->Record().tempPoint <= 0) return;
  HideWithLadder();
  UpdateHomeButton();
  // The home button takes over the waiting points last, once the screen is hidden and the button
  // redrawn; without a button this step is skipped.
  if (HomeButtonBalloonRise* button = HomeButtonBalloonRise::instance.get()) button->AddPoint();
}

BalloonRiseTool& PlaceBalloonRiseTool(engine::Context& context, engine::Transform& root) {
  cheat::Panel frame = cheat::AddPanel(context, root, "BalloonRiseTool", "Jetpack tool", {300, 420});
  auto& tool = frame.root->AddComponent<BalloonRiseTool>();
  tool.popupEvent = &root.gameObject();
  tool.lblCurPoint = &kit::AddLabel(context, "CurPoint", frame.content, kit::Sized({240, 28}), "", kit::type::kBody);
  tool.lblWaitingPoint = &kit::AddLabel(context, "WaitingPoint", frame.content, kit::Sized({240, 28}), "", kit::type::kBody);
  // The steps give buttons "+1 points", "+5 points" and "+20 points". The step is captured by
  // value because the loop variable is gone by the time of a press; the tool is captured as the
  // component itself, which must outlive the buttons.
  for (std::int32_t step : kPointSteps)
    cheat::AddAction(context, frame.content, "Add" + std::to_string(step), "+" + std::to_string(step) + " points",
                     [&tool, step] { tool.AddPoint(step); });
  cheat::AddAction(context, frame.content, "ResetPrize", "Reset prizes", [&tool] { tool.ResetPrize(); });
  cheat::AddAction(context, frame.content, "ResetEvent", "Restart season", [&tool] { tool.ResetEvent(); });
  cheat::AddAction(context, frame.content, "Close", "Bank on Home", [&tool] { tool.CloseAction(); }, true);
  cheat::AddOpener(context, root, "btnCheat", "Cheat", {{0, 1}, {52, -96}, {84, 36}}, *frame.root);
  return tool;
}

}  // namespace game
