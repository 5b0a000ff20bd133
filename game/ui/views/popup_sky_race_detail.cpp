/*
 * Draws the season's standings as lanes and runs the board's countdown and end check. On enable,
 * ShowBoard fills the lanes at once; Opening then starts the countdown, begins a race just
 * accepted, fills the lanes again and records where they stand. Reloads wait for isInit, send the
 * lanes to the recorded positions and record them anew. The opening, the countdown and the reloads
 * each finish with CheckLoseEvent, which decides whether the end popup is due.
 */
#include "game/ui/views/popup_sky_race_detail.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_service.h"
#include "game/events/sky_race_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/popup_sky_race_lose.h"
#include "game/ui/views/sky_race_line_ui.h"
#include "game/ui/views/sky_race_popups.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/event_tools.h"
#endif

namespace game {
namespace {

constexpr std::int32_t kDay = 86400;
constexpr std::int32_t kHour = 3600;
constexpr std::int32_t kMinute = 60;
constexpr float kLaneGap = 36;
constexpr engine::Vec2 kLanesSize{316, 360};
constexpr std::size_t kLanesBuilt = 10;
constexpr float kAnimatedLaneGap = 0.25f;
constexpr float kEndCheckWait = 1;
constexpr float kReloadSettle = 1;

// Null when there is no manager, so callers test the result before using it.
SkyRaceManager* Race() { return SkyRaceManager::instance.get(); }

// Row indices in place order: by place, the player before an opponent on a tie.
std::vector<std::size_t> PlaceOrder(const std::vector<SpaceMissionPlayerData>& rows) {
  // Sorts indices, not rows, so the manager's list stays as it is. An opponent placed 2, an
  // opponent placed 1 and the player placed 2 give the order 1, 2, 0.
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rows[a].rank != rows[b].rank) return rows[a].rank < rows[b].rank;
    return rows[a].playerType > rows[b].playerType;
  });
  return order;
}

// Row indices with the player's first, the rest in list order.
std::vector<std::size_t> PlayerFirstOrder(const std::vector<SpaceMissionPlayerData>& rows) {
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // Opponents of the same type compare equal here, so a sort that is not stable could shuffle
  // them.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rows[a].playerType > rows[b].playerType; });
  return order;
}

// Half a gap down to the middle of the first lane, then a full gap per slot: -18, -54, -90. Ten
// lanes fill the 360 of kLanesSize exactly.
engine::Vec2 SlotPosition(std::size_t index) { return {0, -kLaneGap / 2 - kLaneGap * static_cast<float>(index)}; }

}  // namespace

// The limits themselves fall to the finer step: 90000 s counts by the hour, 86400 s by the minute
// and 3600 s by the second.
std::int32_t PopupSkyRaceDetail::CountdownStep(std::int32_t secondsLeft) {
  if (secondsLeft > kDay) return kHour;
  if (secondsLeft > kHour) return kMinute;
  return 1;
}

void PopupSkyRaceDetail::OnEnable() {
  if (SkyRaceManager* race = Race()) race->OnStandingsChanged.Add(this, [this] { ReloadUI(); });
  // Needed before the routine, because Opening first touches the lanes two frames later and fills
  // them after a further wait.
  ShowBoard();
  StartRoutine(Opening());
}

void PopupSkyRaceDetail::ShowBoard() {
  SkyRaceManager* race = Race();
  if (!race) return;
  for (auto& label : lblSeasonName)
    if (label.exists()) label->text = "ZIV AREV";
  if (lblDes.exists())
    lblDes->text = fmt::format(" Beat <color=orange>{0} levels</color> before others to win amazing rewards!",
                               race->SkyRaceAssetData().numbLevel);
  const auto order = PlaceOrder(race->skyRaceSaveData.listPlayerdata);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (SkyRaceLineUI* lane = Lane(i)) {
      lane->gameObject().SetActive(true);
      lane->ShowStanding(order[i]);
    }
  // A season may have fewer rows than there are lanes; the spare ones are hidden and stay in the
  // list for later use.
  for (std::size_t i = order.size(); i < listLineRace.size(); ++i)
    if (listLineRace[i].exists()) listLineRace[i]->gameObject().SetActive(false);
}

// Grows the list through cloneLane until it reaches index. Callers must handle null, since without
// cloneLane an index past the end has no lane.
SkyRaceLineUI* PopupSkyRaceDetail::Lane(std::size_t index) {
  while (listLineRace.size() <= index && cloneLane) listLineRace.push_back(&cloneLane(listLineRace.size()));
  return index < listLineRace.size() ? listLineRace[index].get() : nullptr;
}

