/*
 * Shows the ladder of stages, plays the points won or lost since it was last seen, and pays out
 * stage prizes. Enabling the popup starts ShowSequence, which sets every cell from the saved
 * record, puts the rider at the current stage and then plays the moves CheckMovePoint returns.
 * IEMoveAnim and IEMoveAnimLose drive a cell's bar, and the rider and the scroll follow that
 * cell's marker. Points are totals over the whole ladder; each cell takes off prevRankPoint to get
 * its own share. Claiming runs separately, from a cell's button.
 */
#include "game/ui/popups/popup_balloon_rise_detail.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/board/board_sprites.h"
#include "game/core/game_sounds.h"
#include "game/events/balloon_rise_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/balloon_rise_character_control.h"
#include "game/ui/popups/popup_balloon_rise_join.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/views/jetpack_figures.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/balloon_rise_tool.h"
#endif

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{336, 536};
// Up, clear of the banner under the popup.
constexpr engine::Vec2 kPanelOffset{0, 22};
// Stages are numbered 0 to 9, the bottom cell being 0.
constexpr std::int32_t kStages = 10;
constexpr engine::Vec2 kCellSize{240, 64};
constexpr engine::Vec2 kTrackSize{100, 18};
constexpr engine::Vec2 kListSize{310, 420};
// The rider flies up the lane left of the cells.
constexpr float kLane = 62;
constexpr engine::Vec2 kRiderSize{56, 64};
constexpr float kRiderUnits = 0.48f;
// The sky spans twice the ladder's view and moves an eighth as far.
constexpr float kSkyParallax = 0.125f;
constexpr float kScrollSeconds = 0.5f;
// Time between two steps of a climbing bar, so 20 steps take one second.
constexpr float kStepSeconds = 0.05f;
constexpr const char* kPlacement = "balloon_rise_";
constexpr const char* kBoxBreak = "Break";
// How long the broken box stays in sight before its holder is hidden.
constexpr float kBoxHideSeconds = 2;
constexpr engine::Vec2 kBoxSize{44, 44};

// Searches by the cell's own stage number. Gives null for a stage outside the ladder, which the
// callers use to skip it or to fall back to another.
BalloonRiseCellUI* CellOf(const std::vector<engine::Ref<BalloonRiseCellUI>>& cells, std::int32_t stage) {
  for (const auto& cell : cells)
    if (cell && cell->index == stage) return cell.get();
  return nullptr;
}

}  // namespace

// Sets the whole cell for a stage without any animation. It can run again on the same cell, for a
// reopening or a new season, so it sets shown parts as well as hidden ones.
void BalloonRiseCellUI::ShowHasFinished(bool finished, bool claimed, std::int32_t stage) {
  index = stage;
  hasFinished = finished;
  hasClaimed = claimed;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  // The point where this stage begins, which the bar, its label and its ticks are measured from.
  prevRankPoint = ladder ? ladder->GetPoint(stage - 1) : 0;
  if (lblPoint && ladder) lblPoint->text = std::to_string(ladder->GetPoint(stage));
  kit::SetShown(btnClaim, finished && !claimed);
  kit::SetShown(finisedObj, finished && claimed);
  kit::SetShown(activePoint, finished);
  if (engine::SkeletonGraphic* box = boxSkeleton.get()) {
    // The holder is switched rather than the box itself, the same object BreakBox hides, so an
    // unclaimed stage gets its box back.
    box->transform().parent()->gameObject().SetActive(!claimed);
    box->player().state.ClearTrack(0);
  }
  // One tick for each point the stage needs. A finished stage keeps the ticks it had.
  if (!finished && ladder) ShowLinePoints(ladder->GetPoint(stage) - prevRankPoint);
  // Uses the last point rather than the current total, so the bar stands where the coming
  // animation starts.
  const std::int32_t shown = ladder ? ladder->balloonRiseSaveModel->lastPoint : 0;
  // A finished stage is given its own end point and so comes out full. For a stage still ahead the
  // last point lies below its start, and the clamp leaves it empty.
  AnimMoveProgress(finished ? static_cast<float>(ladder->GetPoint(stage)) : static_cast<float>(shown));
  // Has to follow AnimMoveProgress, which shows the marker on whichever cell it is called for;
  // this leaves it on the current stage only.
  kit::SetShown(movePointObj, ladder && stage == ladder->balloonRiseSaveModel->id && !finished);
}

