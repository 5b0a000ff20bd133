#include "game/ui/popups/popup_balloon_rise_join.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_service.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/views/home_button_balloon_rise.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 400};
constexpr engine::Vec2 kButtonSize{200, 52};

// A popup of the join flow: its text, an optional clock, and its one button.
kit::Column JoinPopup(engine::Context& context, engine::Transform& parent, const char* name, const char* body,
                      kit::PopupPanel& frame) {
  frame = kit::AddPopupPanel(context, parent, name, kit::Term(context, "balloon_rise_title"), kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 12, .padding = {10, 10, 14, 14},
                                                         .along = kit::Align::Start, .size = kit::StackSize::Placed});
  kit::AddImage(context, "Icon", content, kit::Sized({84, 84}), kit::IconSprite(kit::IconKind::Chest));
  kit::AddLabel(context, "Text", content, kit::Sized({290, 110}), kit::Term(context, body), kit::type::kBody);
  frame.root->gameObject().SetActive(false);
  return content;
}

}  // namespace

void PopupBalloonRiseStart::Update() {
  updateTime_ += context().time.unscaledDeltaTime;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (updateTime_ < 1 || !ladder || !lblTime) return;
  updateTime_ = 0;
  lblTime->text = ladder->balloonRiseSaveModel->eventStatus == EventStatus::Finished
                      ? kit::Term(context(), "open")
                      : GameHelper::StringTime(ladder->remainTime);
}

void PopupBalloonRiseStart::StartAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  gameObject().SetActive(false);
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  ladder->balloonRiseSaveModel->eventStatus = EventStatus::Joinning;
  ladder->SaveData();
  if (HomeButtonBalloonRise* home = button.get()) home->EventAction();
}

void PopupSystemBalloonRiseInfo::ClosePopup() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  gameObject().SetActive(false);
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || ladder->balloonRiseSaveModel->eventStatus != EventStatus::Joinning) return;
  ladder->StartEvent();
  if (HomeButtonBalloonRise* home = button.get()) home->ShowLadder();
}

PopupBalloonRiseStart& BuildPopupBalloonRiseStart(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame;
  kit::Column content = JoinPopup(context, parent, "PopupBalloonRiseStart", "balloon_rise_start_body", frame);
  auto& popup = frame.root->gameObject().AddComponent<PopupBalloonRiseStart>();
  popup.lblTime = &kit::AddLabel(context, "Time", content, kit::Sized({200, 28}), "", kit::type::kHeading);
  kit::KitButton start = kit::AddButton(context, content, {"Start", kit::Term(context, "lava_start"),
                                        kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  start.button->onClick.AddListener([&popup] { popup.StartAction(); });
  frame.closeButton->onClick.AddListener([&popup] { popup.gameObject().SetActive(false); });
  return popup;
}

PopupSystemBalloonRiseInfo& BuildPopupBalloonRiseInfo(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame;
  kit::Column content = JoinPopup(context, parent, "PopupBalloonRiseInfo", "balloon_rise_info_body", frame);
  auto& popup = frame.root->gameObject().AddComponent<PopupSystemBalloonRiseInfo>();
  kit::KitButton ok = kit::AddButton(context, content, {"Ok", kit::Term(context, "ok"), kit::ButtonStyle::Primary,
                                     kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  ok.button->onClick.AddListener([&popup] { popup.ClosePopup(); });
  frame.closeButton->onClick.AddListener([&popup] { popup.ClosePopup(); });
  return popup;
}

}  // namespace game
