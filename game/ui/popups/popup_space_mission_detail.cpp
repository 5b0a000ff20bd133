/*
 * Shows a race of several players as lanes on a board and settles how a stage ends. The board
 * binds one lane to each row of the mission's player list, then its Opening routine starts a newly
 * joined race and sends the ships off, while Countdown runs beside it. Standings changes come back
 * through ReloadUI, which moves the ships on. A lane that reaches the target ends in ShowGift: the
 * player's uncovers a prize to claim, an opponent's finishes the stage and leads to the lose
 * popup. The season's eventStatus ties these paths together and is saved when it changes.
 */
#include "game/ui/popups/popup_space_mission_detail.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/race_player_row.h"
#include "game/store/qa_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_animations.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/popups/space_mission_popup_frame.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/popup_list_bonus_item_ui.h"
#include "game/ui/views/race_ship_figure.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/event_tools.h"
#endif

namespace game {
namespace {

constexpr const char* kPlacement = "dozur evezori";
// The lanes, one under another from the top of their list.
constexpr engine::Vec2 kLaneSize{316, 44};
constexpr float kLaneGap = 6;
// The first five lanes take 48 + 5 * 44 + 4 * 6 = 292 of the list's 400, which leaves room for two
// more.
constexpr float kLanesTopInset = 48;
constexpr engine::Vec2 kPlaceSize{26, 26};
constexpr engine::Vec2 kPlaceTextSize{26, 22};
constexpr engine::Vec2 kPointsSize{40, 18};
constexpr engine::Vec2 kChestIconSize{36, 36};
constexpr engine::Vec2 kStarSize{30, 30};
constexpr engine::Vec2 kBubbleSize{230, 90};
constexpr float kFinishSeconds = 0.5f;
constexpr float kRedrawSeconds = 0.4f;
constexpr float kStepSeconds = 0.12f;

// Null when no manager exists. It is asked for again after waits, since the manager may go in the
// meantime.
EventSpaceMissionManager* Mission() { return EventSpaceMissionManager::instance.get(); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Switches the label's parent, so whatever stands in the holder goes with the number.
void SetPointsHolder(const engine::Ref<engine::UiText>& points, bool shown) {
  if (points && points->transform().parent()) points->transform().parent()->gameObject().SetActive(shown);
}

// 0 without a manager, which ProgressPosition takes as no progress.
std::int32_t Target() { return Mission() ? Mission()->FinishLine() : 0; }

// False also when there is no manager or no row for the player, so the lose popup stays shut when
// the standing is unknown. Reaching the target exactly is not behind.
bool PlayerBehind() {
  EventSpaceMissionManager* mission = Mission();
  const SpaceMissionPlayerData* player = mission ? mission->GetCurrentPlayer() : nullptr;
  return player && player->rankPoint < mission->FinishLine();
}

}  // namespace

// ---- lane

engine::Vec3 SpaceMissionLine::ProgressPosition(engine::Vec3 start, engine::Vec3 finish, std::int32_t points,
                                                std::int32_t target) {
  // Guards the division, and keeps the ship at the start while there is no target. Otherwise the
  // place is a straight share of the way: 3 of 12 points between x -76 and 96 is a quarter of 172,
  // so x is -33.
  if (target <= 0) return start;
  const float part = static_cast<float>(points) / static_cast<float>(target);
  return start + (finish - start) * part;
}

// Finds the row afresh by index on each call, because a kept pointer would dangle once the list is
// resized. Null before the lane is bound, without a manager, or when the list has become shorter,
// so every caller checks.
SpaceMissionPlayerData* SpaceMissionLine::GetPlayerData() {
  EventSpaceMissionManager* mission = Mission();
  if (!bound_ || !mission) return nullptr;
  auto& rows = mission->spaceMissionSeasonData.listPlayerdata;
  return rowIndex_ < rows.size() ? &rows[rowIndex_] : nullptr;
}

// Binds the lane to a row and writes its texts without moving the ship. It has to run before
// ReloadUI can do anything.
void SpaceMissionLine::ShowStanding(std::size_t index) {
  rowIndex_ = index;
  // Must be set before the lookup below, which refuses an unbound lane.
  bound_ = true;
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row) return;
  // The player's own row is brought up to date from the profile first, so that the label gets the
  // current name.
  if (row->IsPlayer()) RefreshPlayerRowFromProfile(*row);
  // Remembered as the number from which the next ReloadUI counts.
  lastPoint = row->rankPoint;
  if (lblRank) lblRank->text = std::to_string(row->rank);
  if (lblName) lblName->text = row->name;
  if (lblCurPoint) lblCurPoint->text = std::to_string(row->rankPoint);
  SetShown(rankObj, row->rank == 1);
}

// Binds the lane and sets its ship moving. With startAnim the ship goes to the start line and the
// points stay hidden; otherwise it flies to where the points put it.
void SpaceMissionLine::SetPlayerdata(std::size_t index, bool startAnim) {
  ShowStanding(index);
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row) return;
  const EventSpaceMissionManager* mission = Mission();
  if (row->IsPlayer() && popupListBonusItem && mission && mission->GetCurrentRank()) {
    // Filled now, shown once the player reaches the prize.
    popupListBonusItem->ShowListBonusItem(mission->GetCurrentRank()->winPrizeItems);
    popupListBonusItem->gameObject().SetActive(false);
  }
  if (!spaceship || !bottomTrans) return;
  ShowRaceShipSkin(*spaceship, StageShipSkin(mission && mission->GetCurrentRank() ? mission->GetCurrentRank()->id : 1));
  engine::Transform& ship = spaceship->transform();
  // ShowGift hides the ship at the finish, so a lane used again has to bring it back.
  ship.gameObject().SetActive(true);
  if (startAnim) {
    SetPointsHolder(lblCurPoint, false);
    engine::DOLocalMove(ship, bottomTrans->localPosition(), kFinishSeconds).SetTarget(ship);
    return;
  }
  // A finished ship takes a fixed half second. Others take 0.12 s a point and one step more, so 4
  // points last 0.6 s and 0 points still get a duration above zero.
  const bool finished = row->rankPoint >= Target();
  SetPointsHolder(lblCurPoint, true);
  // The points already stand: the ship flies to them.
  MoveShip(finished, finished ? kFinishSeconds : static_cast<float>(row->rankPoint + 1) * kStepSeconds,
           row->rankPoint);
}

