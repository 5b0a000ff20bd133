/*
 * Writes the unfinished stage's points into the warning's label whenever the panel is enabled; 12
 * points read as "-12".
 */
#include "game/ui/views/balloon_rise_alert_quit.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/events/balloon_rise_manager.h"

namespace game {

void BalloonRiseAlertQuit::OnEnable() {
  const BalloonRiseManager* ladder = BalloonRiseManager::instance.get();
  engine::UiText* label = lblNumb.get();
  // With no ladder, no save record or no label, the text stays as it was.
  if (!ladder || !ladder->balloonRiseSaveModel || !label) return;
  label->text = fmt::format("-{0}", ladder->balloonRiseSaveModel->rankPoint);
}

void AttachBalloonRiseAlertQuit(engine::GameObject& panel, engine::UiText& count) {
  panel.AddComponent<BalloonRiseAlertQuit>().lblNumb = &count;
}

}  // namespace game