// Takes a ladder total, not a count within the stage. In a stage from 10 to 15, a point of 12
// fills 2 / 5 = 0.4 of the bar and the label reads "2/5".
void BalloonRiseCellUI::AnimMoveProgress(float point) {
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  // At least 1, so a stage without a span of its own does not divide by zero.
  const float size = static_cast<float>(std::max(ladder->GetPoint(index) - prevRankPoint, 1));
  if (sldProgress) sldProgress->fillAmount = std::clamp((point - static_cast<float>(prevRankPoint)) / size, 0.f, 1.f);
  kit::SetShown(movePointObj, true);
  if (lblMovePoint) {
    // The fraction is cut off for the label while the bar keeps it: at 12.5 the bar is half full
    // and the label still says 2.
    const auto inside = std::clamp(static_cast<std::int32_t>(point) - prevRankPoint, 0, static_cast<std::int32_t>(size));
    lblMovePoint->text = std::to_string(inside) + "/" + std::to_string(static_cast<std::int32_t>(size));
  }
}

// Ends a move on its exact point, which the stepped loops stop short of. The marker is hidden
// after AnimMoveProgress because that call shows it.
void BalloonRiseCellUI::FinishAnimMove(std::int32_t point, bool finished) {
  AnimMoveProgress(static_cast<float>(point));
  if (finished) {
    hasFinished = true;
    kit::SetShown(btnClaim, !hasClaimed);
    kit::SetShown(activePoint, true);
    kit::SetShown(fxActive, true);
    kit::SetShown(movePointObj, false);
  }
}

// The first tick serves as the pattern for the others. Ticks are added when too few exist and
// hidden when too many, so a cell can be set again with another count.
void BalloonRiseCellUI::ShowLinePoints(std::int32_t count) {
  if (linePoints.empty() || !linePoints.front()) return;
  engine::RectTransform& pattern = *linePoints.front();
  engine::Transform* bar = pattern.transform().parent();
  while (static_cast<std::int32_t>(linePoints.size()) < count && bar)
    linePoints.push_back(&kit::AddRect(context(), "Tick", *bar, {{0, 0.5f}, {0, 0}, pattern.sizeDelta()}));
  const float width = bar ? engine::RequireRectTransform(bar->gameObject()).sizeDelta().x : 0;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(linePoints.size()); ++i) {
    engine::RectTransform* tick = linePoints[i].get();
    if (!tick) continue;
    const bool shown = i < count;
    tick->gameObject().SetActive(shown);
    if (!shown) continue;
    // Ticks added above have no image yet; they get one in the pattern's colour the first time
    // they are shown.
    if (!tick->gameObject().GetComponent<engine::UiImage>())
      tick->gameObject().AddComponent<engine::UiImage>().color = pattern.gameObject().GetComponent<engine::UiImage>()->color;
    // Each mark closes one point's share of the bar.
    tick->SetAnchoredPosition({width * static_cast<float>(i + 1) / static_cast<float>(count), 0});
  }
}

// Plays the break once, without looping, and hides the box's holder after two seconds.
void BalloonRiseCellUI::BreakBox() {
  engine::SkeletonGraphic* box = boxSkeleton.get();
  if (!box) return;
  box->player().state.SetAnimation(0, kBoxBreak, false);
  // Held as a reference that can go empty, since the call comes two seconds later and the cell may
  // be gone by then.
  engine::Ref<engine::GameObject> holder = &box->transform().parent()->gameObject();
  context().tweens().DelayedCall(*this, kBoxHideSeconds, [holder] { kit::SetShown(holder, false); });
  Haptics().TriggerVibrate();
  Sound().PlaySound(SOUND_TYPE::WoodBreak);
}