// Runs after the standings changed: rank and badge switch at once, while ship and number move from
// the last shown points to the new ones. The name is left as ShowStanding wrote it.
void SpaceMissionLine::ReloadUI() {
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row) return;
  if (lblRank) lblRank->text = std::to_string(row->rank);
  SetPointsHolder(lblCurPoint, true);
  SetShown(rankObj, row->rank == 1);
  const bool finished = row->rankPoint >= Target();
  MoveShip(finished, finished ? kFinishSeconds : kRedrawSeconds, lastPoint);
}

// Moves the ship and counts the number over the same time. `from` is only where the number starts;
// the ship sets off from wherever it is. If a needed part is missing nothing starts, and so the
// finish is not handled either.
void SpaceMissionLine::MoveShip(bool finished, float duration, std::int32_t from) {
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row || !spaceship || !bottomTrans || !topTrans) return;
  const std::int32_t to = row->rankPoint;
  if (finished) SetPointsHolder(lblCurPoint, false);
  // A finisher flies on to the prize, which lies beyond the end of the track, if the lane has one.
  const engine::Vec3 target = finished && prizeObj
                                  ? prizeObj->localPosition()
                                  : ProgressPosition(bottomTrans->localPosition(), topTrans->localPosition(), to, Target());
  engine::Transform& ship = spaceship->transform();
  engine::DOLocalMove(ship, target, duration).SetTarget(ship);
  // The tween's callbacks may run after the lane or its label is gone, so they hold checked
  // references.
  engine::Ref<SpaceMissionLine> self = this;
  engine::Ref<engine::UiText> points = lblCurPoint;
  context()
      .tweens()
      .Float(static_cast<float>(from), static_cast<float>(to), duration,
             [points](float v) { if (points) points->text = std::to_string(static_cast<std::int32_t>(v)); })
      .SetTarget(transform())
      .OnComplete([self, to, finished] {
        // The lane may have gone with its board meanwhile.
        if (!self) return;
        // The running count is cut to whole numbers, so 3.5 shows as 3. The exact end value is
        // written here.
        if (self->lblCurPoint) self->lblCurPoint->text = std::to_string(to);
        self->lastPoint = to;
        if (!finished) return;
        SetShown(self->particleWinFX, true);
        self->ShowGift();
      });
}

