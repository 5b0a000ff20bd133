#include "game/ui/popups/popup_balloon_rise_detail.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_balloon_rise_join.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/views/home_button_balloon_rise.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{336, 536};
// Up, clear of the banner under the popup.
constexpr engine::Vec2 kPanelOffset{0, 22};
constexpr std::int32_t kStages = 10;
constexpr engine::Vec2 kCellSize{290, 64};
constexpr engine::Vec2 kTrackSize{150, 18};
constexpr float kStepSeconds = 0.05f;
constexpr const char* kPlacement = "balloon_rise_";

BalloonRiseCellUI* CellOf(const std::vector<engine::Ref<BalloonRiseCellUI>>& cells, std::int32_t stage) {
  for (const auto& cell : cells)
    if (cell && cell->index == stage) return cell.get();
  return nullptr;
}

}  // namespace

void BalloonRiseCellUI::ShowHasFinished(bool finished, bool claimed, std::int32_t stage) {
  index = stage;
  hasFinished = finished;
  hasClaimed = claimed;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  prevRankPoint = ladder ? ladder->GetPoint(stage - 1) : 0;
  if (lblPoint && ladder) lblPoint->text = std::to_string(ladder->GetPoint(stage));
  kit::SetShown(btnClaim, finished && !claimed);
  kit::SetShown(finisedObj, finished && claimed);
  kit::SetShown(activePoint, finished);
  const std::int32_t shown = ladder ? ladder->balloonRiseSaveModel->lastPoint : 0;
  AnimMoveProgress(finished ? static_cast<float>(ladder->GetPoint(stage)) : static_cast<float>(shown));
}

void BalloonRiseCellUI::AnimMoveProgress(float point) {
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  const float size = static_cast<float>(std::max(ladder->GetPoint(index) - prevRankPoint, 1));
  if (sldProgress) sldProgress->fillAmount = std::clamp((point - static_cast<float>(prevRankPoint)) / size, 0.f, 1.f);
  if (lblMovePoint) {
    const auto inside = std::clamp(static_cast<std::int32_t>(point) - prevRankPoint, 0, static_cast<std::int32_t>(size));
    lblMovePoint->text = std::to_string(inside) + "/" + std::to_string(static_cast<std::int32_t>(size));
  }
}

void BalloonRiseCellUI::FinishAnimMove(std::int32_t point, bool finished) {
  AnimMoveProgress(static_cast<float>(point));
  if (finished) {
    hasFinished = true;
    kit::SetShown(btnClaim, !hasClaimed);
    kit::SetShown(activePoint, true);
  }
}

void BalloonRiseCellUI::ClaimAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || !ladder->CanClaim(index)) return;
  const BalloonRiseModel* stage = ladder->balloonRiseAssetsData.GetRankWitID(index);
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemClaimBonusItem>(context());
  PopupClaimItemControl* claim = shell ? shell->GetComponent<PopupClaimItemControl>() : nullptr;
  if (!stage || !claim) {
    engine::log::Error("The Jetpack Ride prize of stage {} cannot be paid: no claim popup", index);
    return;
  }
  if (auto* driver = shell->GetComponent<BaseGame::PopupController>()) driver->ShowPopup();
  // Granted first, then marked and saved with the grant: a refused grant leaves the box to claim.
  if (!claim->ClaimListItemBalloonRise(stage->Prizes(), kPlacement + std::to_string(index), transform())) return;
  ladder->MarkClaimed(index);
  hasClaimed = true;
  kit::SetShown(btnClaim, false);
  kit::SetShown(finisedObj, true);
  if (HomeButtonBalloonRise* button = HomeButtonBalloonRise::instance.get()) button->UpdateProgress();
}

void PopupBalloonRiseDetail::OnEnable() {
  updateTime_ = 1;
  ShowTime();
  StopAllRoutines();
  StartRoutine(ShowSequence());
}

void PopupBalloonRiseDetail::Update() {
  updateTime_ += context().time.unscaledDeltaTime;
  if (updateTime_ > 1) ShowTime();
}

