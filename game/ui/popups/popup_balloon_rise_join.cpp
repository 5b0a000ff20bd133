/*
 * Builds the two popups in code and carries the player through joining by way of the save's
 * eventStatus. AddBalloonRiseTemplates registers the builders under their prefab names, which has
 * to happen before the Show functions can make an instance. StartAction marks the save Joinning
 * and hands over to the home button; ClosePopup on the info popup tests that mark and, if it finds
 * it, starts the event and asks the home button for the ladder. The popups hold no pointer to one
 * another: the saved status is what links them.
 */
#include "game/ui/popups/popup_balloon_rise_join.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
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
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/views/sky_race_popups.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 400};
constexpr engine::Vec2 kButtonSize{200, 52};
// The same name is used for the template's root, the prefab registration and the controller's
// template entry, so the three stay in step through these constants.
constexpr char kStartPrefab[] = "PopupSystemBalloonRiseStart";
constexpr char kInfoPrefab[] = "PopupSystemBalloonRiseInfo";

// The lookup is on the component's own game object, so the caller must sit on the object that
// carries the PopupController; without one the call does nothing.
void CloseOwnPopup(engine::Component& content) {
  if (auto* driver = content.gameObject().GetComponent<BaseGame::PopupController>()) driver->ClosePopup();
}

// A popup of the join flow on its template root: its text, an optional clock, and its one button.
kit::Column JoinPopup(engine::Context& context, engine::GameObject& root, const char* body, kit::PopupPanel& frame) {
  // The panel goes back through `frame` because the builder still has to wire its close button,
  // while the returned column takes the rows that follow the shared icon and text.
  frame = kit::AddPopupPanel(context, root.transform(), "Panel", kit::Term(context, "balloon_rise_title"), kPanelSize);
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 12, .padding = {10, 10, 14, 14},
                                                         .along = kit::Align::Start, .size = kit::StackSize::Placed});
  kit::AddImage(context, "Icon", content, kit::Sized({84, 84}), kit::IconSprite(kit::IconKind::Chest));
  kit::AddLabel(context, "Text", content, kit::Sized({290, 110}), kit::Term(context, body), kit::type::kBody);
  return content;
}

engine::GameObject& BuildStartTemplate(engine::Context& context) {
  engine::GameObject& root = BuildSkyRacePopupRoot(context, kStartPrefab);
  root.AddComponent<PopupSystemBalloonRiseStart>();
  kit::PopupPanel frame;
  kit::Column content = JoinPopup(context, root, "balloon_rise_start_body", frame);
  auto& popup = root.AddComponent<PopupBalloonRiseStart>();
  // The label starts empty; Update writes its text.
  popup.lblTime = &kit::AddLabel(context, "Time", content, kit::Sized({200, 28}), "", kit::type::kHeading);
  kit::KitButton start = kit::AddButton(context, content, {"Start", kit::Term(context, "lava_start"),
                                        kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  // The listeners capture a Ref and test it at the click, so a click on a popup that is gone does
  // nothing.
  engine::Ref<PopupBalloonRiseStart> self = &popup;
  start.button->onClick.AddListener([self] { if (self) self->StartAction(); });
  frame.closeButton->onClick.AddListener([self] { if (self) self->CloseAction(); });
  return root;
}

engine::GameObject& BuildInfoTemplate(engine::Context& context) {
  engine::GameObject& root = BuildSkyRacePopupRoot(context, kInfoPrefab);
  auto& popup = root.AddComponent<PopupSystemBalloonRiseInfo>();
  kit::PopupPanel frame;
  kit::Column content = JoinPopup(context, root, "balloon_rise_info_body", frame);
  kit::KitButton ok = kit::AddButton(context, content, {"Ok", kit::Term(context, "ok"), kit::ButtonStyle::Primary,
                                     kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  engine::Ref<PopupSystemBalloonRiseInfo> self = &popup;
  ok.button->onClick.AddListener([self] { if (self) self->ClosePopup(); });
  frame.closeButton->onClick.AddListener([self] { if (self) self->ClosePopup(); });
  return root;
}

// `S` is the shell type and selects the template to make. The result tells whether an instance was
// made, not whether a PopupController was found to show it.
template <class S>
bool ShowJoinPopup(engine::Context& context) {
  S* shell = XEOPlugins::HomePopupController::CreateNewInstance<S>(context);
  if (!shell) return false;
  if (auto* popup = shell->template GetComponent<BaseGame::PopupController>()) popup->ShowPopup();
  return true;
}

}  // namespace

void PopupBalloonRiseStart::Update() {
  // Unscaled time keeps the clock running when the game's time scale is zero. The counter starts
  // at 1, so the first Update can write the text at once instead of leaving it blank for a second.
  updateTime_ += context().time.unscaledDeltaTime;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  // The counter is not reset on this exit, so if the ladder or label is absent the text is written
  // on the first frame that has both. With frames of 0.4 s, a write comes at 1.2 s and the extra
  // 0.2 s is dropped.
  if (updateTime_ < 1 || !ladder || !lblTime) return;
  updateTime_ = 0;
  lblTime->text = ladder->balloonRiseSaveModel->eventStatus == EventStatus::Finished
                      ? kit::Term(context(), "open")
                      : GameHelper::StringTime(ladder->remainTime);
}

void PopupBalloonRiseStart::StartAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  CloseOwnPopup(*this);
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  // The status is set and saved before the home button acts, so EventAction already sees Joinning.
  // With no home button the join is still recorded.
  ladder->balloonRiseSaveModel->eventStatus = EventStatus::Joinning;
  ladder->SaveData();
  if (HomeButtonBalloonRise* home = HomeButtonBalloonRise::instance.get()) home->EventAction();
}

void PopupBalloonRiseStart::CloseAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  CloseOwnPopup(*this);
}

// Both the OK button and the panel's close button end here. Under a status other than Joinning the
// popup just closes, so reading the info again does not restart the event. StartEvent comes before
// ShowLadder so that the ladder opens on a started season.
void PopupSystemBalloonRiseInfo::ClosePopup() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  CloseOwnPopup(*this);
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || ladder->balloonRiseSaveModel->eventStatus != EventStatus::Joinning) return;
  ladder->StartEvent();
  if (HomeButtonBalloonRise* home = HomeButtonBalloonRise::instance.get()) home->ShowLadder();
}

void AddBalloonRiseTemplates(XEOPlugins::HomePopupController& home) {
  home.context().prefabs().Register(kStartPrefab, BuildStartTemplate);
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemBalloonRiseStart>(kStartPrefab));
  home.context().prefabs().Register(kInfoPrefab, BuildInfoTemplate);
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemBalloonRiseInfo>(kInfoPrefab));
}

bool ShowBalloonRiseStart(engine::Context& context) { return ShowJoinPopup<PopupSystemBalloonRiseStart>(context); }

bool ShowBalloonRiseInfo(engine::Context& context) { return ShowJoinPopup<PopupSystemBalloonRiseInfo>(context); }

}  // namespace game
