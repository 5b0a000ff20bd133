/*
 * Walks the player through what leaving the level costs, one warning per press, and then carries
 * out the quit or the retry. Open works out which of the five mustCheck flags are due from the
 * save and the event managers, and NextWarningOrQuit uses them up in a fixed order. After the last
 * warning, a player who can still play is offered quit and retry side by side. Both exits pass
 * through TakeExit, so one opening of the popup books at most one loss, and both book it before
 * the interstitial and change the scene after it. Closing the popup books nothing.
 */
#include "game/ui/popups/popup_continue_quit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/lava_quest_steps.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/popup_lava_quest.h"
#include "game/ui/views/balloon_rise_alert_quit.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/level_exit.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr float kOfferScale = 0.9f;
constexpr float kOfferDelay = 0.2f;
constexpr float kOfferGrow = 0.3f;
constexpr float kPack1StartScale = 0;
constexpr float kPack2StartScale = 0.01f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.get()) live->SetActive(active);
}

void ChangeScene(Scene scene) {
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(scene);
}

// What the woods at stake are: the level's pass wood while the pass is not full.
std::int32_t WoodAtStake(const SaveData& data) {
  const MasterPassManager* pass = MasterPassManager::ins.get();
  // The cap itself still counts as not full: only a woodsPass above it gives 0. Open treats 0 as
  // nothing at stake and skips the wood warning.
  if (!pass || data.level < PopupContinueQuit::kWoodFromLevel || data.woodsPass > PopupContinueQuit::kWoodsPassCap)
    return 0;
  return pass->woodClaimForPass;
}

}  // namespace

void PopupContinueQuit::ShowOffer() {
  const GameManager* central = GameManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  // Both offers are hidden before any early return, so one left over from an earlier opening
  // cannot stay visible.
  SetActive(obj_neverGiveUpIap1, false);
  SetActive(obj_neverGiveUpIap2, false);
  if (!data || (central && central->buyNeverGiveUpThisLevel)) return;
  // A nonzero iapNeverGiveUp selects the second pack, and zero the first; the two are never
  // offered together.
  const bool second = data->iapNeverGiveUp != 0;
  engine::GameObject* offer = second ? obj_neverGiveUpIap2.get() : obj_neverGiveUpIap1.get();
  if (!offer) return;
  const float start = second ? kPack2StartScale : kPack1StartScale;
  // The scale is set before the object is activated, otherwise the offer could appear at its old
  // size during the delay before it grows.
  offer->transform().SetLocalScale({start, start, 1});
  offer->SetActive(true);
  engine::DOScale(offer->transform(), kOfferScale, kOfferGrow)
      .SetDelay(kOfferDelay)
      .SetEase(engine::Ease::OutBack);
  Analytics().iap_popup(second ? kPack2 : kPack1, "backhome", "Popup_Quit");
}

