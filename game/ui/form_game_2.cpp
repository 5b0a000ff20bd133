/*
 * Runs the booster bar of the level screen: which boosters are open, where their buttons sit, what
 * a tap does, and how badges and highlights follow the save. IESetUp lays the bar out once from
 * the save and again when the step is built, because the ad holes are known only then. A booster
 * tap passes the mode guards, then OpenedInstead, which may answer with a popup; otherwise a Use
 * method acts on the board and Spent reports it. The board answers through OnBoosterChanged, which
 * ends the modes those taps began. Pause, shop, tutorial, rating and remove-ads also hold the
 * board and FormGame's countdown while they are open.
 */
#include "game/ui/form_game_2.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/board/booster_hammer_move_control.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/level.h"
#include "game/board/undo_manager.h"
#include "game/board/warning_no_move_control.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/level/level_quit.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/level/popup_tutorial.h"
#include "game/ui/level/popup_use_add_hole.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_setting.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

// The re-parent of the hammer button waits this long before it goes above the blocker.
constexpr float kReparentDelay = 0.5f;
constexpr float kGoldTweenSeconds = 1;
// The unscrew button's pulse while the no-move offer points at it.
constexpr float kUnscrewPulseScale = 1.1f;
// One half of the pulse: the yoyo loop takes this long to grow and as long again to shrink, so a
// full beat lasts one second.
constexpr float kUnscrewPulseSeconds = 0.5f;

// Null when there is no shell or the shell has no level screen, so callers test the result before
// using it.
FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}


// Null both without a level manager and while the manager holds no level.
Level* CurrentLevel() { return LevelManager::Exists() ? LevelManager::instance->currentLevel.get() : nullptr; }

// UseKey removes a hole from this list as it is spent, so the answer turns false after the last
// one, even in the middle of a step.
bool HasAdHole() {
  const Level* level = CurrentLevel();
  return level && !level->adsHoles.empty();
}

// The flag is passed on unchanged: the undo, add-hole and hammer uses pass true, and the unscrew
// use passes false.
void HideNoMoveOffer(bool offHighlight) {
  if (WarningNoMoveControl* warning = WarningNoMoveControl::instance.get()) warning->TurnOffOfferBooster(offHighlight);
}

// An empty x leaves the button where it is, which lets a layout name only the slots it wants to
// move. The height set in the scene is kept.
void SetX(const BoosterSlot& slot, std::optional<float> x) {
  engine::Button* button = slot.button.get();
  if (!button || !x) return;
  auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
  if (rect) rect->SetAnchoredPosition({*x * FormGame_2::kLayoutScale, rect->anchoredPosition().y});
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The count badge with its number while some are stored, the price badge at none. The round badge
// holds two digits; a longer count widens it into a pill so every digit shows.
void ShowStock(const BoosterSlot& slot, std::int32_t stock) {
  SetActive(slot.countBadge, stock > 0);
  SetActive(slot.priceBadge, stock == 0);
  engine::UiText* text = slot.countText.get();
  if (!text) return;
  text->text = std::to_string(stock);
  engine::GameObject* badge = slot.countBadge.get();
  auto* badgeRect = badge ? badge->GetComponent<engine::RectTransform>() : nullptr;
  if (!badgeRect) return;
  constexpr float kDigitWidth = 8, kRoundDigits = 2, kLabelInset = 4;
  // The height is the measure of the round badge and is not changed here, so repeated calls do not
  // add up: a stock going from 100 to 99 returns the badge to its round shape.
  const float round = badgeRect->sizeDelta().y;
  // With a badge 40 high, "7" and "42" stay 40 wide, "128" gives 40 + 8 * 1 = 48 and "1000" gives
  // 56.
  const float width = round + kDigitWidth * std::max(0.f, static_cast<float>(text->text.size()) - kRoundDigits);
  badgeRect->SetSizeDelta({width, round});
  text->rectTransform().SetSizeDelta({width - kLabelInset, text->rectTransform().sizeDelta().y});
}

}  // namespace