// Pays the stage's prize through a newly made claim popup. CanClaim is asked before anything else
// happens, so a further press on a claimed or unfinished stage ends with the click sound and the
// vibration.
void BalloonRiseCellUI::ClaimAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || !ladder->CanClaim(index)) return;
  if (PopupBalloonRiseDetail* screen = PopupBalloonRiseDetail::instance.get(); screen && screen->characterControl)
    screen->characterControl->ClaimReward(ladder->balloonRiseSaveModel->rankPoint > 0);
  const BalloonRiseModel* stage = ladder->balloonRiseAssetsData.GetRankWitID(index);
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemClaimBonusItem>(context());
  PopupClaimItemControl* claim = shell ? shell->GetComponent<PopupClaimItemControl>() : nullptr;
  // Without the stage's data or the claim popup nothing is marked, so the prize can still be
  // claimed later.
  if (!stage || !claim) {
    engine::log::Error("The Jetpack Ride prize of stage {} cannot be paid: no claim popup", index);
    return;
  }
  if (auto* driver = shell->GetComponent<BaseGame::PopupController>()) driver->ShowPopup();
  // Granted first, then marked and saved with the grant: a refused grant leaves the box to claim.
  if (!claim->ClaimListItemBalloonRise(stage->Prizes(), kPlacement + std::to_string(index), transform())) return;
  ladder->MarkClaimed(index);
  // From here on only the view changes, since the claim is already marked. The cell's own flag is
  // set too, so a later FinishAnimMove does not bring the button back.
  BreakBox();
  hasClaimed = true;
  kit::SetShown(btnClaim, false);
  kit::SetShown(finisedObj, true);
  if (HomeButtonBalloonRise* button = HomeButtonBalloonRise::instance.get()) button->UpdateProgress();
}

// Old routines are stopped before the new one starts, so two sequences never move the rider and
// the bars at once.
void PopupBalloonRiseDetail::OnEnable() {
  updateTime_ = 1;
  ShowTime();
  StopAllRoutines();
  StartRoutine(ShowSequence());
}

// Counts unscaled time, so the countdown text keeps refreshing while the game's time scale is 0.
// ShowTime sets the counter back to 0.
void PopupBalloonRiseDetail::Update() {
  updateTime_ += context().time.unscaledDeltaTime;
  if (updateTime_ > 1) ShowTime();
}

// Compares the ladder's position with the last one handled, so drags and glides alike move the sky
// without either having to report it.
void PopupBalloonRiseDetail::LateUpdate() {
  engine::ScrollRect* ladder = scrollRect.get();
  if (!ladder) return;
  const float position = ladder->verticalNormalizedPosition();
  if (position != shownScroll_) OnScrollRectChanged({0, position});
}

// A position beyond an end is set back and the sky is left alone for now. shownScroll_ still holds
// the outside value, so the next LateUpdate sees a change and moves the sky then.
void PopupBalloonRiseDetail::OnScrollRectChanged(engine::Vec2 position) {
  shownScroll_ = position.y;
  engine::ScrollRect* ladder = scrollRect.get();
  if (ladder && position.y > 1) return ladder->SetVerticalNormalizedPosition(1);
  if (ladder && position.y < 0) return ladder->SetVerticalNormalizedPosition(0);
  // The sky runs from 0 to 0.125 while the ladder runs from 0 to 1. With a picture 840 high in a
  // view of 420, that is 52.5 of the 420 it could travel.
  if (engine::ScrollRect* sky = scrollRectBg.get()) sky->SetVerticalNormalizedPosition(position.y * kSkyParallax);
}

