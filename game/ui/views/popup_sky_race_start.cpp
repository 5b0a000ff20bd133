/*
 * Presents an invitation that closes itself when its time is up. Enabling it starts one routine
 * that fills the description, counts the time label down and then closes the popup. Joining takes
 * a shorter path: it accepts the invitation, opens the board and closes at once. The close button
 * only closes, and tells the race manager nothing.
 */
#include "game/ui/views/popup_sky_race_start.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/race_home_button_look.h"
#include "game/ui/views/sky_race_popups.h"

namespace game {

void PopupSkyRaceStart::OnEnable() { StartRoutine(Shown()); }

engine::Routine PopupSkyRaceStart::Shown() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  SkyRaceManager* race = SkyRaceManager::instance.get();
  if (!race) co_return;
  if (lblDes.exists())
    lblDes->text = fmt::format(
        "<color=orange>Ziv Arev</color> has started! Beat <color=orange>{0} levels</color> before others to win "
        "amazing rewards!",
        race->SkyRaceAssetData().numbLevel);
  co_await engine::NextFrame{};
  // The manager is asked for the time once. From here the countdown runs on its own number, so a
  // later change to the season does not move it.
  std::int32_t total = HomeButtonSkyRaceUI::CountdownSeconds(
      race->GetRemainTime().TotalSeconds(), race->SkyRaceAssetData().minTimeJoin, race->skyRaceSaveData.eventStatus);
  // Resumes once the label has shown zero. A total of zero or less returns without waiting, and
  // the popup then closes a frame later.
  co_await CountDownLabel(lblTime, total);
  co_await engine::NextFrame{};
  ClosePopup();
}

void PopupSkyRaceStart::StartEvent() {
  // Accepted before the board opens, so that the board finds the season as the acceptance left it.
  // Without a manager the board is still asked to open.
  if (SkyRaceManager* race = SkyRaceManager::instance.get()) race->AcceptInvitation();
  ShowSkyRaceBoard(context());
  ClosePopup();
}

// The common exit for the timeout, Join and the close button. It needs a PopupController on the
// same object and does nothing without one.
void PopupSkyRaceStart::ClosePopup() {
  if (auto* popup = GetComponent<BaseGame::PopupController>()) popup->ClosePopup();
}

namespace {

constexpr engine::Vec2 kPanelSize{320, 340};
constexpr engine::Vec2 kDescriptionSize{280, 100};
constexpr engine::Vec2 kTimeSize{200, 28};
constexpr float kTimeGap = 18;
constexpr engine::Vec2 kJoinSize{200, 56};

}  // namespace

PopupSkyRaceStart& BuildPopupSkyRaceStart(engine::Context& context, engine::GameObject& root) {
  auto& start = root.AddComponent<PopupSkyRaceStart>();
  kit::PopupPanel frame = kit::AddPopupPanel(context, root.transform(), "Frame", "Ziv Arev", kPanelSize);
  // Top down: the invitation, the time left; Join at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, 10, 8}, .size = kit::StackSize::Placed});
  start.lblDes = &kit::AddLabel(context, "Description", content, kit::Sized(kDescriptionSize), "", kit::type::kBody,
                                kit::palette::kInk, false);
  start.lblDes->wrap = true;
  kit::AddSpace(context, content, kTimeGap);
  start.lblTime = &kit::AddLabel(context, "Time", content, kit::Sized(kTimeSize), "", kit::type::kBody,
                                 kit::palette::kInkSoft);
  kit::AddSpring(context, content);
  // The listeners keep a Ref and test it on each click, so a click that comes when the popup is
  // gone is ignored.
  engine::Ref<PopupSkyRaceStart> self = &start;
  kit::ButtonDef join{.name = "Join", .label = "Join", .placement = kit::Sized(kJoinSize)};
  kit::AddButton(context, content, join).button->onClick.AddListener([self] {
    if (self) self->StartEvent();
  });
  frame.closeButton->onClick.AddListener([self] {
    if (self) self->ClosePopup();
  });
  return start;
}

}  // namespace game