// Ends a lane whose ship has arrived. The player gets the prize to press; for an opponent the
// stage is closed and the lose popup follows.
void SpaceMissionLine::ShowGift() {
  if (spaceship) spaceship->gameObject().SetActive(false);
  SpaceMissionPlayerData* row = GetPlayerData();
  EventSpaceMissionManager* mission = Mission();
  if (!row || !mission) return;
  if (row->IsPlayer()) {
    Sound().PlaySound(SOUND_TYPE::GAME_WIN);
    SetShown(rankObj, false);
    if (!prizeObj) return;
    engine::Transform& prize = *prizeObj;
    // Starts flat and grows upwards: 0.5 s to slightly too tall, 0.1 s to slightly too short, 0.05
    // s to true height. The prize list appears after the first 0.6 s.
    prize.SetLocalScale({1, 0, 1});
    prize.gameObject().SetActive(true);
    engine::Ref<PopupListBonusItemUI> bubble = popupListBonusItem;
    engine::Sequence grow = context().tweens().CreateSequence();
    grow.Append(engine::DOScale(prize, {1, 1.05f, 1}, 0.5f))
        .Append(engine::DOScale(prize, {1, 0.95f, 1}, 0.1f))
        .AppendCallback([bubble] { if (bubble) bubble->gameObject().SetActive(true); })
        .Append(engine::DOScale(prize, {1, 1, 1}, 0.05f));
    grow.SetTarget(prize);
    return;
  }
  // With the lose popup already up, the stage has been settled and must not be closed a second
  // time.
  if (PopupSpaceMissionLose::Exists()) return;
  // Only the first to the target wins: the stage is over for everyone else.
  mission->spaceMissionSeasonData.eventStatus = EventStatus::Finished;
  // Saved before the delay, so that the result stands even if the board is closed during the wait.
  mission->SaveData();
  mission->BotAutomaticAction(true);
  StartRoutine(LoseAfterOpponent());
}

// Leaves time to see the opponent arrive. The standing is checked after the wait, so a player who
// is at the target by then gets no lose popup.
engine::Routine SpaceMissionLine::LoseAfterOpponent() {
  co_await engine::WaitSeconds{PopupSpaceMissionDetail::kLoseDelay};
  PopupSpaceMissionDetail::OpenLoseIfBehind(context());
}

// Handles a press on the lane's prize. It opens the list of items, and for the player's own lane
// also claims them, provided the stage was won and nothing has been claimed yet.
void SpaceMissionLine::ShowListBonusItem() {
  if (popupListBonusItem && !popupListBonusItem->gameObject().activeSelf())
    popupListBonusItem->gameObject().SetActive(true);
  EventSpaceMissionManager* mission = Mission();
  const SpaceMissionPlayerData* row = GetPlayerData();
  if (isClaimItem || !mission || !row || !row->IsPlayer()) return;
  // The prizes are the first finisher's only.
  if (!mission->PlayerWonStage()) return;
  const SpaceMissionRankDataModel* stage = mission->GetCurrentRank();
  if (!stage) return;
  // A copy, so that items and id remain those of the won stage whatever the calls below change in
  // the manager.
  const SpaceMissionRankDataModel claimed = *stage;
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemClaimBonusItem>(context());
  PopupClaimItemControl* claim = shell ? shell->GetComponent<PopupClaimItemControl>() : nullptr;
  // Left before any state changes, so the prize can still be claimed by a later press.
  if (!claim) {
    engine::log::Error("The Dozur Evezori prizes cannot be paid: no claim popup");
    return;
  }
  // Set ahead of the claim, so a further press meanwhile stops at the check above. It is taken
  // back if the claim is refused.
  isClaimItem = true;
  mission->spaceMissionSeasonData.eventStatus = EventStatus::Finished;
  mission->SaveData();
  if (auto* driver = shell->GetComponent<BaseGame::PopupController>()) driver->ShowPopup();
  if (!claim->ClaimListItem(claimed.winPrizeItems, claimed.id, kPlacement, false)) {
    // Refused, nothing paid (unlimited lives wait for internet time): the stage stays won and claimable.
    isClaimItem = false;
    return;
  }
  engine::Ref<SpaceMissionLine> self = this;
  // Subscribed only after the claim was accepted: closing a refused claim leaves the board open.
  claim->OnClosePopupClaim.Add(this, [self] { if (self) self->OnClosePopupClaim(); });
  Analytics().SpaceMissionComplete(std::to_string(claimed.id));
  // Comes last, since the next season may start only once this stage's prizes have been accepted.
  mission->StartSeasonAfterStage(true);
}

