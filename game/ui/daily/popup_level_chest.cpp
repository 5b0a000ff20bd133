/*
 * Plays one step of the ticket chest each time the popup is enabled. SetupTicketTarget takes the
 * step from the save, resets the pictures and runs a tween over the bar; when that ends,
 * CheckChestRewards shows either the opened box or the continue button. isTicket carries the
 * step's outcome from the start of the tween to its end.
 */
#include "game/ui/daily/popup_level_chest.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/ticket_chest.h"
#include "game/ui/daily/set_shown.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using daily::Set;

constexpr float kFillSeconds = 0.5f;
constexpr engine::Vec2 kPanelSize{320, 380};
constexpr engine::Vec2 kBoxSize{110, 110};
constexpr engine::Vec2 kBarSize{240, 26};

std::string Progress(std::int32_t done, std::int32_t target) { return std::to_string(done) + "/" + std::to_string(target); }

}  // namespace

void PopupLevelChest::OnEnable() { SetupTicketTarget(); }

void PopupLevelChest::SetupTicketTarget() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // The same popup object is shown again and again, so what the last showing left on is put back
  // first. The continue button stays hidden while the bar is moving.
  Set(continueBtn, false);
  Set(boxTicket, true);
  Set(openBoxTicket, false);
  // Enabling the popup is what spends the step, so switching it off and on again takes another
  // one.
  const TicketChestStep step = TakeTicketChestStep(*data);
  isTicket = step.opens;
  if (ticketText) ticketText->text = Progress(step.shown, step.target);
  // A float, since shown / target on integers would give 0 for 2 / 5. With shown 2 and target 5
  // the bar runs from 0.4 to 0.6, and the label changes from 2/5 to 3/5 at the end. The target
  // must be above 0.
  const auto target = static_cast<float>(step.target);
  // The setter holds its own Ref and tests it on each call, because the image may be gone while
  // the tween still runs.
  engine::Ref<engine::UiImage> fill = ticketFill;
  context()
      .tweens()
      .Float(step.shown / target, (step.shown + 1) / target, kFillSeconds, [fill](float t) { if (fill) fill->fillAmount = t; })
      .OnComplete(*this, [this, step] {
        if (ticketText) ticketText->text = Progress(step.shown + 1, step.target);
        CheckChestRewards();
      })
      .SetTarget(*this);
}

void PopupLevelChest::CheckChestRewards() {
  if (!isTicket) {
    Set(continueBtn, true);
    return;
  }
  Set(boxTicket, false);
  Set(openBoxTicket, true);
}

void PopupLevelChest::Continue() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
}

PopupLevelChest& BuildPopupLevelChest(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupLevelChest", "Ticket chest", kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  // Off, so that the popup is left through Continue and its change to the Home scene.
  frame.closeButton->gameObject().SetActive(false);
  // Inactive before its logic comes: each showing takes one step, building it none.
  frame.root->gameObject().SetActive(false);
  auto& popup = frame.root->gameObject().AddComponent<PopupLevelChest>();
  const kit::Column column = kit::AsColumn(*frame.content, {.spacing = 12, .padding = {0, 0, 12, 12}, .size = kit::StackSize::Placed});
  // One slot holds both pictures, so swapping closed for open does not move the bar below.
  engine::RectTransform& boxes = kit::AddRect(context, "Box", column, kit::Sized(kBoxSize));
  popup.boxTicket = &kit::AddImage(context, "Closed", boxes.transform(), kit::Sized(kBoxSize), kit::IconSprite(kit::IconKind::Chest)).gameObject();
  popup.openBoxTicket = &kit::AddImage(context, "Open", boxes.transform(), kit::Sized(kBoxSize), kit::IconSprite(kit::IconKind::Ticket)).gameObject();
  engine::RectTransform& bar = kit::AddBox(context, "Bar", column, kit::Sized(kBarSize), kit::palette::kInset, kit::palette::kPanelEdge, 10).rectTransform();
  engine::UiImage& fill = kit::AddStretched(context, "Fill", bar.transform()).gameObject().AddComponent<engine::UiImage>();
  fill.color = kit::palette::kGold;
  // The tween writes fillAmount, which needs the filled image type to show as a growing bar.
  fill.type = engine::ImageType::kFilled;
  popup.ticketFill = &fill;
  popup.ticketText = &kit::AddLabel(context, "Count", bar.transform(), kit::Sized(kBarSize - engine::Vec2{8, 4}), "", kit::type::kBody);
  kit::AddSpring(context, column);
  engine::Ref<PopupLevelChest> owner = &popup;
  kit::KitButton go = kit::AddButton(context, column, {"Continue", "Continue", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized({200, 60})});
  go.button->onClick.AddListener([owner] { if (owner) owner->Continue(); });
  popup.continueBtn = &go.button->gameObject();
  return popup;
}

}  // namespace game