// The popup object is reused, so each opening first restores the plain question, with the single
// quit button and no warnings, and then recomputes what is due. The argument is ignored.
void PopupContinueQuit::Open(bool) {
  // Releases the latch set by TakeExit; without this, a reopened popup would ignore both quit and
  // retry.
  leaving_ = false;
  ShowOffer();
  SetActive(obj_buttonQuit, true);
  SetActive(obj_quitAndRetry, false);
  SetActive(obj_titleQuit, true);
  SetActive(obj_titleRetry, false);
  for (const auto* warning : Warnings()) SetActive(*warning, false);
  SetActive(popupGO, true);

  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  mustCheckWinStreak = data->level >= kStreakFromLevel && data->winStreak > 0;
  mustCheckHeart = data->tl_live <= 0;
  const std::int32_t wood = WoodAtStake(*data);
  // Derived from the same number the label shows, so the warning cannot appear with a count of
  // zero.
  mustCheckMasterPass = wood > 0;
  if (engine::UiText* label = txt_countWood.get()) label->text = "x" + std::to_string(wood);
  EventSpaceMissionManager* ladder = EventSpaceMissionManager::instance.get();
  const std::int32_t points = ladder ? ladder->PointsAtStake() : 0;
  mustCheckEventSpaceMissons = points > 0;
  if (engine::LocalizedLabel* text = lblAlertEventSpaceMission.get(); text && mustCheckEventSpaceMissons)
    text->SetParameters({std::to_string(points)});
  const BalloonRiseManager* balloon = BalloonRiseManager::instance.get();
  mustCheckEventBalloonRise = balloon && balloon->LossWouldCostPoints();

  // The labels are ordered from 1 up, so a streak of 2 shows element 1, the one reading "x2", and
  // hides the others.
  if (mustCheckWinStreak)
    for (std::size_t i = 0; i < winTreaks.size(); ++i)
      SetActive(winTreaks[i], static_cast<std::int32_t>(i) + 1 == data->winStreak);
  // The first warning is taken here, without a press. If none is due, this goes straight on to the
  // quit, so opening the popup can itself leave the level.
  NextWarningOrQuit();
}

// One warning a press, in order; none left: the quit.
void PopupContinueQuit::NextWarningOrQuit() {
  // The table order is the order of the warnings. With the streak and heart flags set, Open shows
  // the streak, the first press of Quit shows the heart and clears the last flag, and then
  // IsLastStep decides which buttons are offered.
  const std::pair<bool*, const engine::Ref<engine::GameObject>*> pending[] = {
      {&mustCheckWinStreak, &obj_winStreak},
      {&mustCheckHeart, &obj_heart},
      {&mustCheckMasterPass, &obj_missOut},
      {&mustCheckEventSpaceMissons, &eventSpaceMissionAlert},
      {&mustCheckEventBalloonRise, &eventBalloonRiseAlert}};
  for (const auto& [due, warning] : pending) {
    if (!*due) continue;
    ShowWarning(*warning);
    *due = false;
    // The shown warning's flag has to be cleared before this test, because AnyWarningPending would
    // otherwise still count it and the last step would never be reached.
    if (IsLastStep()) ShowQuitLastStep();
    return;
  }
  SetActive(popupGO, false);
  RealyQuit();
}

// Used both to reset the popup and to show one warning alone. A warning added to the table in
// NextWarningOrQuit must be added here and to AnyWarningPending too, or it would not be hidden or
// counted.
std::array<const engine::Ref<engine::GameObject>*, 5> PopupContinueQuit::Warnings() const {
  return {&obj_winStreak, &obj_heart, &obj_missOut, &eventSpaceMissionAlert, &eventBalloonRiseAlert};
}

void PopupContinueQuit::ShowWarning(const engine::Ref<engine::GameObject>& warning) {
  // The match is by address, so the argument must be the popup's own member. A copy of the
  // reference would match nothing and hide all the warnings.
  for (const auto* each : Warnings()) SetActive(*each, each == &warning);
}

bool PopupContinueQuit::AnyWarningPending() const {
  return mustCheckWinStreak || mustCheckHeart || mustCheckMasterPass || mustCheckEventSpaceMissons ||
         mustCheckEventBalloonRise;
}

bool PopupContinueQuit::IsLastStep() const {
  const SaveData* data = DataManager::LiveData();
  // Leaving goes through ReduceLife, so a retry is offered only if play can go on afterwards: with
  // tl_live at 0, 2 lives qualify and 1 does not. With 1 life the single quit button stays.
  return !AnyWarningPending() && data && (data->tl_live > 0 || data->life > 1);
}

void PopupContinueQuit::ShowQuitLastStep() {
  SetActive(obj_buttonQuit, false);
  SetActive(obj_quitAndRetry, true);
  SetActive(obj_titleQuit, false);
  SetActive(obj_titleRetry, true);
}