// Once the claim popup closes, the Home button is refreshed, the state saved and the board closed
// with it.
void SpaceMissionLine::OnClosePopupClaim() {
  if (HomeButtonSpaceMissionUI* button = HomeButtonSpaceMissionUI::instance.get()) button->ReloadData(false);
  if (EventSpaceMissionManager* mission = Mission()) mission->SaveData();
  if (PopupSpaceMissionDetail* board = PopupSpaceMissionDetail::instance.get()) board->CloseAction();
}

// ---- board

std::int32_t PopupSpaceMissionDetail::CountdownStep(std::int32_t seconds) {
  if (seconds > 86400) return 3600;
  if (seconds > 3600) return 60;
  return 1;
}

// The shared way to the lose popup for the lanes, the opening and the countdown. The first check
// keeps it to one popup when two of them arrive together.
void PopupSpaceMissionDetail::OpenLoseIfBehind(engine::Context& context) {
  if (PopupSpaceMissionLose::Exists() || !PlayerBehind()) return;
  OpenSpaceMissionPopup<PopupSystemSpaceMissionLose>(context);
}

// Subscribes first, then fills the board so that it is not blank during the opening's waits, and
// only then starts the routine that moves the ships.
void PopupSpaceMissionDetail::Start() {
  if (EventSpaceMissionManager* mission = Mission()) mission->OnStandingsChanged.Add(this, [this] { ReloadUI(); });
  ShowBoard();
  StartRoutine(Opening());
}

void PopupSpaceMissionDetail::ShowBoard() {
  EventSpaceMissionManager* mission = Mission();
  if (!mission) return;
  const SpaceMissionRankDataModel* stage = mission->GetCurrentRank();
  // Without stage data the title falls back on the season's stored rank.
  const std::int32_t id = stage ? stage->id : mission->spaceMissionSeasonData.rank;
  for (auto& label : lblSeasonName)
    if (label) label->text = fmt::format(fmt::runtime(kTitleText), GameHelper::ConvertToRoman(id));
  if (lblPlanet && stage) lblPlanet->text = stage->name;
  if (lblDes) lblDes->text = mission->IsLose() ? kFailedText : fmt::format(fmt::runtime(kDesText), Target());
  const std::size_t rows = mission->spaceMissionSeasonData.listPlayerdata.size();
  // Lanes are matched to rows by index, and spare ones are hidden: with five lanes and three rows,
  // lanes 3 and 4 go.
  for (std::size_t i = 0; i < rows; ++i)
    if (SpaceMissionLine* lane = Lane(i)) {
      lane->gameObject().SetActive(true);
      lane->ShowStanding(i);
    }
  for (std::size_t i = rows; i < listLineRace.size(); ++i)
    if (listLineRace[i]) listLineRace[i]->gameObject().SetActive(false);
}