// Takes the saved level, which counts from zero, and returns how many boosters must be open by
// then, in the order undo, add hole, unscrew, hammer. Saved level 5, shown to the player as 6,
// gives 2: undo and add hole.
std::int32_t FormGame_2::UnlockFloor(std::int32_t level) {
  if (level >= 8) return 4;
  if (level >= 6) return 3;
  if (level >= 4) return 2;
  if (level >= 2) return 1;
  return 0;
}

// Positions in layout units, before SetX scales them. An index of 4 or more moves nothing, so
// whatever layout was placed earlier stands.
BoosterPositions FormGame_2::LayoutByUnlock(std::int32_t unlockIndex) {
  switch (unlockIndex) {
    case 0:
    case 1: return {0.f, 115.f, std::nullopt, std::nullopt};
    case 2: return {-115.f, 115.f, 230.f, std::nullopt};
    case 3: return {-230.f, 0.f, 230.f, 345.f};
    default: return {};
  }
}

// The row when the add-hole button is hidden: three buttons 250 apart, two at 125 either side of
// the centre, or undo alone in the middle. The add-hole entry stays empty because that button is
// off.
BoosterPositions FormGame_2::LayoutWithoutAddHole(std::int32_t unlockIndex) {
  if (unlockIndex >= 4) return {-250.f, std::nullopt, 0.f, 250.f};
  if (unlockIndex == 3) return {-125.f, std::nullopt, 125.f, std::nullopt};
  return {0.f, std::nullopt, std::nullopt, std::nullopt};
}

// Four slots 230 apart around the centre. LayOutBoosterBar uses the same spacing, so a full row
// lands on the same places there: (0 - 1.5) * 230 = -345 for the first.
BoosterPositions FormGame_2::LayoutAllFour() { return {-345.f, -115.f, 115.f, 345.f}; }

// Each of these saved levels is one below the level at which UnlockFloor guarantees the same
// booster: add hole is taught at 3 and guaranteed from 4.
std::optional<std::int32_t> FormGame_2::TutorialAt(std::int32_t level) {
  switch (level) {
    case 1: return kUndo;
    case 3: return kAddHole;
    case 5: return kUnscrew;
    case 7: return kHammer;
    default: return std::nullopt;
  }
}

void FormGame_2::OnEnable() {
  ListenToLevel();
  ListenToBoard();
  ListenToStore();
}

// Ads bought away mid-level: the offer to remove them goes, and an open pack gives the level back.
void FormGame_2::ListenToStore() {
  IAPManager* iap = IAPManager::Ins.get();
  if (!iap) return;
  iap->OnNoAds.Set(this, [this] {
    SetActive(obj_buttonRemoveAds, false);
    // The pack must be open before it is closed: Btn_CloseRemoveAds also unblocks play and resumes
    // the countdown, which must not happen when the ads were bought away with the pack shut.
    const engine::GameObject* pack = obj_packRemoveAds.get();
    if (pack && pack->activeSelf()) Btn_CloseRemoveAds();
  });
}

// The stake opened here ends when a victory is booked or the scene is left. A daily challenge puts
// nothing at stake.
void FormGame_2::Start() {
  SetUp();
  if (!GameManager::PlayingChallenge()) level_quit::MarkAtStake();
}

// Quitting the app in the middle of a level is booked as a quit, except in a daily challenge or
// once the level is won.
void FormGame_2::OnApplicationQuit() {
  const LevelManager* level = levelManager.get();
  if (GameManager::PlayingChallenge() || (level && level->winLevel)) return;
  level_quit::BookQuit();
}

// Leaving the scene means one of the level's own outcomes booked it.
void FormGame_2::OnDestroy() { level_quit::ClearStake(); }

void FormGame_2::ListenToBoard() {
  if (GamePlay* play = board.get())
    play->OnBoosterStateChanged.Set(this, [this](BoosterChange change) { OnBoosterChanged(change); });
}

