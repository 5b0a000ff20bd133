#include "game/ui/views/alert_home_event_ui.h"

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_manager.h"

namespace game {

void AlertHomeEventUI::ShowAlertText(std::string msg) {
  if (lblAlert.exists()) lblAlert->text = std::move(msg);
  engine::Transform& bubble = transform();
  bubble.SetLocalScale({0, 0, 0});
  gameObject().SetActive(true);
  const engine::ScreenRect at = engine::RequireRectTransform(gameObject()).screenRect();
  const float half = static_cast<float>(context().GetSubsystem<engine::Ui>()->screenSize().width) / 2;
  // On the left half the bubble turns to point right; its text turns back to stay upright.
  const bool flipped = at.x + at.width / 2 <= half;
  bubble.SetLocalRotation(flipped ? 180.f : 0.f);
  if (lblAlert.exists()) lblAlert->transform().SetLocalRotation(flipped ? -180.f : 0.f);
  engine::DOScale(bubble, 1, kGrowSeconds);
  StopRoutine(autoHide_);
  autoHide_ = StartRoutine(IEAutoHide());
}

engine::Routine AlertHomeEventUI::IEAutoHide() {
  co_await engine::WaitSeconds{kShownSeconds};
  gameObject().SetActive(false);
}

void AlertHomeEventUI::HideAlert() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SOUND_TYPE::POPUP_CLICK);
  StopRoutine(autoHide_);
  gameObject().SetActive(false);
}

}  // namespace game