// Builds lanes until the index exists, so asking for 6 with five lanes adds 5 and 6. Without a
// cloneLine it can give only those already there, and null beyond them.
SpaceMissionLine* PopupSpaceMissionDetail::Lane(std::size_t index) {
  while (listLineRace.size() <= index && cloneLine) listLineRace.push_back(&cloneLine(listLineRace.size()));
  return index < listLineRace.size() ? listLineRace[index].get() : nullptr;
}

// Starts the countdown, starts the race if the player has just joined, then sets the lanes going
// one by one.
engine::Routine PopupSpaceMissionDetail::Opening() {
  co_await engine::NextFrame{};
  StartRoutine(Countdown());
  EventSpaceMissionManager* mission = Mission();
  if (!mission) co_return;
  co_await engine::NextFrame{};
  SpaceMissionSeasonData& season = mission->spaceMissionSeasonData;
  // Read before the status is overwritten below, as the waits and lane moves further down depend
  // on it. Since InProgress is then saved, the starting show comes only on the first opening.
  const bool animated = season.eventStatus == EventStatus::Joinning;
  if (animated) {
    season.eventStatus = EventStatus::InProgress;
    mission->StartRace("popup");
    mission->UpdateRank();
    mission->BotAutomaticAction(true);
    mission->SaveData();
  }
  // Counted again here, because the race was set up after ShowBoard had matched lanes to rows.
  const std::size_t rows = season.listPlayerdata.size();
  for (std::size_t i = 0; i < rows; ++i)
    if (SpaceMissionLine* lane = Lane(i)) lane->gameObject().SetActive(true);
  for (std::size_t i = rows; i < listLineRace.size(); ++i)
    if (listLineRace[i]) listLineRace[i]->gameObject().SetActive(false);
  co_await engine::WaitSeconds{animated ? 1.f : 0.25f};
  // Manager and row count are checked on every pass, as either can change during the waits. A
  // starting race brings in a lane every 0.25 s, five of them in 1.25 s; otherwise they all move
  // together.
  for (std::size_t i = 0; Mission() && i < Mission()->spaceMissionSeasonData.listPlayerdata.size(); ++i) {
    SpaceMissionLine* lane = Lane(i);
    if (!lane) break;
    lane->gameObject().SetActive(true);
    lane->SetPlayerdata(i, animated);
    if (animated) {
      Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
      co_await engine::WaitSeconds{0.25f};
    }
  }
  // The time had already run out in an earlier showing, so the result is due now.
  if (Mission() && Mission()->spaceMissionSeasonData.eventStatus == EventStatus::RewardClaimed)
    OpenLoseIfBehind(context());
}

// Counts the label down and closes the race when the time is up. If none is left at the start, it
// goes straight to the closing part.
engine::Routine PopupSpaceMissionDetail::Countdown() {
  co_await engine::NextFrame{};
  EventSpaceMissionManager* mission = Mission();
  if (!mission) co_return;
  std::int32_t left = static_cast<std::int32_t>(mission->GetRemainTime().TotalSeconds());
  if (left <= 0) {
    if (lblTime) lblTime->text = "End";
  } else {
    // Chosen once, from the time left on opening: starting at 7200 s, the label changes once a
    // minute.
    const std::int32_t step = CountdownStep(left);
    if (lblTime) lblTime->text = GameHelper::StringTime(left);
    while (left > 0) {
      co_await engine::WaitSeconds{static_cast<float>(step)};
      // Time left need not be a multiple of the step: 3690 in steps of 60 comes down to 30, and
      // the clamp makes the next value 0 instead of -30.
      left = std::max(0, left - step);
      if (lblTime) lblTime->text = GameHelper::StringTime(left);
    }
  }
  co_await engine::NextFrame{};
  mission = Mission();
  if (!mission) co_return;
  // Only a race still running changes its status here. One already marked Finished keeps that
  // mark.
  if (mission->spaceMissionSeasonData.eventStatus == EventStatus::InProgress) {
    mission->spaceMissionSeasonData.eventStatus = EventStatus::RewardClaimed;
    mission->SaveData();
  }
  OpenLoseIfBehind(context());
}