void FormGame_2::OnBoosterChanged(BoosterChange change) {
  switch (change) {
    // Both flags fall here. While usingReviveUnscrew is set, all four booster taps are refused, so
    // leaving it up would lock the bar.
    case BoosterChange::UnscrewUseEnded:
      usingUnscrew = false;
      usingReviveUnscrew = false;
      CheckStatusBooster();
      break;
    case BoosterChange::AddHoleBuyAsked:
      if (PopupBuyBooster* buy = popupBuyBooster.get()) buy->Open(kAddHole);
      break;
    case BoosterChange::AddHoleUseAsked:
      if (PopupUseAddHole* prompt = popupUseAddHole.get()) prompt->Open();
      break;
    case BoosterChange::AdHoleOpened:
    case BoosterChange::HammerReady:
      // Lifts the input block; for the hammer this is the block UseHammer put up, which holds
      // until the board reports it ready.
      if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
      break;
    case BoosterChange::HammerStruck: BackParentHammer(); break;
    case BoosterChange::HammerImpact: usingReviveUnscrew = false; break;
    case BoosterChange::UnscrewOfferShown: HighlightUnscrew(); break;
    case BoosterChange::UnscrewOfferHidden: OffHighlightUnscrew(); break;
    default: break;  // the level screen's
  }
}

void FormGame_2::ListenToLevel() {
  // The stake ends as soon as the win is booked, without waiting for the scene to be left.
  if (LevelManager* manager = levelManager.get()) manager->OnVictoryBooked.Set(this, [] { level_quit::ClearStake(); });
  // The daily challenge's booster popup closes with every outcome.
  if (LevelManager* manager = levelManager.get())
    manager->OnStepOver.Set(this, [this] {
      if (PopupBoosterChallenge* offer = popupBoosterChallenge.get()) offer->gameObject().SetActive(false);
    });
}

void FormGame_2::SetUp() { StartRoutine(IESetUp()); }

void FormGame_2::Place(const BoosterPositions& positions) {
  SetX(undoBtn, positions.undo);
  SetX(addHole, positions.addHole);
  SetX(zidudBtn, positions.unscrew);
  SetX(hammerBtn, positions.hammer);
}

// The index is a count, compared with each slot's place in the bar: 2 shows the undo and add-hole
// buttons and puts locks on unscrew and hammer.
void FormGame_2::ShowUnlocked(std::int32_t unlockIndex) {
  const BoosterSlot* slots[] = {&undoBtn, &addHole, &zidudBtn, &hammerBtn};
  for (int i = 0; i < 4; ++i) {
    const bool unlocked = unlockIndex > i;
    if (engine::Button* button = slots[i]->button.get()) button->gameObject().SetActive(unlocked);
    SetActive(slots[i]->lock, !unlocked);
  }
}

// Spreads the visible slots evenly around the centre, locked ones included. Three slots have their
// middle at 1 and land on -230, 0 and 230; two land on -115 and 115.
void FormGame_2::LayOutBoosterBar() {
  // The spacing of the full row of four, in layout units.
  constexpr float kSpacing = 230;
  const BoosterSlot* slots[] = {&undoBtn, &addHole, &zidudBtn, &hammerBtn};
  std::vector<const BoosterSlot*> shown;
  bool anyLocked = false;
  for (const BoosterSlot* slot : slots) {
    const engine::GameObject* lock = slot->lock.get();
    const engine::Button* button = slot->button.get();
    const bool locked = lock && lock->activeSelf();
    anyLocked = anyLocked || locked;
    // A slot counts when its lock or its button shows. An add-hole button switched off for want of
    // ad holes drops out, and the others close the gap.
    if (locked || (button && button->gameObject().activeSelf())) shown.push_back(slot);
  }
  // With no lock showing, the fixed layouts have already placed the buttons and must not be
  // overridden.
  if (!anyLocked) return;
  const float middle = (static_cast<float>(shown.size()) - 1) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const float x = (static_cast<float>(i) - middle) * kSpacing * kLayoutScale;
    // A locked booster's button waits under its lock, where the unlock reveals it.
    engine::Button* button = shown[i]->button.get();
    for (engine::GameObject* face : {shown[i]->lock.get(), button ? &button->gameObject() : nullptr})
      if (auto* rect = face ? face->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
  }
}