// Position 1 shows the top of the list and 0 its foot. With `tween` the list glides there in half
// a second; without it the list jumps, which suits callers that follow a moving target step by
// step.
void PopupBalloonRiseDetail::ScrollToTarget(const engine::Transform& target, bool tween) {
  engine::ScrollRect* ladder = scrollRect.get();
  engine::RectTransform* list = content.get();
  if (!ladder || !list) return;
  if (!target.IsChildOf(list->transform())) {
    engine::log::Warning("Target is not a child of the content.");
    return;
  }
  // The target's middle at the middle of the view.
  const engine::RectTransform* view =
      ladder->viewport ? ladder->viewport.get() : ladder->gameObject().GetComponent<engine::RectTransform>();
  const float contentHeight = list->size().y, viewHeight = view ? view->size().y : 0;
  // A list that fits its view has nothing to scroll, and the division below would have no positive
  // divisor.
  if (contentHeight <= viewHeight) return;
  const engine::Vec3 at = target.position();
  // Negative below the content's origin, which the formula takes to be its top edge.
  const float fromTop = list->transform().InverseTransformPoint({at.x, at.y}).y;
  // For a list 700 high in a view of 420 and a target 250 below the top: (700 - 250 - 210) / (700
  // - 420) = 0.86. Targets near either end are clamped, so they show off centre rather than
  // leaving a gap.
  const float position = std::clamp((contentHeight + fromTop - viewHeight / 2) / (contentHeight - viewHeight), 0.f, 1.f);
  if (!tween) return ladder->SetVerticalNormalizedPosition(position);
  // The glide outlives this call, so it holds a reference it can test at each step.
  engine::Ref<engine::ScrollRect> glide = ladder;
  context()
      .tweens()
      .Float(ladder->verticalNormalizedPosition(), position, kScrollSeconds,
             [glide](float value) {
               if (glide) glide->SetVerticalNormalizedPosition(value);
             })
      .SetTarget(transform());
}

// Takes over the marker's height only; the rider stays in its lane. World positions are used
// because holder and marker have different parents.
void PopupBalloonRiseDetail::HolderToMarker(const BalloonRiseCellUI& cell) {
  engine::Transform* holder = moveTrans.get();
  const engine::GameObject* marker = cell.movePointObj.get();
  if (!holder || !marker) return;
  const engine::Vec3 at = holder->position();
  holder->SetPosition({at.x, marker->transform().position().y, at.z});
}

// Also restarts the one-second count, so a direct call puts off the next refresh by Update.
void PopupBalloonRiseDetail::ShowTime() {
  updateTime_ = 0;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || !lblTime) return;
  lblTime->text = ladder->balloonRiseSaveModel->eventStatus == EventStatus::Finished
                      ? kit::Term(context(), "ended")
                      : GameHelper::StringTime(ladder->remainTime);
}

// A hidden popup needs nothing here, since its next OnEnable does the same work.
void PopupBalloonRiseDetail::StartNewSeason() {
  if (!gameObject().activeInHierarchy()) return;
  ShowTime();
  StopAllRoutines();
  StartRoutine(ShowSequence());
}

void PopupBalloonRiseDetail::InfoAction() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  ShowBalloonRiseInfo(context());
}

void PopupBalloonRiseDetail::CloseAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  gameObject().SetActive(false);
}