// Called when the standings change. A lane not yet bound by ShowStanding finds no row and leaves
// itself as it is.
void PopupSpaceMissionDetail::ReloadUI() {
  EventSpaceMissionManager* mission = Mission();
  if (!mission) return;
  for (std::size_t i = 0; i < mission->spaceMissionSeasonData.listPlayerdata.size(); ++i) {
    SpaceMissionLine* lane = Lane(i);
    if (!lane) break;
    lane->gameObject().SetActive(true);
    lane->ReloadUI();
  }
  if (lblDes && mission->IsLose()) lblDes->text = kFailedText;
}

// Opens or closes the bubble that lists the stage's prizes. Without a stage there is nothing to
// list and it stays closed.
void PopupSpaceMissionDetail::TopPrizeAction() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  if (!popupListBonusItem) return;
  // The bubble toggles as a whole, caption and all.
  engine::GameObject& bubble = prizeBubble ? *prizeBubble : popupListBonusItem->gameObject();
  if (bubble.activeSelf()) {
    bubble.SetActive(false);
    return;
  }
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  const EventSpaceMissionManager* mission = Mission();
  const SpaceMissionRankDataModel* stage = mission ? mission->GetCurrentRank() : nullptr;
  if (!stage) return;
  bubble.SetActive(true);
  popupListBonusItem->ShowListBonusItem(stage->winPrizeItems);
  if (lblRankPrize) lblRankPrize->text = fmt::format("{0} rewards!", stage->name);
}

void PopupSpaceMissionDetail::InfoAction() {
  // The close button is disabled for half a second, so the board cannot be closed while the stages
  // popup is opening over it.
  if (btnClose) btnClose->interactable = false;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  OpenSpaceMissionPopup<PopupSystemSpaceMissionInfo>(context());
  engine::Ref<engine::Button> close = btnClose;
  // An empty tween serves as the timer. The button is held by a checked reference, since the board
  // may be gone when it ends.
  context().tweens().Float(0, 1, 0.5f, [](float) {}).SetTarget(transform()).OnComplete([close] {
    if (close) close->interactable = true;
  });
}

// Input is released first, then the popup driver on this same object closes the board. The Home
// button is reloaded only if a new season is to be suggested, and the banner check comes last.
void PopupSpaceMissionDetail::CloseAction() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
  if (auto* driver = gameObject().GetComponent<BaseGame::PopupController>()) driver->ClosePopup();
  if (suggestNewSeason)
    if (HomeButtonSpaceMissionUI* button = HomeButtonSpaceMissionUI::instance.get()) button->ReloadData(true);
  if (QAManager* ads = QAManager::instance.get()) ads->CheckShowBanner();
}

// ---- layout