engine::Routine FormGame_2::IESetUp() {
  SaveData* data = DataManager::LiveData();
  if (!data) co_return;
  if (GameManager::Exists()) GameManager::instance->showAdsUnscrew = false;
  data->reduceLifeCountMove = false;
  Analytics().LogScene("game", std::to_string(data->level + 1));
  // Raised to the floor but not lowered: a save at level 4 with index 3 keeps 3, while one at
  // level 6 with index 1 goes to 3.
  data->unlockBoosterIndex = std::max(data->unlockBoosterIndex, UnlockFloor(data->level));
  data->countFailInOneStep = 0;
  DataManager::instance->SaveData();
  SetUpDisplayLevel();
  SetUpRemoveAdsButton();
  ShowUnlocked(data->unlockBoosterIndex);
  if (data->isNextLevel) Place(LayoutAllFour());
  CheckStatusBooster();
  if (engine::UiText* gold = txt_gold.get()) gold->text = std::to_string(data->gold);
  // Comes after the four-slot layout on purpose: with all boosters open this one moves nothing and
  // the row of four stays, while a lower index overwrites the slots it names.
  Place(LayoutByUnlock(data->unlockBoosterIndex));
  LayOutBoosterBar();
  // The flag is set even on a level that has no tutorial, so this block is not entered again until
  // something clears it.
  if (data->isNextLevel && !data->hasTut) {
    data->hasTut = true;
    if (const auto booster = TutorialAt(data->level)) OpenTutorial(*booster);
  }
  CheckBtnReplay();

  // The ad holes belong to the built step, so all that depends on them waits until here.
  co_await engine::WaitUntil{CreateLevelManager::StepReady};
  // Read afresh, since the save may have changed or gone during the wait.
  const SaveData* built = DataManager::LiveData();
  if (!built) co_return;
  if (built->isNextLevel) {
    if (built->unlockBoosterIndex >= 4 && built->level >= 8) Place(LayoutAllFour());
  } else if (!HasAdHole()) {
    // Only step 1 hides the button when there are no ad holes. Step 2 keeps it in the row, and
    // CheckBtnAddHole below disables it instead.
    if (engine::Button* button = addHole.button.get()) button->gameObject().SetActive(false);
    Place(LayoutWithoutAddHole(built->unlockBoosterIndex));
  }
  LayOutBoosterBar();
  CheckBtnAddHole();
  if (QAManager::Exists() && QAManager::instance->CanCheckPopupRate()) OpenPopupRate();
}

