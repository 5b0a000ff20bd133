/*
 * Builds and runs the space mission's invitation, lost-stage message and stage ladder, and opens
 * its board. AddSpaceMissionTemplates registers a builder per popup under a prefab name and gives
 * the home controller a template that ties a popup type to that name. A builder makes an inactive
 * frame, puts the content component on its root and wires the buttons; the component's Start then
 * runs a routine that fills in the text, progress and fades. All of them read the shared mission
 * manager, which may be absent, and close through the popup driver on the same root.
 */
#include "game/ui/popups/space_mission_popups.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/tween/tween_manager.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/sound_service.h"
#include "game/events/event_space_mission_manager.h"
#include "game/store/max_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_animations.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/space_mission_popup_frame.h"
#include "game/ui/popups/popup_space_mission_detail.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/popup_list_bonus_item_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"

namespace game {
namespace {

// Each name is used twice, for the registered builder and for the home controller's template, and
// the two must stay the same.
constexpr const char* kStartPrefab = "PopupSystemSpaceMissionStart";
constexpr const char* kInfoPrefab = "PopupSystemSpaceMissionInfo";
constexpr const char* kLosePrefab = "PopupSystemSpaceMissionLose";
// Both the length of a fade and the wait before the next one, so the ladder's steps appear one
// after another without overlapping.
constexpr float kFadeStep = 0.4f;

// Looked up again at each use rather than stored, and null when no manager exists; callers must
// check it.
EventSpaceMissionManager* Mission() { return EventSpaceMissionManager::instance.get(); }

// Finds the driver on the content's own object, so a content component has to sit on the popup's
// root, where AddSpaceMissionFrame puts the driver. Without a driver nothing happens.
void CloseOwnPopup(engine::Component& content) {
  if (auto* driver = content.gameObject().GetComponent<BaseGame::PopupController>()) driver->ClosePopup();
}

}  // namespace

// ---- invitation

void PopupSpaceMissionStart::Start() { StartRoutine(Countdown()); }

// Reads the time left once, three frames after the start, and from then on counts down by itself,
// one per second waited. With no mission the time is 0, so the label shows zero and the invitation
// closes a frame later.
engine::Routine PopupSpaceMissionStart::Countdown() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  EventSpaceMissionManager* mission = Mission();
  std::int32_t left = mission ? static_cast<std::int32_t>(mission->GetRemainTime().TotalSeconds()) : 0;
  while (true) {
    // A time already past would be negative; it is shown as zero and ends the loop at the check
    // below.
    left = std::max(left, 0);
    if (lblTime.exists()) lblTime->text = GameHelper::StringTime(left);
    if (left <= 0) break;
    co_await engine::WaitSeconds{1};
    --left;
  }
  // Lets the zero be seen for a frame before the popup goes.
  co_await engine::NextFrame{};
  ClosePopup();
}

// Joins the mission: the status changes before the board opens, so the board finds the player
// already joining. Without a mission the board still opens and the invitation still closes.
void PopupSpaceMissionStart::StartSpaceMission() {
  if (EventSpaceMissionManager* mission = Mission())
    mission->spaceMissionSeasonData.eventStatus = EventStatus::Joinning;
  // A space mission or sky race board that is already up is left as it is, so a second one isn't
  // stacked on it.
  if (!RaceBoardOpen()) OpenSpaceMissionBoard(context());
  ClosePopup();
}

// The join button, the close button and the countdown all end here, so input is released whichever
// way the invitation goes.
void PopupSpaceMissionStart::ClosePopup() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
  CloseOwnPopup(*this);
}

// ---- lost stage

void PopupSpaceMissionLose::Start() {
  // The popup is passed as an argument, not captured: arguments are copied into the coroutine's
  // frame, while captures belong to the temporary lambda, which is gone by the time the routine
  // resumes.
  StartRoutine([](PopupSpaceMissionLose* self) -> engine::Routine {
    co_await engine::NextFrame{};
    const EventSpaceMissionManager* mission = Mission();
    const SpaceMissionRankDataModel* stage = mission ? mission->GetCurrentRank() : nullptr;
    // With no current stage the text falls back to stage 1, shown as a Roman numeral. The runtime
    // format isn't checked when compiling, so a placeholder in kDesText that doesn't fit a single
    // string throws here.
    if (self->lblDes.exists())
      self->lblDes->text = fmt::format(fmt::runtime(kDesText), GameHelper::ConvertToRoman(stage ? stage->id : 1));
  }(this));
}

