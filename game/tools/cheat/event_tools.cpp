/*
 * Builds the test popups of the two race boards and carries their button taps to the race
 * managers. A tap runs a RaceTool method, which hands a move to Apply; Apply hides the popup, runs
 * the move on the manager's instance and passes the result to the Settle overload for that
 * manager. Settle ranks and saves when asked, then redraws the views. The tools hold no standings
 * of their own: points and the bots' speed flag live in the managers.
 */
#include "game/tools/cheat/event_tools.h"

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/tools/cheat/cheat_panel.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/popups/popup_space_mission_detail.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"

namespace game {
namespace {

// White stands for normal speed. A tool whose image is not set yet is skipped.
void TintSpeedSwitch(engine::UiImage* image, bool fast) {
  if (image) image->color = fast ? engine::Color(0, 1, 0) : engine::Color::White();
}

// The board's instance can exist while its popup is hidden, so it is redrawn only when active in
// the hierarchy.
template <class Board>
void ReloadIfOpen() {
  if (Board* board = Board::instance.get())
    if (board->gameObject().activeInHierarchy()) board->ReloadUI();
}

// After a move: the standings in order, saved, and the views drawn again.
void Settle(SkyRaceManager& race, bool rank) {
  // `rank` is false when the move has already ranked and saved. Ranking comes before saving so
  // that the saved standings are in the new order.
  if (rank) {
    race.UpdateRank();
    race.SaveData();
  }
  ReloadIfOpen<PopupSkyRaceDetail>();
}

// The mission also has a button on Home, which is refreshed whether or not the ranking ran.
void Settle(EventSpaceMissionManager& mission, bool rank) {
  if (rank) {
    mission.UpdateRank();
    mission.SaveData();
  }
  if (HomeButtonSpaceMissionUI* button = HomeButtonSpaceMissionUI::instance.get()) button->ReloadData(false);
  ReloadIfOpen<PopupSpaceMissionDetail>();
}

// Pairs a button's caption with the tool method it runs; the caption also serves as the button's
// object name.
template <class Tool>
using ToolButtons = std::vector<std::pair<const char*, void (Tool::*)()>>;

// A tool's popup, its speed switch last with the switch's image on it.
template <class Tool>
Tool& BuildTool(engine::Context& context, engine::Transform& board, const char* name, const char* title,
                const ToolButtons<Tool>& buttons, const char* opener) {
  // The height grows by 50 for each button over a base of 96: six buttons give 396, five give 346.
  cheat::Panel frame =
      cheat::AddPanel(context, board, name, title, {300, static_cast<float>(96 + 50 * buttons.size())});
  auto& tool = frame.root->AddComponent<Tool>();
  engine::Button* last = nullptr;
  for (const auto& button : buttons) {
    // A copy, because the caller's list is gone by the time the button is tapped.
    const auto action = button.second;
    last = &cheat::AddAction(context, frame.content, button.first, button.first, [&tool, action] { (tool.*action)(); });
  }
  // Hangs on the button added last, so the list must not be empty and its final entry has to be
  // the speed switch.
  engine::RectTransform& mark = kit::AddRect(context, "X10Time", last->transform(), {{1, 0.5f}, {-22, 0}, {20, 20}});
  tool.imgX10Time = &mark.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare);
  cheat::AddOpener(context, board, opener, "Test", {{0, 1}, {52, -96}, {84, 36}}, *frame.root);
  return tool;
}

}  // namespace

// `move` takes the manager and returns whether Settle should still rank and save. The argument is
// evaluated first, so the move is finished before Settle starts. With no manager the tool just
// closes.
template <class Manager>
template <class Move>
void RaceTool<Manager>::Apply(Move move) {
  gameObject().SetActive(false);
  if (Manager* manager = Manager::instance.get()) Settle(*manager, move(*manager));
}

// The flag belongs to the manager and may have changed while the tool was hidden, so the colour is
// read again on each showing.
template <class Manager>
void RaceTool<Manager>::OnEnable() {
  if (const Manager* manager = Manager::instance.get()) TintSpeedSwitch(imgX10Time.get(), manager->X10TimeBot);
}

// The comma drops whatever the move returns and hands `true` to Apply, asking for ranking and
// saving. The other moves use the same form.
template <class Manager>
void RaceTool<Manager>::RandomPlayerPoint() {
  Apply([](Manager& m) { return m.RandomPlayerPoint(), true; });
}

template <class Manager>
void RaceTool<Manager>::RandomAllPlayerPoint() {
  Apply([](Manager& m) { return m.AddPointTest(), true; });
}

// The two managers name this move differently, hence one specialization for each. They must stand
// before the explicit instantiations at the end.
template <>
void RaceTool<SkyRaceManager>::SetUserWin() {
  Apply([](SkyRaceManager& m) { return m.SetPlayerWin(), true; });
}

// On the mission this call moves the player alone, unlike the race's method of the same name,
// which also finishes bots.
template <>
void RaceTool<EventSpaceMissionManager>::SetUserWin() {
  Apply([](EventSpaceMissionManager& m) { return m.AddPointFinishRace(), true; });
}

template <>
void RaceTool<SkyRaceManager>::SetEndEventLose() {
  Apply([](SkyRaceManager& m) { return m.SetPlayerLose(), true; });
}

// The stage's own end ranks and saves as it decides the stage.
template <>
void RaceTool<EventSpaceMissionManager>::SetEndEventLose() {
  Apply([](EventSpaceMissionManager& m) { return m.SetLose(), false; });
}

// Flips the flag first, so the bots' step and the colour both follow the new speed.
template <class Manager>
void RaceTool<Manager>::X10TimeUpdateBot() {
  Apply([this](Manager& m) {
    m.X10TimeBot = !m.X10TimeBot;
    m.BotAutomaticAction(true);
    TintSpeedSwitch(imgX10Time.get(), m.X10TimeBot);
    return true;
  });
}

void PopupSkyRaceTool::SetEndEvent() {
  Apply([](SkyRaceManager& m) { return m.AddPointFinishRace(), true; });
}

// The template's bodies live in this source file, so both versions are instantiated here for other
// files to link against.
template class RaceTool<SkyRaceManager>;
template class RaceTool<EventSpaceMissionManager>;

// "Bots x10" stays last, because BuildTool puts the colour mark on the final button.
PopupSkyRaceTool& PlaceSkyRaceTool(engine::Context& context, engine::Transform& board) {
  using T = PopupSkyRaceTool;
  return BuildTool<T>(context, board, "PopupSkyRaceTool", "Ziv Arev tool",
                      {{"Player random", &T::RandomPlayerPoint}, {"All random", &T::RandomAllPlayerPoint},
                       {"Player wins", &T::SetUserWin}, {"End: player first", &T::SetEndEvent},
                       {"End: player loses", &T::SetEndEventLose}, {"Bots x10", &T::X10TimeUpdateBot}},
                      "btnTest");
}

PopupSpaceMissionTool& PlaceSpaceMissionTool(engine::Context& context, engine::Transform& board) {
  using T = PopupSpaceMissionTool;
  return BuildTool<T>(context, board, "PopupSpaceMissionTool", "Dozur Evezori tool",
                      {{"Player random", &T::RandomPlayerPoint}, {"All random", &T::RandomAllPlayerPoint},
                       {"Player wins", &T::SetUserWin}, {"End: player loses", &T::SetEndEventLose},
                       {"Bots x10", &T::X10TimeUpdateBot}},
                      "btnTool");
}

}  // namespace game