void FormGame_2::SetUpRemoveAdsButton() {
  engine::GameObject* button = obj_buttonRemoveAds.get();
  if (!button) return;
  QAManager* offers = QAManager::instance.get();
  // Must run before bannerHeight is read below, where it becomes the button's height on the
  // screen.
  if (offers) offers->CheckBannerHeight();
  if (auto* rect = button->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({0, offers ? offers->bannerHeight : 0});
  button->SetActive(!AdsManager::IsNoAdsState());
  // A campaign that shows this player no ads has nothing to remove.
  const UserPropretyManager* audience = UserPropretyManager::instance.get();
  if (audience && !audience->CheckShowBanner() && !audience->CheckShowInterAds()) {
    button->SetActive(false);
    SetActive(obj_packRemoveAds, false);
  }
}

void FormGame_2::OpenPopupRate() {
  if (engine::GameObject* popup = popupRate.get()) popup->SetActive(true);
  BlockLevelPlay(true);
  if (FormGame* screen = LevelScreen()) screen->PauseGame();
}

void FormGame_2::Btn_OpenPause() {
  // The hammer has to be used or put away before the level can be paused from here.
  if (usingHammer) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  PopupSetting* settings = registry ? registry->CheckInstancePopupPrebab<PopupSetting>() : nullptr;
  // Left before anything is held: without the popup the player would have nothing to close and the
  // level would stay paused.
  if (!settings) return;
  settings->gameObject().SetActive(true);
  BlockLevelPlay(true);
  if (FormGame* screen = LevelScreen()) screen->PauseGame();
}

void FormGame_2::OpenTutorial(std::int32_t booster) {
  BlockLevelPlay(true);
  if (FormGame* screen = LevelScreen()) screen->PauseGame();
  PopupTutorial* tutorial = popupTutorial.get();
  if (!tutorial) return;
  tutorial->gameObject().SetActive(true);
  tutorial->OpenTut(booster);
}

void FormGame_2::SetUpDisplayLevel() {
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  const bool challenge = GameManager::PlayingChallenge();
  SetActive(obj_displayLevelChallenge, challenge);
  SetActive(obj_displayLevelNormal, !challenge);
  if (challenge) {
    if (engine::UiText* text = txt_levelChallenge.get()) text->text = "DAY " + std::to_string(central->dayChallenge);
    return;
  }
  const std::int32_t number = data ? data->level + 1 : 1;
  const bool hard = central && central->IsHardLevel(number);
  // Hard takes precedence when both tests match, so exactly one of the three badges shows.
  const bool superHard = !hard && central && central->IsVeryHardLevel(number);
  SetActive(obj_displayLevelNormal_normal, !hard && !superHard);
  SetActive(obj_displayLevelNormal_hard, hard);
  SetActive(obj_displayLevelNormal_superHard, superHard);
}

// Redraws the badges of all four boosters from the save and the current mode, so it has to follow
// each change to a stock or to usingUnscrew. A daily challenge shows prices whatever the stock is.
void FormGame_2::CheckStatusBooster() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const bool challenge = GameManager::PlayingChallenge();
  // The two arrays are matched by position, and their order differs from the order of the bar; a
  // change to one needs the same change in the other.
  const BoosterSlot* stocked[] = {&addHole, &undoBtn, &hammerBtn};
  const std::int32_t stocks[] = {data->tl_punching, data->tl_undo, data->tl_hammer};
  for (int i = 0; i < 3; ++i) {
    if (challenge) {
      SetActive(stocked[i]->countBadge, false);
      SetActive(stocked[i]->priceBadge, true);
    } else {
      ShowStock(*stocked[i], stocks[i]);
    }
  }
  SetActive(obj_highLightUnscrew, usingUnscrew);
  // During unscrew mode the button serves to cancel, so neither a count nor a price belongs on it.
  if (usingUnscrew) {
    SetActive(zidudBtn.countBadge, false);
    SetActive(zidudBtn.priceBadge, false);
  } else if (challenge) {
    SetActive(zidudBtn.countBadge, false);
    SetActive(zidudBtn.priceBadge, true);
  } else {
    ShowStock(zidudBtn, data->tl_unscrew);
  }
}

void FormGame_2::CheckBtnAddHole() {
  const bool any = HasAdHole();
  if (engine::Button* button = addHole.button.get()) button->interactable = any;
  SetActive(obj_cantHole, !any);
}

// Replay is open only in step 2, and stays off without a save.
void FormGame_2::CheckBtnReplay() {
  const SaveData* data = DataManager::LiveData();
  if (engine::Button* button = replayBtn.get()) button->interactable = data && data->isNextLevel;
}

// ---- Taps ----

void FormGame_2::LeaveUnscrewMode() {
  // Called at the start of the other boosters' taps so that two modes never overlap. Nothing is
  // refunded, because entering unscrew mode takes no stock.
  if (!usingUnscrew) return;
  usingUnscrew = false;
  CheckStatusBooster();
  if (GamePlay* board = GamePlay::instance.get()) board->CancelDeleteZidud();
}

// True means the tap has been answered and the caller must stop, even if the popup itself is
// absent. Outside a challenge a stock of 3 returns false and the booster is used, while 0 opens
// the purchase. In a challenge the offer comes first whatever the stock, unless the tap came from
// that offer, and then the stock decides.
bool FormGame_2::OpenedInstead(std::int32_t booster, std::int32_t stock, bool inPopupBoosterChallenge) {
  if (GameManager::PlayingChallenge() && !inPopupBoosterChallenge) {
    if (PopupBoosterChallenge* offer = popupBoosterChallenge.get()) offer->Open(booster);
    return true;
  }
  if (stock > 0) return false;
  if (PopupBuyBooster* buy = popupBuyBooster.get()) buy->Open(booster);
  return true;
}

void FormGame_2::Spent(const char* name, const char* button) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  Analytics().button_press(button, "scene_game", "gameplay");
  Analytics().booster_spend(name, std::to_string(data->level + 1), data->isNextLevel);
}

