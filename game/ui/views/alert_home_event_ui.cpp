/*
 * Pops up a speech bubble beside a button, turned according to the half of the screen it is on,
 * and takes it away after a while or on a tap. ShowAlertText sets the text, picks the side, starts
 * the growth and restarts the timer; the timer and HideAlert both end by deactivating the object.
 * BuildAlertBubble assembles the bubble hidden, ready for the first ShowAlertText.
 */
#include "game/ui/views/alert_home_event_ui.h"

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_service.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {

void AlertHomeEventUI::ShowAlertText(std::string msg) {
  if (lblAlert.exists()) lblAlert->text = std::move(msg);
  engine::Transform& bubble = transform();
  // Shrunk to nothing before it is activated, so the bubble does not flash at full size and the
  // growth starts from zero.
  bubble.SetLocalScale({0, 0, 0});
  gameObject().SetActive(true);
  const engine::ScreenRect at = engine::RequireRectTransform(gameObject()).screenRect();
  // On a screen 400 wide half is 200: a bubble centred at 120 is turned, one at 300 is not, and
  // one exactly at 200 is turned.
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
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  StopRoutine(autoHide_);
  gameObject().SetActive(false);
}

AlertHomeEventUI& BuildAlertBubble(engine::Context& context, engine::Transform& parent, engine::Vec2 position,
                                   engine::Vec2 size, bool tapToHide) {
  engine::RectTransform& bubble = kit::AddRect(context, "Bubble", parent, {{1, 0.5f}, position, size});
  kit::RoundedBox& back = kit::AddBox(context, "Back", bubble.transform(), kit::Sized(size),
                                      kit::palette::kPanel, kit::palette::kPanelEdge, 12);
  back.raycastTarget = tapToHide;
  auto& alert = bubble.gameObject().AddComponent<AlertHomeEventUI>();
  alert.lblAlert = &kit::AddLabel(context, "Text", bubble.transform(), kit::Sized({size.x - 12, size.y - 10}),
                                  "", kit::type::kCaption, kit::palette::kInk, false);
  alert.lblAlert->wrap = true;
  // The listener can hold a plain reference because the button and the alert are components of the
  // same object.
  if (tapToHide) bubble.gameObject().AddComponent<engine::Button>().onClick.AddListener([&alert] { alert.HideAlert(); });
  bubble.gameObject().SetActive(false);
  return alert;
}

}  // namespace game