// Closes the popup first, then moves the season on. Nothing after the close touches this popup's
// members, so keep it that way when adding steps.
void PopupSpaceMissionLose::CloseAction() {
  CloseOwnPopup(*this);
  EventSpaceMissionManager* mission = Mission();
  if (!mission) return;
  // Must come before the button's reload and the time check below, which read the mission as this
  // call leaves it.
  mission->StartSeasonAfterStage(false);
  if (HomeButtonSpaceMissionUI* button = HomeButtonSpaceMissionUI::instance.get()) button->ReloadData(false);
  // The board is optional here. If it is up, it is told to suggest a new season only while the
  // event still has time left.
  if (PopupSpaceMissionDetail* board = PopupSpaceMissionDetail::instance.get())
    board->suggestNewSeason = mission->GetRemainTime().TotalSeconds() > 0;
}

// ---- stage ladder

float PopupSpaceMissionInfo::ScaleFor(float aspect) {
  // Written as a negation so that NaN lands here too, together with zero and negative values. A
  // 1080 by 2400 screen has aspect 0.45 and keeps scale 1; 1080 by 1920 is exactly 0.5625, fails
  // the strict test for 0.9 and gets 0.85; 3 by 4 gets 0.8.
  if (!(aspect > 0)) return 0.8f;
  if (aspect <= 0.5f) return 1;
  if (aspect < 0.5625f) return 0.9f;
  if (aspect < 0.6666667f) return 0.85f;
  return 0.8f;
}

// Ranks count from 1, so the fill shows stages finished, not the one being played. With 3 stages,
// rank 1 gives 0, rank 2 a third and rank 4 the full track. The clamp holds ranks below 1 at empty
// and ranks past the end at full.
float PopupSpaceMissionInfo::ProgressFor(std::int32_t rank, std::size_t stages) {
  if (stages == 0) return 0;
  return std::clamp(static_cast<float>(rank - 1) / static_cast<float>(stages), 0.f, 1.f);
}

void PopupSpaceMissionInfo::Start() { StartRoutine(Shown()); }