// The whole course of an opening: set the cells, place the rider, then play the climb, the fall
// and the rise in turn. Scrolling is blocked while the ladder is set up and again within each
// move.
engine::Routine PopupBalloonRiseDetail::ShowSequence() {
  kit::SetShown(blockScrollObj, true);
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) co_return;
  // The rider stays hidden until its stage is known, so it is not seen jumping to its place.
  if (moveTrans) moveTrans->gameObject().SetActive(false);
  // Done before the record is read below, so the cells and the moves reflect it.
  if (ladder->balloonRiseSaveModel->tempPoint > 0) ladder->SetPoint();
  co_await engine::NextFrame{};
  const BalloonRiseSaveModel& record = *ladder->balloonRiseSaveModel;
  for (std::size_t i = 0; i < balloonRiseCellUIs.size(); ++i) {
    const auto stage = static_cast<std::int32_t>(i);
    // The record's id is the current stage. With an id of 3, stages 0 to 2 are finished, 3 is
    // under way and 4 to 9 are ahead.
    balloonRiseCellUIs[i]->ShowHasFinished(stage < record.id, record.Claimed(stage), stage);
  }
  co_await engine::WaitSeconds{0.25f};
  isInit = true;
  // The rider waits at the current stage, or at the last one once every stage is passed.
  BalloonRiseCellUI* current = CellOf(balloonRiseCellUIs, record.id);
  // With all ten stages passed the id is 10, which has no cell, so the rider goes to stage 9.
  if (!current) current = CellOf(balloonRiseCellUIs, record.id - 1);
  if (current && moveTrans) {
    HolderToMarker(*current);
    moveTrans->gameObject().SetActive(true);
    if (current->movePointObj) ScrollToTarget(current->movePointObj->transform(), true);
    // True when the last point lies past the start of the stage: a last point of 12 in a stage
    // that begins at 10 counts, one of 10 does not.
    if (characterControl) characterControl->EndFlyUp(record.lastPoint - ladder->GetPoint(record.id - 1) > 0, false);
  }
  co_await engine::NextFrame{};
  kit::SetShown(blockScrollObj, false);
  // Asked for only after the cells show the old state, since the moves start from there. Each one
  // is awaited, so the next begins where it ended.
  BalloonRiseMove move = ladder->CheckMovePoint();
  if (!move.climb.empty()) {
    engine::Routine climb = IEMoveAnim(std::move(move.climb));
    co_await std::move(climb);
  }
  if (move.fall) {
    engine::Routine fall = IEMoveAnimLose(*move.fall);
    co_await std::move(fall);
    if (move.rise) {
      // A rise is a climb of a single span, so it goes through the same animation. It is played
      // only after a fall.
      std::vector<BalloonRiseRankPoint> rise{*move.rise};
      engine::Routine back = IEMoveAnim(std::move(rise));
      co_await std::move(back);
    }
  }
  // The notification count and the home button are refreshed last, once the moves have been
  // played.
  ladder->GetNumbNotifi();
  if (HomeButtonBalloonRise* button = HomeButtonBalloonRise::instance.get()) button->UpdateProgress();
}

// The spans are taken by value because the routine outlives the call that starts it and reads them
// across many frames. They are played in order, one cell at a time.
engine::Routine PopupBalloonRiseDetail::IEMoveAnim(std::vector<BalloonRiseRankPoint> spans) {
  kit::SetShown(blockScrollObj, true);
  co_await engine::WaitSeconds{0.5f};
  if (characterControl) characterControl->FlyUp();
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{0.75f};
  for (const BalloonRiseRankPoint& span : spans) {
    BalloonRiseCellUI* cell = CellOf(balloonRiseCellUIs, span.id);
    if (!cell) continue;
    float left = static_cast<float>(span.endPoint - span.startPoint);
    // A tenth of the span at most, so a bar takes at least about ten steps. From 10 to 15 with a
    // rankPoint of 40 the step is min(2, 0.5) = 0.5, which makes ten steps; with a rankPoint of 5
    // it is 0.25, which makes twenty.
    float step = std::min(static_cast<float>(span.rankPoint) / 20, left / 10);
    // Without a positive step `left` would never run down and the loop would not end.
    if (step <= 0) step = 0.1f;
    while (left > 0) {
      cell->AnimMoveProgress(static_cast<float>(span.endPoint) - left);
      // Upwards only, so a marker that lies below the rider does not pull it back down during a
      // climb.
      FollowMarker(*cell, true);
      left -= step;
      co_await engine::WaitSeconds{kStepSeconds};
    }
    cell->FinishAnimMove(span.endPoint, span.finised);
    // FinishAnimMove has just hidden the marker of a finished stage, but its position can still be
    // read. The rider comes to rest there after the last span.
    if (&span == &spans.back() && span.finised) HolderToMarker(*cell);
    co_await engine::WaitSeconds{0.25f};
  }
  kit::SetShown(blockScrollObj, false);
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (characterControl && ladder) characterControl->EndFlyUp(ladder->balloonRiseSaveModel->rankPoint > 0, true);
}