void FormGame_2::Btn_Undo(bool inPopupBoosterChallenge) {
  // A revive's unscrew has to be finished first; the board's events clear the flag.
  if (usingReviveUnscrew) return;
  LeaveUnscrewMode();
  SaveData* data = DataManager::LiveData();
  if (!data || OpenedInstead(kUndo, data->tl_undo, inPopupBoosterChallenge)) return;
  // Checked before the stock is taken: an undo that cannot happen costs nothing.
  const UndoManager* history = UndoManager::Ins.get();
  if (!history || !history->CheckCanUndo()) return;
  // Taken before the use, because UseUndo ends by redrawing the badges from the save and would
  // otherwise show the old count. The add-hole and hammer taps keep the same order.
  --data->tl_undo;
  UseUndo();
  Spent("undo", "booster_undo_tichLuy");
}

void FormGame_2::Btn_boosterPunching(bool inPopupBoosterChallenge) {
  if (usingReviveUnscrew) return;
  LeaveUnscrewMode();
  SaveData* data = DataManager::LiveData();
  if (!data || OpenedInstead(kAddHole, data->tl_punching, inPopupBoosterChallenge)) return;
  // Checked before the stock is taken, since UseKey does nothing to the board without an ad hole.
  if (!HasAdHole()) return;
  --data->tl_punching;
  UseKey();
  Spent("key", "booster_key_tichluy");
}

void FormGame_2::Btn_boosterUnZidud(bool inPopupBoosterChallenge) {
  if (usingReviveUnscrew) return;
  // A second tap on the button cancels the mode. This comes before the stock check, so cancelling
  // works even at a stock of zero.
  if (usingUnscrew) {
    if (GamePlay* board = GamePlay::instance.get()) board->CancelDeleteZidud();
    usingUnscrew = false;
    CheckStatusBooster();
    return;
  }
  const SaveData* data = DataManager::LiveData();
  if (!data || OpenedInstead(kUnscrew, data->tl_unscrew, inPopupBoosterChallenge)) return;
  // The board takes the stock when the screw is actually removed.
  if (GamePlay* board = GamePlay::instance.get()) board->use_tl_unscrew = true;
  UseUnscrew();
  Spent("unscrew", "booster_unscrew_tichluy");
}

void FormGame_2::Btn_boosterHammer(bool inPopupBoosterChallenge) {
  if (usingReviveUnscrew || !canUseHammer) return;
  LeaveUnscrewMode();
  PlayClickFeedback();
  // A second tap takes the hammer back, ahead of the checks below, so neither a stock of zero nor
  // a run-out clock prevents it.
  if (usingHammer) return PutHammerAway();
  const FormGame* screen = LevelScreen();
  SaveData* data = DataManager::LiveData();
  // A hammer cannot be started once the countdown has reached zero.
  if (!data || !screen || screen->currentDuration <= 0) return;
  if (OpenedInstead(kHammer, data->tl_hammer, inPopupBoosterChallenge)) return;
  --data->tl_hammer;
  UseHammer(false);
  Spent("hammer", "booster_hammer_tichLuy");
}

void FormGame_2::PutHammerAway() {
  // Btn_boosterHammer took one from the stock before calling UseHammer, so it goes back: 3 became
  // 2 and is 3 again. UseHammer takes no stock itself, so a use flagged as ads returns none.
  if (!hammerAds)
    if (SaveData* data = DataManager::LiveData()) ++data->tl_hammer;
  usingHammer = false;
  // The routine may still be in its wait with the button disabled. Stopping it means it will not
  // enable the button later, so the next line has to.
  StopRoutine(reparent_);
  if (engine::Button* button = hammerBtn.button.get()) button->interactable = true;
  CheckStatusBooster();
  if (auto* aim = context().FindObjectOfType<BoosterHammerMoveControl>()) {
    aim->OffHighlightIron();
    context().Destroy(aim->gameObject());
  }
  SetActive(obj_usingHammer, false);
}

// ---- Uses ----