void PopupBalloonRiseDetail::ShowTime() {
  updateTime_ = 0;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || !lblTime) return;
  lblTime->text = ladder->balloonRiseSaveModel->eventStatus == EventStatus::Finished
                      ? kit::Term(context(), "ended")
                      : GameHelper::StringTime(ladder->remainTime);
}

void PopupBalloonRiseDetail::StartNewSeason() {
  if (!gameObject().activeInHierarchy()) return;
  ShowTime();
  StopAllRoutines();
  StartRoutine(ShowSequence());
}

void PopupBalloonRiseDetail::ScrollToTarget(const engine::RectTransform& target, bool tween) {
  engine::ScrollRect* ladder = scrollRect.get();
  const engine::RectTransform* box = content.get();
  if (!ladder || !box || !target.transform().IsChildOf(box->transform())) {
    engine::log::Warning("Target is not a child of the content.");
    return;
  }
  const float contentHeight = box->rect().size().y;
  const float viewHeight = ladder->viewRect().rect().size().y;
  // A ladder that fits its window has nowhere to scroll.
  if (contentHeight <= viewHeight) return;
  // The target's lower-left corner, measured up from the content's bottom edge.
  const float y = box->ScreenToLocalPoint(target.LocalToScreenPoint(target.rect().min)).y - box->rect().min.y;
  const float to = std::clamp(y / (contentHeight - viewHeight) + viewHeight * -0.5f / contentHeight, 0.f, 1.f);
  scrollTween_.Kill();
  if (!tween) {
    ladder->SetVerticalNormalizedPosition(to);
    return;
  }
  engine::Ref<engine::ScrollRect> moved = ladder;
  scrollTween_ = context()
                     .tweens()
                     .Float(ladder->verticalNormalizedPosition(), to, 0.5f,
                            [moved](float v) { if (moved) moved->SetVerticalNormalizedPosition(v); })
                     .SetTarget(*this);
}

BalloonRiseCellUI* PopupBalloonRiseDetail::CurrentCell() const {
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return nullptr;
  const std::int32_t id = ladder->balloonRiseSaveModel->id;
  if (BalloonRiseCellUI* cell = CellOf(balloonRiseCellUIs, id)) return cell;
  return CellOf(balloonRiseCellUIs, id - 1);
}

void PopupBalloonRiseDetail::ScrollTo(const BalloonRiseCellUI& cell, bool tween) {
  if (const auto* rect = cell.gameObject().GetComponent<engine::RectTransform>()) ScrollToTarget(*rect, tween);
}

void PopupBalloonRiseDetail::InfoAction() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  ShowBalloonRiseInfo(context());
}

void PopupBalloonRiseDetail::CloseAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  gameObject().SetActive(false);
}

engine::Routine PopupBalloonRiseDetail::ShowSequence() {
  kit::SetShown(blockScrollObj, true);
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) co_return;
  if (ladder->balloonRiseSaveModel->tempPoint > 0) ladder->SetPoint();
  co_await engine::NextFrame{};
  const BalloonRiseSaveModel& record = *ladder->balloonRiseSaveModel;
  for (std::size_t i = 0; i < balloonRiseCellUIs.size(); ++i) {
    const auto stage = static_cast<std::int32_t>(i);
    balloonRiseCellUIs[i]->ShowHasFinished(stage < record.id, record.Claimed(stage), stage);
  }
  co_await engine::WaitSeconds{0.25f};
  isInit = true;
  if (const BalloonRiseCellUI* current = CurrentCell()) ScrollTo(*current, true);
  co_await engine::NextFrame{};
  kit::SetShown(blockScrollObj, false);
  BalloonRiseMove move = ladder->CheckMovePoint();
  if (!move.climb.empty()) {
    engine::Routine climb = IEMoveAnim(std::move(move.climb));
    co_await std::move(climb);
  }
  if (move.fall) {
    engine::Routine fall = IEMoveAnimLose(*move.fall);
    co_await std::move(fall);
    if (move.rise) {
      std::vector<BalloonRiseRankPoint> rise{*move.rise};
      engine::Routine back = IEMoveAnim(std::move(rise));
      co_await std::move(back);
    }
  }
  ladder->GetNumbNotifi();
  if (HomeButtonBalloonRise* button = HomeButtonBalloonRise::instance.get()) button->UpdateProgress();
}