engine::Routine PopupSkyRaceDetail::Opening() {
  co_await engine::NextFrame{};
  SkyRaceManager* race = Race();
  if (!race) co_return;
  StartRoutine(IECounterTime());
  co_await engine::NextFrame{};
  SkyRaceSaveDataModel& season = race->skyRaceSaveData;
  // The player has just accepted the invitation: the race begins here.
  const bool animated = race->BeginAcceptedRace();
  const std::size_t rows = season.listPlayerdata.size();
  for (std::size_t i = 0; i < rows; ++i)
    if (SkyRaceLineUI* lane = Lane(i)) lane->gameObject().SetActive(true);
  for (std::size_t i = rows; i < listLineRace.size(); ++i)
    if (listLineRace[i].exists()) listLineRace[i]->gameObject().SetActive(false);
  co_await engine::WaitSeconds{animated ? 1.f : 0.25f};
  // The season reference points into the manager, which may have gone during the wait, so it is
  // tested again before the list is read.
  if (!Race()) co_return;
  // A race just begun shows the player's lane first and then one lane every 0.25 s with a click,
  // so ten rows take 2.5 s. Otherwise the lanes follow place order, one a frame.
  const auto order = animated ? PlayerFirstOrder(season.listPlayerdata) : PlaceOrder(season.listPlayerdata);
  for (std::size_t i = 0; i < order.size(); ++i) {
    SkyRaceLineUI* lane = Lane(i);
    if (!lane) break;
    lane->gameObject().SetActive(true);
    lane->SetPlayerdata(order[i], animated);
    if (animated) {
      Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
      co_await engine::WaitSeconds{kAnimatedLaneGap};
    } else {
      co_await engine::NextFrame{};
    }
    dictLineRankPos[static_cast<int>(i)] = lane->transform().localPosition();
  }
  if (animated)
    if (HomeButtonSkyRaceUI* button = HomeButtonSkyRaceUI::instance.get()) button->ReloadData(false);
  co_await engine::NextFrame{};
  // Lets waiting reloads go on. They look up dictLineRankPos by slot, and a slot not yet recorded
  // would yield a default position.
  isInit = true;
  ReUpdateLocalPos();
  CheckLoseEvent();
}

// For each slot, takes the first active lane whose row has place slot + 1, so slot 2 looks for
// place 3. When no lane has that place, as can happen when two rows share one, the slot keeps its
// earlier position.
void PopupSkyRaceDetail::ReUpdateLocalPos() {
  SkyRaceManager* race = Race();
  if (!race) return;
  for (std::size_t slot = 0; slot < listLineRace.size(); ++slot)
    for (auto& lane : listLineRace) {
      const SpaceMissionPlayerData* row = lane.exists() ? lane->GetPlayerData() : nullptr;
      if (row && lane->gameObject().activeSelf() && row->rank == static_cast<std::int32_t>(slot) + 1) {
        dictLineRankPos[static_cast<int>(slot)] = lane->transform().localPosition();
        break;
      }
    }
}

void PopupSkyRaceDetail::ReloadUI() { StartRoutine(IEReloadUI()); }

engine::Routine PopupSkyRaceDetail::IEReloadUI() {
  co_await engine::NextFrame{};
  co_await engine::WaitUntil{[this] { return isInit; }};
  // The flag works as a lock that lets reloads through in turn. The standings are read after this
  // wait, so a reload that was held back draws the latest ones.
  co_await engine::WaitUntil{[this] { return !isReloadUI; }};
  SkyRaceManager* race = Race();
  if (!race) co_return;
  // Raised after the early return above, because that path would not lower it again and later
  // reloads would wait for good.
  isReloadUI = true;
  const auto order = PlaceOrder(race->skyRaceSaveData.listPlayerdata);
  for (std::size_t i = 0; i < order.size(); ++i)
    for (auto& lane : listLineRace)
      if (lane.exists() && lane->gameObject().activeSelf() && lane->RowIndex() == order[i]) {
        lane->ReloadUI(dictLineRankPos[static_cast<int>(i)]);
        break;
      }
  // Gives the lanes time to arrive; positions recorded sooner could be points along the way.
  co_await engine::WaitSeconds{kReloadSettle};
  ReUpdateLocalPos();
  CheckLoseEvent();
  isReloadUI = false;
}

engine::Routine PopupSkyRaceDetail::IECounterTime() {
  co_await engine::NextFrame{};
  SkyRaceManager* race = Race();
  if (!race) co_return;
  std::int32_t count = std::max(0, static_cast<std::int32_t>(race->GetRemainTime().TotalSeconds()));
  if (lblTime.exists()) lblTime->text = GameHelper::StringTime(count);
  // Chosen once and kept to the end, even when little time is left. From 7000 s the step is a
  // minute: 116 steps leave 40 s, and the next is cut off at 0.
  const std::int32_t step = CountdownStep(count);
  while (count > 0) {
    co_await engine::WaitSeconds{static_cast<float>(step)};
    count = std::max(0, count - step);
    if (lblTime.exists()) lblTime->text = GameHelper::StringTime(count);
  }
  co_await engine::NextFrame{};
  // The countdown may have lasted long, so the manager is looked up afresh instead of using the
  // earlier pointer.
  race = Race();
  if (!race) co_return;
  // A window already over when the board opens skips the loop and comes here after a frame.
  race->CloseTimedOutSeason();
  CheckLoseEvent();
}