namespace {

// A use outside the daily challenge counts in the record.
void CountSpend() {
  if (GameManager::PlayingChallenge()) return;
  if (SaveData* data = DataManager::LiveData()) {
    ++data->booster_spend;
    ++data->total_booster_spend;
  }
}

}  // namespace

void FormGame_2::UseUndo() {
  CountSpend();
  if (UndoManager* history = UndoManager::Ins.get()) history->Undo();
  HideNoMoveOffer(true);
  CheckBtnAddHole();
  CheckStatusBooster();
  Sound().PlaySound(SOUND_TYPE::BOOSTER_UNDO);
  if (GamePlay* board = GamePlay::instance.get()) board->SetStatusHammerButton();
}

void FormGame_2::UseKey() {
  CountSpend();
  Level* level = CurrentLevel();
  if (!level || level->adsHoles.empty()) return;
  HideNoMoveOffer(true);
  Sound().PlaySound(SOUND_TYPE::BOOSTER_ADDHOLE);
  AdsHole* badge = level->adsHoles.front().get();
  if (Hole* hole = badge ? badge->hole.get() : nullptr) PlayPunching(hole->transform().position());
  if (GamePlay* board = GamePlay::instance.get(); board && badge) {
    // Set before WatchAdsHole is called, which takes no argument to say which hole is meant.
    board->currentAdsHole = badge->hole.get();
    board->WatchAdsHole();
  }
  CheckStatusBooster();
  // Removed only after its hole was handed to the board, and before CheckBtnAddHole counts what is
  // left: spending the last one empties the list and turns the button off.
  level->adsHoles.erase(level->adsHoles.begin());
  CheckBtnAddHole();
}

void FormGame_2::PlayPunching(engine::Vec3 at) {
  engine::Transform* punch = anim_key.get();
  if (!punch) return;
  punch->gameObject().SetActive(true);
  punch->SetPosition(at);
  // Not looped: the punch plays once for each hole opened.
  if (engine::SkeletonAnimation* figure = skeletonGraphic.get()) figure->player().state.SetAnimation(0, "Punching", false);
}

void FormGame_2::UseUnscrew() {
  CountSpend();
  Level* level = CurrentLevel();
  if (!level) return;
  usingUnscrew = true;
  HideNoMoveOffer(false);
  if (GamePlay* board = GamePlay::instance.get()) {
    board->ResetZidud();
    board->isDeleteZidud = true;
  }
  level->FlashingAllZidud();
  // The board ignores taps while this is set, so the player could not pick a screw if the block
  // stayed.
  if (FormGame* screen = LevelScreen()) screen->isBlockPlay = false;
  CheckStatusBooster();
}

void FormGame_2::UseHammer(bool ads) {
  CountSpend();
  // Input stays blocked until the board reports HammerReady, which OnBoosterChanged answers by
  // unblocking it.
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  HideNoMoveOffer(true);
  // The handle is kept so that PutHammerAway and BackParentHammer can stop the routine during its
  // wait.
  reparent_ = StartRoutine(IEReparentHammer());
  usingHammer = true;
  hammerAds = ads;
  if (Level* level = CurrentLevel()) level->UserBoosterHammer();
  CheckStatusBooster();
  SetActive(obj_usingHammer, true);
  // Follows CheckStatusBooster, which has just redrawn these two badges; in the reverse order one
  // of them would come back.
  SetActive(hammerBtn.countBadge, false);
  SetActive(hammerBtn.priceBadge, false);
  HammerGuard();
}

engine::Routine FormGame_2::IEReparentHammer() {
  engine::Button* button = hammerBtn.button.get();
  if (button) button->interactable = false;
  co_await engine::WaitSeconds{kReparentDelay};
  // Fetched again after the wait instead of reusing the earlier pointer, since the button may be
  // gone by then.
  if (engine::Button* shown = hammerBtn.button.get()) shown->interactable = true;
  if (GamePlay* board = GamePlay::instance.get()) board->SetStatusHammerButton();
}

// Ends a hammer that has struck. Unlike PutHammerAway it gives no stock back and leaves the aim
// object alone.
void FormGame_2::BackParentHammer() {
  StopRoutine(reparent_);
  SetActive(obj_usingHammer, false);
  usingHammer = false;
  if (engine::Button* button = hammerBtn.button.get()) button->interactable = true;
  CheckStatusBooster();
  HammerGuard();
}