void PopupContinueQuit::Btn_Quit() {
  PlayClickFeedback();
  NextWarningOrQuit();
}

// Grants the exit to the first caller after Open and refuses later ones, so a double press cannot
// take a second life or report the level failed twice.
bool PopupContinueQuit::TakeExit() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void PopupContinueQuit::BookExit(bool quitButton) {
  if (GameManager* central = GameManager::instance.get()) central->ReduceLife(true);
  if (quitButton) Analytics().button_press("btn_exit_game", "scene_pause", "gameplay");
  // The duration and retry count are read for the report before ClearAttempt runs; the other way
  // round, the report would describe an attempt already cleared.
  level_exit::SendLevelFail(level_exit::PlayDuration(), level_exit::Retries());
  level_exit::ClearAttempt();
}

// True means the loss popup has taken over and the caller must not change the scene itself. False
// covers both no run in progress and a loss that could not be shown, and the caller then leaves in
// the usual way.
bool PopupContinueQuit::FailLavaQuest(bool backHome) {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central || !data->startSessionLava) return false;
  // The run is closed before the loss is shown, so it stays closed until local midnight even if
  // the popup cannot appear.
  LavaQuestCloseForToday(*data, SecondsToMidnight(central->GetTimeLocal()));
  UIManager* shell = UIManager::instance.get();
  if (!ShowLavaQuestLoss(shell ? shell->formGame_2.get() : nullptr, backHome, context().random())) return false;
  SetActive(popupGO, false);
  return true;
}

void PopupContinueQuit::RealyQuit() {
  if (!TakeExit()) return;
  // The streak, the scores and the life are settled before the interstitial, so the loss does not
  // depend on the callback that follows it.
  level_exit::EndStreakAndScores();
  BookExit(true);
  // The callback captures this popup and runs later, so it is bound to the component instead of
  // being passed as a bare function.
  level_exit::AfterInterstitial("back_home", engine::BoundTo(*this, [this] {
    // A Dira Deror run shows its fall first; its popup goes home when closed.
    if (FailLavaQuest(true)) return;
    if (GameManager* central = GameManager::instance.get()) central->winReward = 0;
    ChangeScene(Scene::Home);
  }));
}

void PopupContinueQuit::Btn_retry() {
  // Tested before the click feedback, so a repeated press is ignored silently.
  if (!TakeExit()) return;
  PlayClickFeedback();
  level_exit::EndStreakAndScores();
  // False leaves out the exit button event, while the life and the failed level are booked exactly
  // as for a quit.
  BookExit(false);
  level_exit::AfterInterstitial("continue_retry", engine::BoundTo(*this, [this] {
    if (FailLavaQuest(false)) return;
    if (GameManager* central = GameManager::instance.get()) central->winReward = 0;
    SetActive(popupGO, false);
    ChangeScene(Scene::Game);
  }));
}

// Warnings already seen are not remembered: the next Open works out the flags afresh and starts
// again from the first one due.
void PopupContinueQuit::Btn_close() {
  PlayClickFeedback();
  SetActive(popupGO, false);
}

void PopupContinueQuit::Btn_purchase(const std::string& id) {
  PlayClickFeedback();
  // The purchase handler is optional. Without one, the press is logged and nothing is bought.
  if (purchase)
    purchase(id);
  else
    engine::log::Warning("No purchase flow for {}", id);
}

