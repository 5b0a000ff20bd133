/*
 * Runs the end of a race for the player: enabling the popup starts a routine that writes the rank
 * and may play the lose sound, and leaving it decides whether a new season begins. OK and the
 * panel's close button share CloseAction, so both ways out apply the same rule. The season lives
 * in SkyRaceManager; the board and the home button are reached through their singletons and told
 * whether the new season can still be joined.
 */
#include "game/ui/views/popup_sky_race_lose.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_service.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"

namespace game {

void PopupSkyRaceLose::OnEnable() { StartRoutine(Shown()); }

engine::Routine PopupSkyRaceLose::Shown() {
  // The builder assigns lblDes after AddComponent returns, so waiting a frame finds it set even if
  // enabling happens inside that call.
  co_await engine::NextFrame{};
  SkyRaceManager* race = SkyRaceManager::instance.get();
  const SpaceMissionPlayerData* player = race ? race->GetCurrentPlayer() : nullptr;
  if (!player) co_return;
  if (lblDes.exists()) lblDes->text = fmt::format("Ziv Arev has ended, your rank is <color=orange>{0}</color>", player->rank);
  co_await engine::WaitSeconds{0.4f};
  // The player is looked up again because the rows may have changed during the wait. One who
  // finished sees the rank but hears no lose sound.
  if (race->GetCurrentPlayer() && !race->PlayerFinishedRace())
    Sound().PlaySound(SOUND_TYPE::LOSE);
}

void PopupSkyRaceLose::CloseAction() {
  if (auto* popup = GetComponent<BaseGame::PopupController>()) popup->ClosePopup();
  SkyRaceManager* race = SkyRaceManager::instance.get();
  if (!race) return;
  const SpaceMissionPlayerData* player = race->GetCurrentPlayer();
  // A row at the finish line counts as finished even when a banking at launch did not mark it: its prize waits.
  if (player && race->PlayerFinishedRace() && player->rank < 4) return;
  // Read before StartNewSeason, so `joinable` describes the moment of closing. Time left equal to
  // minTimeJoin is already too short.
  const double left = race->GetRemainTime().TotalSeconds();
  const bool joinable = left > race->SkyRaceAssetData().minTimeJoin;
  race->StartNewSeason();
  PopupSkyRaceDetail* board = PopupSkyRaceDetail::instance.get();
  if (board) board->suggestNewSeason = joinable;
  race->SaveData();
  if (board)
    if (auto* popup = board->GetComponent<BaseGame::PopupController>()) popup->ClosePopup();
  if (HomeButtonSkyRaceUI* button = HomeButtonSkyRaceUI::instance.get()) button->ReloadData(joinable);
}

namespace {

constexpr engine::Vec2 kPanelSize{320, 280};
constexpr engine::Vec2 kDescriptionSize{280, 80};
constexpr engine::Vec2 kOkSize{200, 56};

}  // namespace

PopupSkyRaceLose& BuildPopupSkyRaceLose(engine::Context& context, engine::GameObject& root) {
  auto& lose = root.AddComponent<PopupSkyRaceLose>();
  kit::PopupPanel frame = kit::AddPopupPanel(context, root.transform(), "Frame", "Race over", kPanelSize);
  // The rank at the top, OK at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, 16, 8}, .size = kit::StackSize::Placed});
  // Empty until Shown knows the rank; without a current player it stays empty.
  lose.lblDes = &kit::AddLabel(context, "Description", content, kit::Sized(kDescriptionSize), "", kit::type::kBody,
                               kit::palette::kInk, false);
  lose.lblDes->wrap = true;
  kit::AddSpring(context, content);
  engine::Ref<PopupSkyRaceLose> self = &lose;
  auto close = [self] {
    if (self) self->CloseAction();
  };
  kit::ButtonDef ok{.name = "Ok", .label = "OK", .placement = kit::Sized(kOkSize)};
  kit::AddButton(context, content, ok).button->onClick.AddListener(close);
  frame.closeButton->onClick.AddListener(close);
  return lose;
}

}  // namespace game