namespace {

SpaceMissionLine& BuildLane(engine::Context& context, engine::Transform& parent, std::size_t index) {
  engine::RectTransform& rect = kit::AddRect(context, "Lane" + std::to_string(index), parent, kit::Sized(kLaneSize));
  auto& lane = rect.gameObject().AddComponent<SpaceMissionLine>();
  engine::Transform& t = rect.transform();
  kit::AddBox(context, "Back", t, kit::Sized(kLaneSize), kit::palette::kInset, kit::palette::kPanelEdge, 10);
  kit::RoundedBox& place = kit::AddBox(context, "Place", t, {{0, 0.5f}, {18, 0}, kPlaceSize}, kit::palette::kSteel,
                                       kit::palette::kSteelDark, 8);
  lane.lblRank = &kit::AddLabel(context, "Rank", place.transform(), kit::Sized(kPlaceTextSize), "",
                                kit::type::kCaption, kit::palette::kInk);
  // Same size as the place box and drawn over its number, so showing it for rank 1 covers the
  // plain label.
  kit::RoundedBox& badge = kit::AddBox(context, "First", place.transform(), kit::Sized(kPlaceSize),
                                       kit::palette::kGold, kit::palette::kGoldEdge, 8);
  kit::AddLabel(context, "One", badge.transform(), kit::Sized(kPlaceTextSize), "1", kit::type::kCaption,
                kit::palette::kInk);
  lane.rankObj = &badge.gameObject();
  lane.lblName = &kit::AddLabel(context, "Name", t, {{0, 0.5f}, {76, 9}, {92, 18}}, "", kit::type::kMinimum,
                                kit::palette::kInk, false);
  // A name is the player's own text: shown as it is, never as markup.
  lane.lblName->richText = false;
  // The two marks give MoveShip its ends, at x -76 and 96. The track below is centred between them
  // at 10 and, being 176 wide, reaches 2 past each. Ship, marks and prize share one parent, which
  // is why their local positions can be compared.
  lane.bottomTrans = &kit::AddRect(context, "Start", t, {{0.5f, 0.5f}, {-76, -8}, {1, 1}}).transform();
  lane.topTrans = &kit::AddRect(context, "Finish", t, {{0.5f, 0.5f}, {96, -8}, {1, 1}}).transform();
  kit::AddBox(context, "Track", t, {{0.5f, 0.5f}, {10, -8}, {176, 4}}, kit::palette::kSteel, kit::palette::kSteel, 2);
  lane.spaceship = &AddRaceShip(context, t, {{0.5f, 0.5f}, {-76, -8}, {30, 24}}, StageShipSkin(1), kRaceShipUnits);
  // This holder is what SetPointsHolder switches, through the label's parent.
  engine::RectTransform& points = kit::AddRect(context, "Points", t, {{1, 0.5f}, {-62, 9}, kPointsSize});
  lane.lblCurPoint = &kit::AddLabel(context, "Value", points.transform(), kit::Sized(kPointsSize), "0",
                                    kit::type::kMinimum, kit::palette::kInkSoft);
  engine::RectTransform& prize = kit::AddRect(context, "Prize", t, {{0.5f, 0.5f}, {136, 0}, {40, 40}});
  kit::AddImage(context, "Chest", prize.transform(), kit::Sized(kChestIconSize), kit::IconSprite(kit::IconKind::Chest));
  engine::Ref<SpaceMissionLine> self = &lane;
  prize.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->ShowListBonusItem();
  });
  // Hidden until ShowGift uncovers it, so there is no claim button before the finish.
  prize.gameObject().SetActive(false);
  lane.prizeObj = &prize.transform();
  engine::RectTransform& fx = kit::AddRect(context, "WinFX", t, {{1, 0.5f}, {-20, 0}, {40, 40}});
  kit::AddImage(context, "Star", fx.transform(), kit::Sized(kStarSize), kit::IconSprite(kit::IconKind::Star));
  fx.gameObject().SetActive(false);
  lane.particleWinFX = &fx.gameObject();
  engine::RectTransform& tip = kit::AddRect(context, "Tip", t, {{0.5f, 0.5f}, {40, 60}, {1, 1}});
  // The item list is shown at half size here to fit a lane.
  tip.transform().SetLocalScale({0.5f, 0.5f, 1});
  lane.popupListBonusItem = &AddPopupListBonusItemUI(context, tip.transform());
  lane.popupListBonusItem->gameObject().SetActive(false);
  return lane;
}