namespace {

constexpr engine::Vec2 kPanelSize{320, 470};
constexpr float kRowWidth = 288;
constexpr engine::Vec2 kSubtitleSize{kRowWidth, 36};
constexpr engine::Vec2 kWarningSize{kRowWidth, 72};
constexpr engine::Vec2 kWarningIconSize{56, 56};
// A warning row needs 8 inset, 56 icon, 5 spacing and 210 text, 279 in all, which fits the row
// width of 288.
constexpr engine::Vec2 kWarningTextSize{210, 64};
constexpr engine::Vec2 kOfferSize{kRowWidth, 96};
constexpr engine::Vec2 kOfferTitleSize{132, 64};
// The inset 8, title 132, button 112 and right padding 10 make 262 of 288; the spring between
// title and button takes up the remaining 26.
constexpr engine::Vec2 kOfferBuySize{112, 52};
constexpr engine::Vec2 kQuitSize{220, 56};
// Two of these with the gap between them fill the row width: 136 + 16 + 136 = 288.
constexpr engine::Vec2 kHalfButtonSize{136, 56};
constexpr float kGap = 16;
constexpr float kInset = 8;

// A warning: its icon and what the quit costs.
struct Warning {
  engine::GameObject* row = nullptr;
  engine::UiText* text = nullptr;
};

Warning AddWarning(engine::Context& context, engine::Transform& parent, const char* name, kit::IconKind icon,
                   const char* term) {
  const kit::Row row = kit::AddRow(context, name, parent,
                                   {.spacing = 5, .padding = {kInset, 0, 0, 0}, .across = kit::Align::Center,
                                    .size = kit::StackSize::Placed, .placement = kit::Sized(kWarningSize)});
  kit::AddImage(context, "Icon", row, kit::Sized(kWarningIconSize), kit::IconSprite(icon));
  engine::UiText& text = kit::AddTermLabel(context, "Text", row, kit::Sized(kWarningTextSize), term, kit::type::kBody,
                                           kit::palette::kInk, false);
  // Starts hidden; ShowWarning turns it on when its turn comes.
  row.rect().gameObject().SetActive(false);
  return {&row.rect().gameObject(), &text};
}

// A count under a warning's icon, over the row.
engine::UiText& AddIconCount(engine::Context& context, engine::Transform& row, std::string name, std::string text,
                             float width) {
  // The x of 36 is the icon's centre: the row's inset of 8 plus half of the 56 wide icon.
  engine::UiText& label = kit::AddLabel(context, std::move(name), row, {{0, 0.5f}, {36, -30}, {width, 22}},
                                        std::move(text), kit::type::kCaption, kit::palette::kInk);
  // Takes the label out of the row's stacking, so it keeps the position given above instead of
  // being placed after the text.
  kit::Free(label);
  return label;
}

// A never-give-up pack on offer, with its buy button.
engine::GameObject& AddOffer(engine::Context& context, engine::Transform& parent, PopupContinueQuit& popup,
                             const char* name, const char* term) {
  kit::RoundedBox& card =
      kit::AddBox(context, name, parent, kit::Sized(kOfferSize), kit::palette::kInset, kit::palette::kPanelEdge);
  const kit::Row row = kit::AsRow(card.rectTransform(), {.padding = {kInset, 10, 0, 0}, .across = kit::Align::Center,
                                                         .size = kit::StackSize::Placed});
  kit::AddTermLabel(context, "Title", row, kit::Sized(kOfferTitleSize), term, kit::type::kBody);
  kit::AddSpring(context, row);
  // The name doubles as the purchase id. The listener keeps only the pointer, so the name must
  // outlive the button, as the class's pack constants passed below do.
  kit::AddTermButton(context, row,
                     {"Buy", "buy", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kOfferBuySize)})
      .button->onClick.AddListener([&popup, name] { popup.Btn_purchase(name); });
  card.gameObject().SetActive(false);
  return card.gameObject();
}

}  // namespace