// Moves the rider to the marker, then the list to keep the marker in view. The scroll jumps, as a
// new half-second glide at each step would overlap the one before.
void PopupBalloonRiseDetail::FollowMarker(const BalloonRiseCellUI& cell, bool onlyUp) {
  const engine::GameObject* marker = cell.movePointObj.get();
  if (!marker || !moveTrans) return;
  // With onlyUp the rider moves only while it is below the marker; a fall passes false so that it
  // can go down.
  if (!onlyUp || moveTrans->position().y < marker->transform().position().y) HolderToMarker(cell);
  ScrollToTarget(marker->transform(), false);
}

// Steps down one point at a time, 0.08 s each. A fall from 15 to 12 shows 15, 14 and 13 in the
// loop, and FinishAnimMove then sets 12.
engine::Routine PopupBalloonRiseDetail::IEMoveAnimLose(BalloonRiseRankPoint fall) {
  kit::SetShown(blockScrollObj, true);
  co_await engine::WaitSeconds{1};
  const float drop = static_cast<float>(fall.startPoint - fall.endPoint);
  // The rider is told whether the fall is longer than two points.
  if (characterControl) characterControl->FlyFalse(drop > 2);
  co_await engine::WaitSeconds{0.8f};
  if (BalloonRiseCellUI* cell = CellOf(balloonRiseCellUIs, fall.id)) {
    for (float done = 0; done < drop; done += 1) {
      cell->AnimMoveProgress(static_cast<float>(fall.startPoint) - done);
      FollowMarker(*cell, false);
      co_await engine::WaitSeconds{0.08f};
    }
    cell->FinishAnimMove(fall.endPoint, false);
    if (characterControl) characterControl->FlyFalseEnd();
  }
  // Reported only after the steps, so a sequence stopped halfway does not count the fall as shown.
  if (BalloonRiseManager* ladder = BalloonRiseManager::Loaded()) ladder->FallShown();
  kit::SetShown(blockScrollObj, false);
}