engine::Routine PopupBalloonRiseDetail::IEMoveAnim(std::vector<BalloonRiseRankPoint> spans) {
  kit::SetShown(blockScrollObj, true);
  co_await engine::WaitSeconds{0.5f};
  for (const BalloonRiseRankPoint& span : spans) {
    BalloonRiseCellUI* cell = CellOf(balloonRiseCellUIs, span.id);
    if (!cell) continue;
    float left = static_cast<float>(span.endPoint - span.startPoint);
    float step = std::min(static_cast<float>(span.rankPoint) / 20, left / 10);
    if (step <= 0) step = 0.1f;
    while (left > 0) {
      cell->AnimMoveProgress(static_cast<float>(span.endPoint) - left);
      ScrollTo(*cell, false);
      left -= step;
      co_await engine::WaitSeconds{kStepSeconds};
    }
    cell->FinishAnimMove(span.endPoint, span.finised);
    co_await engine::WaitSeconds{0.25f};
  }
  kit::SetShown(blockScrollObj, false);
}

engine::Routine PopupBalloonRiseDetail::IEMoveAnimLose(BalloonRiseRankPoint fall) {
  kit::SetShown(blockScrollObj, true);
  co_await engine::WaitSeconds{1};
  if (BalloonRiseCellUI* cell = CellOf(balloonRiseCellUIs, fall.id)) {
    const float drop = static_cast<float>(fall.startPoint - fall.endPoint);
    for (float done = 0; done < drop; done += 1) {
      cell->AnimMoveProgress(static_cast<float>(fall.startPoint) - done);
      ScrollTo(*cell, false);
      co_await engine::WaitSeconds{0.08f};
    }
    cell->FinishAnimMove(fall.endPoint, false);
  }
  if (BalloonRiseManager* ladder = BalloonRiseManager::Loaded()) ladder->FallShown();
  kit::SetShown(blockScrollObj, false);
}

namespace {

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
  fill.type = engine::ImageType::kFilled;
  fill.fillAmount = 0;
  cell.sldProgress = &fill;
  cell.lblMovePoint = &kit::AddLabel(context, "Moved", middle, kit::Sized({kTrackSize.x, 18}), "", kit::type::kCaption);
  engine::RectTransform& prize = kit::AddRect(context, "Prize", row, kit::Sized({70, 50}));
  kit::AddImage(context, "Box", prize.transform(), kit::Sized({44, 44}), kit::IconSprite(kit::IconKind::Chest));
  kit::KitButton claim = kit::AddButton(context, prize.transform(), {"Claim", kit::Term(context, "claim"),
                                        kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                        kit::Sized({70, 34})});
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
  for (auto* hidden : {&cell.btnClaim, &cell.finisedObj, &cell.activePoint}) kit::SetShown(*hidden, false);
  return cell;
}

}  // namespace

PopupBalloonRiseDetail& BuildPopupBalloonRiseDetail(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupBalloonRiseDetail",
                                             kit::Term(context, "balloon_rise_title"), kPanelSize, kPanelOffset);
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
  kit::ScrollList list = kit::AddScrollList(context, "Ladder", content, kit::Sized({310, 420}), {4, 4, 6, 6}, 6);
  popup.scrollRect = list.scroll;
  popup.content = list.content;
  // The first stage leads the list, where the season starts.
  for (std::int32_t stage = 0; stage < kStages; ++stage)
    popup.balloonRiseCellUIs.push_back(&AddCell(context, list.content->transform(), stage));
  engine::RectTransform& block = kit::AddStretched(context, "Block", frame.root->transform());
  block.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  popup.blockScrollObj = &block.gameObject();
  block.gameObject().SetActive(false);
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