PopupContinueQuit& BuildPopupContinueQuit(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupContinueQuit", "", kPanelSize);
  kit::UseTerm(*frame.title, "quit_title");
  engine::GameObject& root = frame.root->gameObject();
  auto& popup = root.AddComponent<PopupContinueQuit>();
  // The popup's own object is the frame's root, so hiding popupGO hides the whole frame.
  popup.popupGO = &root;
  // Top down: the question, the warning shown, the pack on offer; the answers at the foot.
  const kit::Column content = kit::AsColumn(
      *frame.content, {.spacing = kGap, .padding = {0, 0, 4, kInset}, .size = kit::StackSize::Placed});
  // Both titles are built into the column, and Open and ShowQuitLastStep keep just one of them
  // active.
  popup.obj_titleQuit =
      &kit::AddTermLabel(context, "TitleQuit", content, kit::Sized(kSubtitleSize), "quit_sure", kit::type::kHeading)
           .gameObject();
  popup.obj_titleRetry = &kit::AddTermLabel(context, "TitleRetry", content, kit::Sized(kSubtitleSize),
                                            "quit_or_retry", kit::type::kHeading)
                              .gameObject();

  engine::GameObject& streak = *AddWarning(context, content, "WinStreak", kit::IconKind::Star, "quit_lose_streak").row;
  popup.obj_winStreak = &streak;
  // The label for a streak of n must land at index n - 1, which is where Open looks for it.
  for (int count = 1; count <= 3; ++count)
    popup.winTreaks.push_back(
        &AddIconCount(context, streak.transform(), "Streak" + std::to_string(count), "x" + std::to_string(count), 56)
             .gameObject());
  popup.obj_heart = AddWarning(context, content, "Heart", kit::IconKind::Life, "quit_lose_life").row;
  engine::GameObject& wood = *AddWarning(context, content, "MissOut", kit::IconKind::Wood, "quit_lose_wood").row;
  popup.obj_missOut = &wood;
  popup.txt_countWood = &AddIconCount(context, wood.transform(), "Count", "x0", 64);

  const Warning ladder =
      AddWarning(context, content, "EventSpaceMission", kit::IconKind::Star, "quit_lose_dozur_evezori");
  popup.eventSpaceMissionAlert = ladder.row;
  // Taken from the text's object because Open fills the points in as a parameter of the localized
  // term; Open tests for null before using it.
  popup.lblAlertEventSpaceMission = ladder.text->gameObject().GetComponent<engine::LocalizedLabel>();
  engine::GameObject& jetpack =
      *AddWarning(context, content, "EventBalloonRise", kit::IconKind::Chest, "quit_lose_balloon_rise").row;
  popup.eventBalloonRiseAlert = &jetpack;
  AttachBalloonRiseAlertQuit(jetpack, AddIconCount(context, jetpack.transform(), "Points", "-0", 64));
  popup.obj_neverGiveUpIap1 = &AddOffer(context, content, popup, PopupContinueQuit::kPack1, "never_give_up_1");
  popup.obj_neverGiveUpIap2 = &AddOffer(context, content, popup, PopupContinueQuit::kPack2, "never_give_up_2");
  // Takes up the free height, which keeps the answer buttons at the foot whichever warning or
  // offer is showing.
  kit::AddSpring(context, content);

  kit::KitButton quit = kit::AddTermButton(
      context, content,
      {"Quit", "quit_button", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kQuitSize)});
  // This button steps through the remaining warnings, and quits only when none is left.
  quit.button->onClick.AddListener([&popup] { popup.Btn_Quit(); });
  popup.obj_buttonQuit = &quit.button->gameObject();
  const kit::Row last = kit::AddRow(context, "QuitAndRetry", content, {.spacing = kGap});
  // This one goes straight to the exit: its row is shown only after the last warning, so there is
  // nothing left to step through.
  kit::AddTermButton(context, last,
                     {"Quit", "quit_button", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                      kit::Sized(kHalfButtonSize)})
      .button->onClick.AddListener([&popup] { popup.RealyQuit(); });
  kit::AddTermButton(context, last,
                     {"Retry", "quit_retry", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                      kit::Sized(kHalfButtonSize)})
      .button->onClick.AddListener([&popup] { popup.Btn_retry(); });
  popup.obj_quitAndRetry = &last.rect().gameObject();
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_close(); });
  return popup;
}

}  // namespace game