namespace {

// Builds one stage's cell in its neutral state and stores its parts in the component. The bar's
// fill and the state marks are set later, when ShowSequence calls ShowHasFinished.
BalloonRiseCellUI& AddCell(engine::Context& context, engine::Transform& list, std::int32_t stage) {
  kit::RoundedBox& box = kit::AddBox(context, "Stage" + std::to_string(stage), list, kit::Sized(kCellSize),
                                     kit::palette::kInset, kit::palette::kPanelEdge, 12);
  auto& cell = box.gameObject().AddComponent<BalloonRiseCellUI>();
  cell.index = stage;
  kit::Row row = kit::AsRow(box.rectTransform(), {.spacing = 8, .padding = {10, 10, 0, 0},
                                                  .size = kit::StackSize::Placed});
  cell.lblPoint = &kit::AddLabel(context, "Point", row, kit::Sized({36, 30}), "", kit::type::kHeading);
  kit::Column middle = kit::AddColumn(context, "Progress", row, {.spacing = 2});
  engine::RectTransform& track = kit::AddRect(context, "Track", middle, kit::Sized(kTrackSize));
  track.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kPill;
  auto& fill = kit::AddStretched(context, "Fill", track.transform()).gameObject().AddComponent<engine::UiImage>();
  fill.color = kit::palette::kGreen;
  // The progress is shown through fillAmount, which needs a filled image.
  fill.type = engine::ImageType::kFilled;
  fill.fillAmount = 0;
  cell.sldProgress = &fill;
  engine::RectTransform& tick = kit::AddRect(context, "Tick", track.transform(), {{0, 0.5f}, {0, 0}, {2, kTrackSize.y}});
  tick.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kPanelEdge;
  // This first tick is the pattern ShowLinePoints copies for size and colour, so it must exist
  // before that runs.
  cell.linePoints.push_back(&tick);
  cell.lblMovePoint = &kit::AddLabel(context, "Moved", middle, kit::Sized({kTrackSize.x, 18}), "", kit::type::kCaption);
  engine::RectTransform& prize = kit::AddRect(context, "Prize", row, kit::Sized({70, 50}));
  engine::RectTransform& holder = kit::AddRect(context, "BoxHolder", prize.transform(), kit::Sized(kBoxSize));
  cell.boxSkeleton = &holder.gameObject().AddComponent<engine::SkeletonGraphic>(JetpackBoxSkeleton());
  cell.boxSkeleton->player().state.SetAnimation(0, "Idle", true);
  cell.fxActive = &kit::AddImage(context, "Glow", prize.transform(), kit::Sized({64, 64}), engine::sprites::kCircle)
                       .gameObject();
  cell.fxActive->GetComponent<engine::UiImage>()->color = kit::palette::kGold.WithAlpha(0.35f);
  // First among its siblings, so the glow is drawn behind the box.
  cell.fxActive->transform().SetAsFirstSibling();
  kit::KitButton claim = kit::AddButton(context, prize.transform(), {"Claim", kit::Term(context, "claim"),
                                        kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                        kit::Sized({70, 34})});
  // The handler goes through a reference, so a click after the cell is gone does nothing.
  engine::Ref<BalloonRiseCellUI> self = &cell;
  claim.button->onClick.AddListener([self] {
    if (self) self->ClaimAction();
  });
  cell.btnClaim = &claim.button->gameObject();
  cell.finisedObj = &kit::AddLabel(context, "Claimed", prize.transform(), kit::Sized({70, 30}),
                                   kit::Term(context, "balloon_rise_claimed"), kit::type::kCaption, kit::palette::kGreen)
                         .gameObject();
  cell.activePoint = &kit::AddImage(context, "Done", box.transform(), {{0, 1}, {8, -8}, {18, 18}},
                                    kit::IconSprite(kit::IconKind::Star))
                          .gameObject();
  kit::Free(*cell.activePoint->GetComponent<engine::RectTransform>());
  // The marker pokes out into the rider's lane, at the cell's middle.
  kit::RoundedBox& marker = kit::AddBox(context, "Marker", box.transform(), {{0, 0.5f}, {-4, 0}, {14, 14}},
                                        kit::palette::kGold, kit::palette::kGoldEdge, 7);
  kit::Free(marker);
  cell.movePointObj = &marker.gameObject();
  // Everything that depends on progress starts hidden. ShowHasFinished and AnimMoveProgress bring
  // out what applies, while the glow waits for a stage finished during an animation.
  for (auto* hidden : {&cell.btnClaim, &cell.finisedObj, &cell.activePoint, &cell.movePointObj, &cell.fxActive})
    kit::SetShown(*hidden, false);
  return cell;
}

// Behind the ladder, the sky it climbs through: a view of its own that the screen scrolls with the ladder.
engine::ScrollRect& AddSky(engine::Context& context, engine::Transform& ladder) {
  engine::RectTransform& view = kit::AddStretched(context, "Sky", ladder);
  // First among its siblings, so the cells are drawn over the sky.
  view.transform().SetAsFirstSibling();
  auto& sky = view.gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform& picture = kit::AddRect(context, "Picture", view.transform(),
                                                {{0.5f, 1}, {0, -kListSize.y}, {kListSize.x, 2 * kListSize.y}});
  // The picture takes no pointer hits, so drags reach the ladder.
  picture.gameObject().AddComponent<engine::UiImage>(kJetpackSkySprite).raycastTarget = false;
  sky.content = &picture;
  return sky;
}

// The rider in its holder, flying up the lane beside the cells.
BalloonRiseCharacterControl& AddRider(engine::Context& context, engine::Transform& ladder) {
  // Starts at x = 62 / 2 + 2 = 33, about the middle of the lane. HolderToMarker keeps that x and
  // replaces the height.
  engine::RectTransform& holder = kit::AddRect(context, "Rider", ladder, {{0, 1}, {kLane / 2 + 2, -40}, kRiderSize});
  // The holder shares its parent with the cells but must not be stacked among them, since the
  // animations move it freely.
  kit::Free(holder);
  // Without a skin manager or a current skin the rider falls back to the plain screw head.
  const ZidudSkinData* skin = ZidudSkinManager::Exists() ? ZidudSkinManager::instance->GetCurrentSkin() : nullptr;
  auto& figure = holder.gameObject().AddComponent<engine::SkeletonGraphic>(
      JetpackRiderSkeleton(skin ? skin->zidudSpr : std::string(sprites::kScrewHead)));
  figure.unitScale = kRiderUnits;
  figure.player().state.SetAnimation(0, rider_animations::kIdle, true);
  auto& rider = holder.gameObject().AddComponent<BalloonRiseCharacterControl>();
  rider.charSkeleton = &figure;
  rider.fx_claim = cues::kJetpackClaim;
  rider.fx_lauch = cues::kJetpackLaunch;
  rider.fx_idle = cues::kJetpackHover;
  rider.fx_fail = cues::kJetpackFail;
  // Hidden until ShowSequence has found the stage it belongs to.
  holder.gameObject().SetActive(false);
  return rider;
}

}  // namespace