void PopupSkyRaceDetail::CheckLoseEvent() {
  SkyRaceManager* race = Race();
  // The opening, a reload and the countdown can call this close together; loseCheckRuns_ keeps a
  // second LoseCheck from starting while one waits. A season still in Joinning is left alone.
  if (!race || race->skyRaceSaveData.eventStatus == EventStatus::Joinning || loseCheckRuns_) return;
  if (!race->IsEndRace() || PopupSkyRaceLose::Exists()) return;
  StartRoutine(LoseCheck());
}

engine::Routine PopupSkyRaceDetail::LoseCheck() {
  loseCheckRuns_ = true;
  // Keeps the player from closing the board with its button during the wait before the end popup.
  if (btnclose.exists()) btnclose->interactable = false;
  co_await engine::WaitSeconds{kEndCheckWait};
  SkyRaceManager* race = Race();
  // Tested again, since the race or the popup may have changed during the wait.
  if (race && race->IsEndRace() && !PopupSkyRaceLose::Exists()) {
    race->MarkFinished();
    ShowSkyRaceLose(context());
  }
  // Reached whether or not the popup was opened, so the board can be closed either way and a later
  // check can run.
  if (btnclose.exists()) btnclose->interactable = true;
  loseCheckRuns_ = false;
}

// Each step is skipped by itself when its target is missing, so input is unblocked even if the
// root has no PopupController.
void PopupSkyRaceDetail::CloseAction() {
  if (auto* popup = GetComponent<BaseGame::PopupController>()) popup->ClosePopup();
  if (suggestNewSeason)
    if (HomeButtonSkyRaceUI* button = HomeButtonSkyRaceUI::instance.get()) button->ReloadData(true);
  if (QAManager* qa = QAManager::instance.get()) qa->CheckShowBanner();
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

PopupSkyRaceDetail& BuildPopupSkyRaceDetail(engine::Context& context, engine::GameObject& root, bool bannerRoom) {
  auto& board = root.AddComponent<PopupSkyRaceDetail>();
  // With a banner the frame is 52 shorter and sits 22 higher: its foot moves from -300 to -252,
  // while its top drops only from 300 to 296.
  const engine::Vec2 size = bannerRoom ? engine::Vec2{340, 548} : engine::Vec2{340, 600};
  const engine::Vec2 offset = bannerRoom ? engine::Vec2{0, 22} : engine::Vec2{0, 0};
  kit::PopupPanel frame = kit::AddPopupPanel(context, root.transform(), "Frame", "ZIV AREV", size, offset);
  board.centerTrans = &frame.panel->transform();
  board.lblSeasonName = {frame.title};
  board.btnclose = frame.closeButton;
  // The listener holds a Ref and tests it, so a click that comes after the board is gone does
  // nothing.
  engine::Ref<PopupSkyRaceDetail> self = &board;
  frame.closeButton->onClick.AddListener([self] {
    if (self) self->CloseAction();
  });
  // Top down: the time left, what the race is, the lanes.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 2, .size = kit::StackSize::Placed});
  board.lblTime = &kit::AddLabel(context, "Time", content, kit::Sized({200, 24}), "", kit::type::kBody,
                                 kit::palette::kInk);
  board.lblDes = &kit::AddLabel(context, "Description", content, kit::Sized({300, 40}), "", kit::type::kCaption,
                                kit::palette::kInkSoft, false);
  board.lblDes->wrap = true;
  kit::AddSpace(context, content, 4);
  engine::RectTransform& lanes = kit::AddRect(context, "Lanes", content, kit::Sized(kLanesSize));
  engine::Transform& list = lanes.transform();
  // Lanes hang from the top of their area, each at its rank's slot (they slide when ranks change).
  engine::RectTransform& top = kit::AddRect(context, "Top", list, {{0.5f, 1}, {0, 0}, {kLanesSize.x, 1}});
  engine::Transform& hang = top.transform();
  engine::Context* ctx = &context;
  // The function is stored and called after this builder returns, so it captures a copy of the
  // context pointer and a reference to the transform itself. Both must last as long as the board
  // uses it.
  board.cloneLane = [ctx, &hang](std::size_t index) -> SkyRaceLineUI& {
    return BuildSkyRaceLine(*ctx, hang, SlotPosition(index));
  };
  // Built through the same function that Lane uses later, so lanes added for a longer season match
  // these and hang below them.
  for (std::size_t i = 0; i < kLanesBuilt; ++i) board.listLineRace.push_back(&board.cloneLane(i));
#if NEMBRIX_MARKETING_BUILD
  PlaceSkyRaceTool(context, root.transform());
#endif
  return board;
}

}  // namespace game