// The entrance of the ladder: hide, fit to the screen, fill in the mission's state, then fade the
// steps in one by one and the close button last. With 3 stages the button starts to appear about
// 2.2 seconds after the fill is set: 0.5, three times 0.4, and 0.5 again.
engine::Routine PopupSpaceMissionInfo::Shown() {
  // Runs before the first wait, so the steps, the button and the fill don't flash at their built
  // state.
  for (auto& group : allCanvasGroup)
    if (group.exists()) group->alpha = 0;
  if (btnClose.exists()) btnClose->alpha = 0;
  if (imgProgressFill.exists()) imgProgressFill->fillAmount = 0;
  co_await engine::NextFrame{};
  const auto* ui = context().GetSubsystem<engine::Ui>();
  const engine::ScreenSize screen = ui ? ui->screenSize() : engine::ScreenSize{};
  // The cast comes before the division, as whole numbers would give 0 for any portrait screen. A
  // height of 0 gives aspect 0, which ScaleFor turns into its smallest scale.
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0;
  engine::log::Error("Screen.width {}", screen.width);
  engine::log::Error("Screen.height {}", screen.height);
  engine::log::Error("aspectRatio {}", aspect);
  if (centerTrans.exists()) {
    const float scale = ScaleFor(aspect);
    centerTrans->SetLocalScale({scale, scale, 1});
  }
  co_await engine::NextFrame{};
  const EventSpaceMissionManager* mission = Mission();
  if (mission) {
    const auto& stages = mission->SpaceMissionAssetData().listSpaceRank;
    // Stops at the shorter list, since the tips were counted when the popup was built and the
    // stages are read again now.
    for (std::size_t i = 0; i < popuplistItem.size() && i < stages.size(); ++i)
      if (popuplistItem[i].exists()) popuplistItem[i]->ShowListBonusItem(stages[i].winPrizeItems);
    // The tips are filled first and hidden afterwards; a tap on a chest brings one up through
    // ShowPopupListItem.
    for (auto& tip : popuplistItem)
      if (tip.exists()) tip->gameObject().SetActive(false);
    const std::int32_t rank = mission->spaceMissionSeasonData.rank;
    if (imgProgressFill.exists()) imgProgressFill->fillAmount = ProgressFor(rank, stages.size());
    // Rank is 1-based and the index 0-based: rank 2 turns chest 0 gold, rank 3 chests 0 and 1. The
    // loop goes no further than these two, and on a shorter ladder stops at its end.
    for (std::size_t i = 0; i < imgChest.size() && i < 2; ++i)
      if (imgChest[i].exists() && rank > static_cast<std::int32_t>(i) + 1) {
        imgChest[i]->fill = kit::palette::kGold;
        imgChest[i]->rim = kit::palette::kGoldEdge;
      }
  }
  co_await engine::WaitSeconds{0.5f};
  // Index 0 is the first stage, at the bottom, so the steps light up climbing. A missing group is
  // skipped but still takes its share of the time.
  for (auto& group : allCanvasGroup) {
    if (group.exists()) FadeTo(*group, 1, kFadeStep);
    co_await engine::WaitSeconds{kFadeStep};
  }
  co_await engine::WaitSeconds{0.5f};
  if (!btnClose.exists()) co_return;
  engine::Ref<engine::CanvasGroup> close = btnClose;
  // Fades the button in, and on completion starts an endless pulse between 1 and 0.7. The
  // callbacks hold a Ref and check it, because the popup may be destroyed while a tween still
  // runs.
  context().tweens()
      .Float(0, 1, kFadeStep, [close](float a) { if (close) close->alpha = a; })
      .SetTarget(close->transform())
      .OnComplete([close, &tweens = context().tweens()] {
        if (!close) return;
        tweens.Float(1, 0.7f, kFadeStep, [close](float a) { if (close) close->alpha = a; })
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(0.25f)
            .SetTarget(close->transform());
      });
}

// Starts from the group's present alpha, so a group partly visible doesn't jump. The Ref guards
// against the group disappearing before the fade ends.
void PopupSpaceMissionInfo::FadeTo(engine::CanvasGroup& group, float to, float seconds) {
  engine::Ref<engine::CanvasGroup> fading = &group;
  context().tweens().Float(group.alpha, to, seconds, [fading](float a) { if (fading) fading->alpha = a; })
      .SetTarget(group.transform());
}

// Here `rank` is the 0-based index of the step, unlike the season's rank, which starts at 1. At
// most one tip stays open: the tapped one is toggled and the others are hidden, so tapping chest 1
// twice opens and closes tip 1.
void PopupSpaceMissionInfo::ShowPopupListItem(std::int32_t rank) {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  for (std::size_t i = 0; i < popuplistItem.size(); ++i) {
    if (!popuplistItem[i].exists()) continue;
    engine::GameObject& tip = popuplistItem[i]->gameObject();
    tip.SetActive(static_cast<std::int32_t>(i) == rank && !tip.activeSelf());
  }
}

// ---- opening

bool RaceBoardOpen() { return PopupSpaceMissionDetail::Exists() || PopupSkyRaceDetail::Exists(); }

// The choice between the two boards is made once, at opening, from whether a banner shows at that
// moment. Without an ads manager the plain board is used.
void OpenSpaceMissionBoard(engine::Context& context) {
  const MaxManager* ads = MaxManager::instance.get();
  if (ads && ads->isBannerShowing) OpenSpaceMissionPopup<PopupSystemSpaceMissionDetailAdsBanner>(context);
  else OpenSpaceMissionPopup<PopupSystemSpaceMissionDetail>(context);
}

// ---- templates