// Builds the popup hidden, with its cells, sky, rider and block all wired, since OnEnable starts
// ShowSequence and that uses them at once.
PopupBalloonRiseDetail& BuildPopupBalloonRiseDetail(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupBalloonRiseDetail",
                                             kit::Term(context, "balloon_rise_title"), kPanelSize, kPanelOffset);
  // First among the root's children, so the dimmer lies behind the panel.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  PopupBalloonRiseDetail& popup = frame.root->gameObject().AddComponent<PopupBalloonRiseDetail>();
  frame.closeButton->onClick.AddListener([&popup] { popup.CloseAction(); });
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 6, .padding = {6, 6, 8, 8},
                                                         .along = kit::Align::Start, .size = kit::StackSize::Placed});
  kit::Row top = kit::AddRow(context, "Top", content, {.spacing = 8});
  popup.lblTime = &kit::AddLabel(context, "Time", top, kit::Sized({200, 26}), "", kit::type::kBody);
  kit::KitButton info = kit::AddButton(context, top, {"Info", "?", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                                      kit::Sized({56, 30})});
  info.button->onClick.AddListener([&popup] { popup.InfoAction(); });
  kit::ScrollList list = kit::AddScrollList(context, "Ladder", content, kit::Sized(kListSize), {kLane, 4, 6, 6}, 6,
                                            engine::Color::Clear());
  popup.scrollRect = list.scroll;
  popup.content = list.content;
  popup.scrollRectBg = &AddSky(context, list.scroll->transform());
  // The ladder rises: the first stage at the foot, where the season starts.
  popup.balloonRiseCellUIs.resize(kStages);
  // Added from the top stage down, because the list stacks downwards. The vector was sized
  // beforehand so that each cell still lands at the index of its stage, as ShowSequence expects.
  for (std::int32_t stage = kStages - 1; stage >= 0; --stage)
    popup.balloonRiseCellUIs[static_cast<std::size_t>(stage)] = &AddCell(context, list.content->transform(), stage);
  // Added after the cells, so the rider is drawn over them.
  BalloonRiseCharacterControl& rider = AddRider(context, list.content->transform());
  popup.characterControl = &rider;
  popup.moveTrans = &rider.transform();
  // Stretched over the popup as the last part of the screen itself. Its image is clear, so while
  // it is on it holds off input without being seen.
  engine::RectTransform& block = kit::AddStretched(context, "Block", frame.root->transform());
  block.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  popup.blockScrollObj = &block.gameObject();
  block.gameObject().SetActive(false);
  frame.root->gameObject().SetActive(false);
#if NEMBRIX_MARKETING_BUILD
  PlaceBalloonRiseTool(context, frame.root->transform());
#endif
  return popup;
}

}  // namespace game