// Refuses hammer taps for kHammerGuard seconds. After a use, a quick second tap would put the
// hammer straight back; after a strike, it would spend another.
void FormGame_2::HammerGuard() {
  canUseHammer = false;
  context().tweens().DelayedCall(kHammerGuard, [this] { canUseHammer = true; }, false).SetTarget(*this);
}

void FormGame_2::Btn_openShop() {
  engine::GameObject* shop = obj_shop.get();
  if (!shop) return;
  shop->SetActive(true);
  BlockLevelPlay(true);
  if (FormGame* screen = LevelScreen()) screen->PauseGame();
}

void FormGame_2::Btn_closeShop() {
  if (engine::GameObject* shop = obj_shop.get()) shop->SetActive(false);
  const FormGame* screen = LevelScreen();
  const engine::GameObject* lose = screen ? screen->popupLose.get() : nullptr;
  const PopupBuyBooster* buy = popupBuyBooster.get();
  // The shop may close with the lose or purchase popup still showing. Play and the countdown then
  // stay held, or the clock would run behind that popup.
  if (!(lose && lose->activeSelf()) && !(buy && buy->gameObject().activeSelf())) {
    BlockLevelPlay(false);
    if (FormGame* level = LevelScreen()) level->ResumeGame();
  }
  PlayClickFeedback();
}

void FormGame_2::Btn_purchase(const std::string& id) {
  if (IAPManager* iap = IAPManager::Ins.get()) iap->ClickPurchase(id, {}, {}, false);
  PlayClickFeedback();
}

void FormGame_2::Btn_isPopup() {
  if (IAPManager* iap = IAPManager::Ins.get()) iap->isPopup = true;
}

void FormGame_2::Btn_OpenRemoveAds() {
  BlockLevelPlay(true);
  if (FormGame* screen = LevelScreen()) screen->PauseGame();
  if (engine::GameObject* pack = obj_packRemoveAds.get()) pack->SetActive(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  Analytics().button_press("open_remove_ads", "scene_game", "iap");
  Analytics().iap_popup("removeadspack", "popup_remove_ads_pack_ingame", "Game_Click");
}

void FormGame_2::Btn_CloseRemoveAds() {
  const FormGame* screen = LevelScreen();
  const engine::GameObject* pause = screen ? screen->popupPause.get() : nullptr;
  // With the pause popup still open the level stays held; only the pack is closed.
  if (!(pause && pause->activeSelf())) {
    BlockLevelPlay(false);
    if (FormGame* level = LevelScreen()) level->ResumeGame();
  }
  if (engine::GameObject* pack = obj_packRemoveAds.get()) pack->SetActive(false);
  PlayClickFeedback();
}

void FormGame_2::TweenGold(std::int32_t oldGold, std::int32_t newGold) {
  // An earlier count may still be running, and two tweens writing one label would make the number
  // jump.
  goldTween_.Kill();
  engine::UiText* label = txt_gold.get();
  if (!label) return;
  goldTween_ = context()
                   .tweens()
                   .Float(static_cast<float>(oldGold), static_cast<float>(newGold), kGoldTweenSeconds,
                          [label](float v) { label->text = std::to_string(static_cast<std::int32_t>(v)); })
                   .SetTarget(*label);
}

void FormGame_2::HighlightUnscrew() {
  engine::Button* button = zidudBtn.button.get();
  // A request during a running pulse is ignored, which keeps two endless scale tweens from working
  // on the same button.
  if (!button || unscrewPulse_.IsActive()) return;
  unscrewPulse_ = engine::DOScale(button->transform(), kUnscrewPulseScale, kUnscrewPulseSeconds)
                      .SetEase(engine::Ease::InOutQuad)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(*button);
}

void FormGame_2::OffHighlightUnscrew() {
  unscrewPulse_.Kill();
  // Killing the tween leaves the button at whatever size it had reached, for example 1.06, so the
  // scale is put back by hand.
  if (engine::Button* button = zidudBtn.button.get()) button->transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