namespace {

constexpr engine::Vec2 kStartSize{320, 360};
constexpr engine::Vec2 kLoseSize{320, 300};
constexpr engine::Vec2 kInfoSize{330, 540};
constexpr engine::Vec2 kShipSize{76, 76};
constexpr engine::Vec2 kInviteSize{280, 56};
constexpr engine::Vec2 kTimeSize{200, 22};
constexpr engine::Vec2 kLostSize{280, 90};
constexpr engine::Vec2 kButtonSize{200, 56};
constexpr float kInset = 8;
constexpr float kGap = 8;
// The ladder: a track in a lane on the left, the stages beside it sharing its length.
constexpr float kLadderLength = 400;
// Serves as the ladder's left padding and places the track at half of it, so changing it moves
// both together.
constexpr float kTrackLane = 44;
constexpr engine::Vec2 kTrackSize{14, kLadderLength};
// Smaller than the track by 4 in both directions, 10 by 396 inside 14 by 400, which leaves a rim
// of 2 all round.
constexpr engine::Vec2 kFillSize{10, kLadderLength - 4};
constexpr float kStageGap = 8;
constexpr float kStageInset = 6;
constexpr float kStageLineGap = 2;
constexpr engine::Vec2 kStageNameSize{150, 24};
constexpr engine::Vec2 kStageNeedSize{150, 20};
constexpr engine::Vec2 kChestSize{56, 56};
constexpr engine::Vec2 kChestIconSize{44, 44};
constexpr float kTipScale = 0.6f;

// A message at the top and the answer at the foot.
kit::Column MessageColumn(const kit::PopupPanel& frame) {
  return kit::AsColumn(*frame.content, {.spacing = kGap, .padding = {0, 0, kInset, kInset}, .size = kit::StackSize::Placed});
}

engine::GameObject& BuildStart(engine::Context& context) {
  engine::LoadingScope scope(context);
  kit::PopupPanel frame = AddSpaceMissionFrame<PopupSystemSpaceMissionStart>(context, kStartPrefab, "Dozur Evezori", kStartSize);
  // The frame hands back the panel, whose root's parent is the popup itself. The content component
  // goes there so that it shares an object with the popup driver.
  engine::GameObject& root = frame.root->transform().parent()->gameObject();
  auto& invite = root.AddComponent<PopupSpaceMissionStart>();
  const kit::Column content = MessageColumn(frame);
  kit::AddImage(context, "Ship", content, kit::Sized(kShipSize), kit::IconSprite(kit::IconKind::Chest));
  kit::AddLabel(context, "Des", content, kit::Sized(kInviteSize),
                "Win levels in a row before the others and climb the stages for their prizes!", kit::type::kBody,
                kit::palette::kInk, false)
      .wrap = true;
  // Takes up the free height, pushing the time and the button to the foot.
  kit::AddSpring(context, content);
  // Left empty here; Countdown writes the time once the popup runs.
  invite.lblTime = &kit::AddLabel(context, "Time", content, kit::Sized(kTimeSize), "", kit::type::kBody,
                                  kit::palette::kInkSoft);
  // The listeners keep a Ref rather than a plain pointer, so a click arriving after the popup is
  // destroyed does nothing.
  engine::Ref<PopupSpaceMissionStart> self = &invite;
  kit::AddButton(context, content, {.name = "Join", .label = "Start", .placement = kit::Sized(kButtonSize)})
      .button->onClick.AddListener([self] { if (self) self->StartSpaceMission(); });
  frame.closeButton->onClick.AddListener([self] { if (self) self->ClosePopup(); });
  return root;
}

engine::GameObject& BuildLose(engine::Context& context) {
  engine::LoadingScope scope(context);
  kit::PopupPanel frame = AddSpaceMissionFrame<PopupSystemSpaceMissionLose>(context, kLosePrefab, "Mission failed", kLoseSize);
  engine::GameObject& root = frame.root->transform().parent()->gameObject();
  auto& lose = root.AddComponent<PopupSpaceMissionLose>();
  const kit::Column content = MessageColumn(frame);
  // Start fills the text in a frame after the popup begins, because the stage lost is known then
  // and not when the template is built.
  lose.lblDes = &kit::AddLabel(context, "Des", content, kit::Sized(kLostSize), "", kit::type::kBody,
                               kit::palette::kInk, false);
  lose.lblDes->wrap = true;
  kit::AddSpring(context, content);
  engine::Ref<PopupSpaceMissionLose> self = &lose;
  // Shared by both buttons, so the season is moved on even when the player dismisses the message
  // with the close button.
  auto close = [self] { if (self) self->CloseAction(); };
  kit::AddButton(context, content, {.name = "Ok", .label = "Try again", .placement = kit::Sized(kButtonSize)})
      .button->onClick.AddListener(close);
  frame.closeButton->onClick.AddListener(close);
  return root;
}

// The stages top down, the last first, around the middle; `lane` is left free on the left for the track.
kit::StackDef LadderDef(float lane) {
  // Centred along the column: the steps and their gaps add up to 8 less than the ladder's length,
  // leaving 4 free at each end.
  return {.spacing = kStageGap, .padding = {lane, 0, 0, 0}, .along = kit::Align::Center, .size = kit::StackSize::Placed};
}

// One stage: its name and the wins it needs, its chest at the right end.
kit::RoundedBox& AddStage(engine::Context& context, const kit::Column& ladder, const SpaceMissionRankDataModel& stage,
                          std::size_t index, float height) {
  const kit::Row row = kit::AddRow(context, "Stage" + std::to_string(index + 1), ladder,
                                   {.padding = {kStageInset, kStageInset, 0, 0}, .size = kit::StackSize::Placed,
                                    .placement = kit::Sized({0, height})});
  kit::Stretch(row.rect());
  const kit::Column texts = kit::AddColumn(context, "Texts", row, {.spacing = kStageLineGap});
  kit::AddLabel(context, "Name", texts, kit::Sized(kStageNameSize),
                fmt::format("{} {}", GameHelper::ConvertToRoman(stage.id), stage.name), kit::type::kBody,
                kit::palette::kInk);
  kit::AddLabel(context, "Need", texts, kit::Sized(kStageNeedSize), fmt::format("{} wins in a row", stage.requestLevel),
                kit::type::kCaption, kit::palette::kInkSoft, false);
  // Pushes the chest to the right end of the row.
  kit::AddSpring(context, row);
  // Starts in steel, as a stage not yet finished; Shown recolours the chests of finished ones.
  kit::RoundedBox& chest = kit::AddBox(context, "Chest", row, kit::Sized(kChestSize), kit::palette::kSteel,
                                       kit::palette::kSteelDark, 12);
  kit::AddImage(context, "Icon", chest.transform(), kit::Sized(kChestIconSize), kit::IconSprite(kit::IconKind::Chest));
  return chest;
}

// Builds the ladder from the mission's stages as they are at this moment. Without a mission it has
// no steps, and the empty track and the close button remain.
engine::GameObject& BuildInfo(engine::Context& context) {
  engine::LoadingScope scope(context);
  kit::PopupPanel frame = AddSpaceMissionFrame<PopupSystemSpaceMissionInfo>(context, kInfoPrefab, "Stages", kInfoSize);
  engine::GameObject& root = frame.root->transform().parent()->gameObject();
  auto& info = root.AddComponent<PopupSpaceMissionInfo>();
  // Shown scales the panel alone. The dimmer hangs from the root, so it goes on covering the
  // screen.
  info.centerTrans = &frame.panel->transform();
  const EventSpaceMissionManager* mission = Mission();
  const std::size_t stages = mission ? mission->SpaceMissionAssetData().listSpaceRank.size() : 0;
  // Each stage gets an equal share of the length less one gap: 4 stages give 400 / 4 - 8 = 92
  // each. With no stages the division is avoided and the height goes unused.
  const float height = (stages > 0 ? kLadderLength / static_cast<float>(stages) : kLadderLength) - kStageGap;
  // The ladder climbs from the bottom: a track with its fill laid over the lane, one step per stage beside it.
  const kit::Column ladder = kit::AsColumn(*frame.content, LadderDef(kTrackLane));
  // Anchored to the middle of the ladder's left edge and moved right by 22, half the lane, so the
  // track is centred in the space the padding keeps free.
  kit::RoundedBox& track = kit::AddBox(context, "Track", ladder, {{0, 0.5f}, {kTrackLane / 2, 0}, kTrackSize},
                                       kit::palette::kInset, kit::palette::kPanelEdge, kTrackSize.x / 2);
  kit::Free(track);
  engine::UiImage& fill = kit::AddImage(context, "Fill", track.transform(), kit::Sized(kFillSize), "");
  fill.color = kit::palette::kGreen;
  // A filled image is drawn up to its fillAmount, which Shown sets from ProgressFor.
  fill.type = engine::ImageType::kFilled;
  fill.fillMethod = engine::FillMethod::kVertical;
  info.imgProgressFill = &fill;
  // Sized up front because the steps are created from the last to the first; each is stored at its
  // own index, so slot 0 is stage 1 in all the lists.
  info.allCanvasGroup.resize(stages);
  info.imgChest.resize(stages);
  engine::Ref<PopupSpaceMissionInfo> self = &info;
  // The index is unsigned, so it is tested before it is lowered: 3 stages give 2, 1, 0, and none
  // skips the body. The mission pointer is used unchecked inside because a count above zero
  // implies that it exists.
  for (std::size_t i = stages; i-- > 0;) {
    kit::RoundedBox& chest = AddStage(context, ladder, mission->SpaceMissionAssetData().listSpaceRank[i], i, height);
    // Put on the chest's parent, the whole row, so the name and the wins needed fade in together
    // with the chest.
    info.allCanvasGroup[i] = &chest.transform().parent()->gameObject().AddComponent<engine::CanvasGroup>();
    const auto index = static_cast<std::int32_t>(i);
    // The index is copied into the listener, as the loop variable changes with each step.
    chest.gameObject().AddComponent<engine::Button>().onClick.AddListener([self, index] {
      if (self) self->ShowPopupListItem(index);
    });
    info.imgChest[i] = &chest;
  }
  // Tooltips lie above the steps, each over its own stage: a second ladder of the same steps.
  const kit::Column tips = kit::AddColumn(context, "Tips", ladder, {.spacing = kStageGap, .along = kit::Align::Center,
                                                                      .size = kit::StackSize::FillParent});
  kit::Free(tips.rect());
  info.popuplistItem.resize(stages);
  // Same order, height and gap as the steps above; change one ladder and the other has to follow,
  // or the tips drift off their stages.
  for (std::size_t i = stages; i-- > 0;) {
    engine::RectTransform& at = kit::AddRect(context, "Tip" + std::to_string(i + 1), tips, kit::Sized({0, height}));
    kit::Stretch(at);
    at.transform().SetLocalScale({kTipScale, kTipScale, 1});
    // Showing and hiding acts on the list placed here, while the rect around it stays active and
    // holds its place in the ladder.
    info.popuplistItem[i] = &AddPopupListBonusItemUI(context, at.transform());
  }
  // Gives the close button an alpha of its own, which Shown uses for the late fade-in and the
  // pulse.
  info.btnClose = &frame.closeButton->gameObject().AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::GameObject> owner = &root;
  // Closes through the driver and changes nothing in the mission, so the ladder can be opened and
  // left at will.
  frame.closeButton->onClick.AddListener([owner] {
    if (owner)
      if (auto* driver = owner->GetComponent<BaseGame::PopupController>()) driver->ClosePopup();
  });
  return root;
}

}  // namespace

// Two steps per popup: the prefab name leads to a builder, and the template leads from a popup
// type to that name. A popup given one without the other can't be created by type.
void AddSpaceMissionTemplates(XEOPlugins::HomePopupController& home) {
  engine::Prefabs& prefabs = home.context().prefabs();
  prefabs.Register(kStartPrefab, BuildStart);
  prefabs.Register(kInfoPrefab, BuildInfo);
  prefabs.Register(kLosePrefab, BuildLose);
  // Registers the builders of the two boards, whose templates are added at the end with the rest.
  // Both are needed, since OpenSpaceMissionBoard may ask for either type.
  RegisterSpaceMissionBoards(prefabs);
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemSpaceMissionStart>(kStartPrefab));
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemSpaceMissionInfo>(kInfoPrefab));
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemSpaceMissionLose>(kLosePrefab));
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemSpaceMissionDetail>(kSpaceMissionBoardPrefab));
  home.templates.push_back(
      XEOPlugins::PopupTemplate::Of<PopupSystemSpaceMissionDetailAdsBanner>(kSpaceMissionBoardBannerPrefab));
}

}  // namespace game