// Lays out the board for either popup type; the type goes to the frame, and `lift` shifts the
// frame upwards.
template <class Shell>
engine::GameObject& BuildBoard(engine::Context& context, const char* prefab, float lift) {
  engine::LoadingScope scope(context);
  kit::PopupPanel frame = AddSpaceMissionFrame<Shell>(context, prefab, "", {340, 540}, {0, lift});
  // The board goes on the frame's parent, the popup's own object, because CloseAction looks for
  // the popup driver beside it.
  engine::GameObject& object = frame.root->transform().parent()->gameObject();
  auto& board = object.AddComponent<PopupSpaceMissionDetail>();
  board.lblSeasonName.push_back(frame.title);
  engine::Transform& content = frame.content->transform();
  board.lblPlanet = &kit::AddLabel(context, "Planet", content, {{0.5f, 1}, {0, -14}, {200, 24}}, "", kit::type::kHeading,
                                   kit::palette::kInk);
  board.lblDes = &kit::AddLabel(context, "Des", content, {{0.5f, 1}, {-20, -50}, {250, 44}}, "", kit::type::kCaption,
                                kit::palette::kInkSoft, false);
  board.lblDes->wrap = true;
  engine::Ref<PopupSpaceMissionDetail> self = &board;
  kit::RoundedBox& prize = kit::AddBox(context, "StagePrize", content, {{1, 1}, {-24, -50}, {44, 44}},
                                       kit::palette::kGold, kit::palette::kGoldEdge, 10);
  kit::AddImage(context, "Chest", prize.transform(), kit::Sized(kChestIconSize), kit::IconSprite(kit::IconKind::Chest));
  prize.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] { if (self) self->TopPrizeAction(); });
  engine::RectTransform& lanes = kit::AddRect(context, "Lanes", content, {{0.5f, 0.5f}, {0, -20}, {316, 400}});
  kit::AsColumn(lanes, {.spacing = kLaneGap, .padding = {0, 0, kLanesTopInset, 0}, .size = kit::StackSize::Placed});
  engine::Context* ctx = &context;
  engine::Transform& list = lanes.transform();
  // Kept by the board and called later when more rows turn up, so the context and the list must
  // live as long as the board.
  board.cloneLine = [ctx, &list](std::size_t index) -> SpaceMissionLine& { return BuildLane(*ctx, list, index); };
  // Five lanes are built ahead; Lane adds others when needed.
  for (std::size_t i = 0; i < 5; ++i) board.listLineRace.push_back(&board.cloneLine(i));
  board.lblTime = &kit::AddLabel(context, "Time", content, {{0.5f, 0}, {-60, 22}, {150, 24}}, "", kit::type::kBody,
                                 kit::palette::kInk);
  kit::AddButton(context, content, {.name = "Info", .label = "Stages", .style = kit::ButtonStyle::Secondary,
                                    .placement = {{0.5f, 0}, {90, 24}, {120, 44}}})
      .button->onClick.AddListener([self] { if (self) self->InfoAction(); });
  engine::RectTransform& bubble = kit::AddRect(context, "PrizeBubble", content, {{1, 1}, {-110, -110}, {1, 1}});
  kit::AddBox(context, "Back", bubble.transform(), kit::Sized(kBubbleSize), kit::palette::kPanel,
              kit::palette::kPanelEdge, 12);
  board.lblRankPrize = &kit::AddLabel(context, "Caption", bubble.transform(), {{0.5f, 0.5f}, {0, 30}, {210, 20}}, "",
                                      kit::type::kCaption, kit::palette::kInk);
  engine::RectTransform& tiles = kit::AddRect(context, "Tiles", bubble.transform(), {{0.5f, 0.5f}, {0, -8}, {1, 1}});
  tiles.transform().SetLocalScale({0.5f, 0.5f, 1});
  board.popupListBonusItem = &AddPopupListBonusItemUI(context, tiles.transform());
  bubble.gameObject().SetActive(false);
  // Gives TopPrizeAction the whole bubble to toggle, not just the item list in it.
  board.prizeBubble = &bubble.gameObject();
  board.btnClose = frame.closeButton;
  frame.closeButton->onClick.AddListener([self] { if (self) self->CloseAction(); });
#if NEMBRIX_MARKETING_BUILD
  PlaceSpaceMissionTool(context, object.transform());
#endif
  return object;
}

}  // namespace

// Registers a builder for each of the two boards; the layout is shared, and only the popup type,
// the prefab name and the lift differ.
void RegisterSpaceMissionBoards(engine::Prefabs& prefabs) {
  prefabs.Register(kSpaceMissionBoardPrefab, [](engine::Context& context) -> engine::GameObject& {
    return BuildBoard<PopupSystemSpaceMissionDetail>(context, kSpaceMissionBoardPrefab, 0);
  });
  // Above a banner ad the board stands higher.
  prefabs.Register(kSpaceMissionBoardBannerPrefab, [](engine::Context& context) -> engine::GameObject& {
    return BuildBoard<PopupSystemSpaceMissionDetailAdsBanner>(context, kSpaceMissionBoardBannerPrefab, 25);
  });
}

}  // namespace game
