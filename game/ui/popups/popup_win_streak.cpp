/*
 * Runs the screen where a level is started or replayed and the player picks a lightning or
 * hourglass to begin with. BuildPopupWinStreak makes three layouts that differ by difficulty, and
 * each showing goes through OnEnable, which picks one as currentUI before anything else is filled
 * in. Both boosters are handled through Booster, a record of references into the layout, the save
 * and WinStreakManager. A tap only marks a choice in the starting fields; Btn_startGame and
 * Btn_replay pass the level gate first and then use the chosen boosters up. Update meanwhile
 * follows the unlimited time and repaints a cell when it runs out.
 */
#include "game/ui/popups/popup_win_streak.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/win_streak_manager.h"
#include "game/server/profile_manager.h"
#include "game/store/max_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/level_start_gate.h"
#include "game/ui/popups/popup_buy_booster_win_streak.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// These compare with data->level, which counts from zero while the player sees level + 1: 10 opens
// the lightning on the level shown as 11.
constexpr std::int32_t kLightningFromLevel = 10;
constexpr std::int32_t kHourGlassFromLevel = 12;
constexpr std::int32_t kStreakFromLevel = 18;
// The one level whose start warns of a hard level, the first time.
constexpr std::int32_t kHardWarningLevel = 9;

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

// An empty Ref is skipped, so callers can switch optional children without testing them first.
void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

/// One booster's save fields and rules, so both cells share one code path.
struct Booster {
  // The reference members write straight into the layout, the save and the streak manager. Passing
  // a Booster by value therefore still changes the originals, and it must not outlive them.
  PopupWinStreak::BoosterCell& cell;
  std::int32_t& stock;
  std::int32_t& unlimited;
  bool& freeOffer;
  // A copy taken when the record is made: clearing freeOffer later does not change it. It also
  // requires the offer's own level, while freeOffer is the bare save flag.
  bool isFree;
  std::int32_t& starting;
  std::int32_t fromLevel;
  const char* spendName;
};

// The values are matched to Booster's fields by position. currentUI is dereferenced here, so each
// caller has to make sure that a layout was chosen.
Booster LightningOf(PopupWinStreak& screen, SaveData& data, WinStreakManager& streak) {
  return {screen.currentUI->lightning,       data.tl_lightning,       data.tl_lightning_infinity, data.free_lightning,
          PopupWinStreak::isFreeLightning(), streak.starting_lightning, kLightningFromLevel, "starting_lightning"};
}

Booster HourGlassOf(PopupWinStreak& screen, SaveData& data, WinStreakManager& streak) {
  return {screen.currentUI->hourGlass,       data.tl_hourGlass,       data.tl_hourGlass_infinity, data.free_hourGlass,
          PopupWinStreak::isFreeHourGlass(), streak.starting_houseGlass, kHourGlassFromLevel, "starting_hourGlass"};
}

// Paints a cell that is neither unlimited nor chosen: a stock of 3 shows the count, a stock of 0
// shows the buy sign instead. It leaves the free mark alone, so callers that need it gone hide it
// themselves.
void ShowStock(Booster& b) {
  Set(b.cell.infinity, false);
  Set(b.cell.select, false);
  Set(b.cell.tichLuy, b.stock > 0);
  if (b.cell.txt_tichLuy) b.cell.txt_tichLuy->text = std::to_string(b.stock);
  Set(b.cell.plus, b.stock <= 0);
}

// From one hour up the text includes hours: 3600 seconds uses the HHMMSS form, 3599 the MMSS form.
void ShowTimeLeft(PopupWinStreak::BoosterCell& cell, std::int32_t seconds) {
  if (cell.txt_infinity)
    cell.txt_infinity->text = seconds >= 3600 ? GameHelper::FormatTimeHHMMSS(seconds) : GameHelper::FormatTimeMMSS(seconds);
}

// Sets each part explicitly for the state found, because the same cell is reused at each showing
// and may still hold marks from the last one.
void SetUpCell(Booster b, std::int32_t level) {
  const bool locked = level < b.fromLevel;
  Set(b.cell.lock, locked);
  Set(b.cell.cell, !locked);
  Set(b.cell.free, false);
  if (locked) {
    Set(b.cell.infinity, false);
    return;
  }
  // The order is the priority: a free offer hides unlimited time, and unlimited time hides the
  // stock. In the unlimited case the button itself goes away, so there is nothing to choose.
  if (b.isFree) {
    Set(b.cell.free, true);
    Set(b.cell.infinity, false);
    Set(b.cell.select, false);
    Set(b.cell.plus, false);
    Set(b.cell.tichLuy, false);
  } else if (b.unlimited > 0) {
    Set(b.cell.infinity, true);
    Set(b.cell.cell, false);
    ShowTimeLeft(b.cell, b.unlimited);
  } else {
    ShowStock(b);
  }
}

// Unlimited time is not a reason here, as its cell is hidden; UseUp selects such a booster when
// the level starts.
bool CanChoose(const Booster& b) { return b.stock > 0 || b.isFree; }

// Flips the choice without touching the stock, so changing one's mind costs nothing. Switching off
// brings back either FREE or the count. The buy sign needs no handling, since CanChoose has
// already ruled out an empty stock without an offer.
void Toggle(Booster b) {
  Click();
  if (b.starting) {
    b.starting = 0;
    Set(b.cell.select, false);
    Set(b.cell.free, b.isFree);
    Set(b.cell.tichLuy, !b.isFree);
    if (b.cell.txt_tichLuy) b.cell.txt_tichLuy->text = std::to_string(b.stock);
  } else {
    b.starting = 1;
    Set(b.cell.select, true);
    Set(b.cell.tichLuy, false);
    Set(b.cell.free, false);
  }
}

// A cell back from unlimited time: its stock (or buy mark), neither chosen nor free.
void ShowStockAgain(PopupWinStreak& screen, Booster (*of)(PopupWinStreak&, SaveData&, WinStreakManager&)) {
  // The lookups can come back null, and currentUI is tested here because the function passed as
  // `of` dereferences it.
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!screen.currentUI || !data || !streak) return;
  Booster b = of(screen, *data, *streak);
  Set(b.cell.free, false);
  ShowStock(b);
}

// Choosing the booster the tutorial shows ends the tutorial: its cell goes back to its place.
void EndTutorial(PopupWinStreak& screen, const Booster& b) {
  // starting is read after Toggle has changed it, so a tap that switches the booster off does not
  // count as choosing it.
  if (!screen.tut || !b.starting) return;
  Set(screen.obj_tutPanel, false);
  if (engine::GameObject* cell = b.cell.cell.get(); cell && screen.transformParent)
    cell->transform().SetParent(screen.transformParent.get(), true);
}

// Does nothing while there is no UIManager, for both the block and its release.
void BlockInput(bool blocked) {
  if (UIManager* shell = UIManager::instance.get()) blocked ? shell->BlockInput() : shell->UnblockInput();
}

// Settles one booster at the start of a level. With stock 3, a choice and no unlimited time, the
// stock becomes 2 and a spend is reported. With unlimited time, the booster is used and the stock
// stays at 3.
void UseUp(Booster b, const SaveData& data, bool unlimitedAlwaysSelects) {
  // Unlimited time selects the booster without a tap. While the free offer stands this happens
  // only when the caller insists, as Btn_replay does; from Btn_startGame the offer stays with the
  // player until it is tapped.
  if (b.unlimited >= 1 && (unlimitedAlwaysSelects || !b.freeOffer)) b.starting = 1;
  if (b.starting != 1) return;
  // A free booster costs the offer, not the stock, and is not reported as a spend. Clearing the
  // flag is what stops it from being offered again on the same level.
  if (b.isFree) {
    b.freeOffer = false;
  } else if (b.unlimited <= 0) {
    b.stock = std::max(b.stock - 1, 0);
    Analytics().booster_spend(b.spendName, std::to_string(data.level + 1), data.isNextLevel);
  }
}

}  // namespace

// The offer holds on one level only and needs its save flag still set. Without save data there is
// no offer.
bool PopupWinStreak::isFreeLightning() {
  const SaveData* data = DataManager::LiveData();
  return data && data->free_lightning && data->level == kLightningFromLevel;
}

bool PopupWinStreak::isFreeHourGlass() {
  const SaveData* data = DataManager::LiveData();
  return data && data->free_hourGlass && data->level == kHourGlassFromLevel;
}

// Sets up each showing from scratch. Without save data or the streak manager it stops before any
// change, which leaves currentUI as it was; the other methods test it for that reason.
void PopupWinStreak::OnEnable() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!data || !streak) return;
  // The offers belong to levels 10 and 12, so one level later the flags are dropped, used or not.
  // This must come before the countdowns below and before Update, both of which leave a booster's
  // unlimited time alone while its flag is set. The numbers are one above the matching FromLevel
  // constants and have to move with them.
  if (data->level >= 11) data->free_lightning = false;
  if (data->level >= 13) data->free_hourGlass = false;
  if (GameManager* central = GameManager::instance.get()) {
    // The counting flag is tested so that showing the screen again does not start a second
    // countdown beside a running one.
    if (!central->countingLightning && !data->free_lightning && data->tl_lightning_infinity > 0)
      central->CoolDownLightning();
    if (!central->countingHourglass && !data->free_hourGlass && data->tl_hourGlass_infinity > 0)
      central->CoolDownhourGlass();
  }
  if (engine::RectTransform* center = centerTrans.get()) {
    // The panel moves up only if a banner is showing at this moment; a banner that appears later
    // does not move it until the next showing. Zero puts it back after an earlier rise.
    const MaxManager* ads = MaxManager::instance.get();
    center->SetAnchoredPosition({0, ads && ads->isBannerShowing ? kBannerRise : 0});
  }
  // Each showing begins with nothing chosen, so a choice from the last level cannot carry over
  // into this one.
  streak->streak_lightning = streak->streak_hourGlass = streak->starting_lightning = streak->starting_houseGlass = 0;
  // Has to come before the calls below, which all read currentUI without a test.
  ChooseLayout(data->level);
  SetUpStreakRow(*data);
  SetUpCell(HourGlassOf(*this, *data, *streak), data->level);
  SetUpCell(LightningOf(*this, *data, *streak), data->level);
  // Records the state just painted, so the first Update sees no change. A stale true from an
  // earlier showing would otherwise report an end that did not happen now.
  lightningUnlimited_ = data->tl_lightning_infinity > 0;
  hourGlassUnlimited_ = data->tl_hourGlass_infinity > 0;
  SetUpTutorial(*data);
  // UpdateBoosterStatus does nothing until a set-up has reached this point.
  shown_ = true;
}

// Hides all three layouts first, then shows one with its default layer on top, even if the
// explanation was open when the screen was last left.
void PopupWinStreak::ChooseLayout(std::int32_t level) {
  for (WinStreakUI* layout : {&defaultUI, &hardUI, &superHardUI}) Set(layout->root, false);
  const GameManager* central = GameManager::instance.get();
  currentUI = &defaultUI;
  // These checks take the level number as the player sees it, hence the + 1. The very hard check
  // comes second and so wins when both are true; without a GameManager the default layout stays.
  if (central && central->IsHardLevel(level + 1)) currentUI = &hardUI;
  if (central && central->IsVeryHardLevel(level + 1)) currentUI = &superHardUI;
  Set(currentUI->root, true);
  Set(currentUI->obj_info, false);
  Set(currentUI->obj_default, true);
  showInfo = false;
  if (currentUI->txt_level) currentUI->txt_level->text = "LEVEL " + std::to_string(level + 1);
  SaveData* data = DataManager::LiveData();
  if (currentUI != &defaultUI && data && !data->warningHardWinStreak && level == kHardWarningLevel) {
    // The save flag is set when the warning is scheduled, not when it is closed, so it comes up
    // once even if the player leaves early.
    data->warningHardWinStreak = true;
    AfterOverlayDelay([this] { Set(obj_warningHard, true); });
  }
}

// Shows the player's streak, or the lock text below level index 18. The save is fetched again
// further down because the parameter is const and the first-time flag has to be written.
void PopupWinStreak::SetUpStreakRow(const SaveData& constData) {
  WinStreakUI& ui = *currentUI;
  const bool locked = constData.level < kStreakFromLevel;
  Set(ui.obj_tool_lock, locked);
  for (int i = 0; i < 4; ++i) Set(ui.obj_tools_streak[i], !locked && i == constData.winStreak);
  for (int i = 0; i < 3; ++i) Set(ui.obj_tools_streak_info[i], !locked && i + 1 == constData.winStreak);
  SaveData* data = DataManager::LiveData();
  if (!locked && data && !data->firstInfoWinStreak && data->level == kStreakFromLevel) {
    data->firstInfoWinStreak = true;
    AfterOverlayDelay([this] { Set(obj_infoWinstreak, true); });
  }
}

// Shows at most one tutorial in the life of this screen, since tut is never cleared here. Hard
// warning, streak info and tutorials belong to different levels (9, 18, 10 and 12), so one showing
// schedules no more than one overlay.
void PopupWinStreak::SetUpTutorial(SaveData& data) {
  if (tut) return;
  struct Page {
    bool onOffer;
    bool& shown;
    engine::Ref<engine::GameObject>& page;
    engine::Ref<engine::GameObject>& cell;
  };
  for (Page p : {Page{isFreeLightning(), data.hasTutFreeLightning, obj_tut1, currentUI->lightning.cell},
                 Page{isFreeHourGlass(), data.hasTutFreeHourGlass, obj_tut2, currentUI->hourGlass.cell}}) {
    if (!p.onOffer || p.shown) continue;
    p.shown = true;
    tut = true;
    // Page and its references end with the loop, before the delayed call runs. The handles are
    // therefore copied out here and captured by value.
    engine::Ref<engine::GameObject> page = p.page.get();
    engine::Ref<engine::GameObject> other = (&p.page == &obj_tut1 ? obj_tut2 : obj_tut1).get();
    engine::Ref<engine::GameObject> cell = p.cell.get();
    AfterOverlayDelay([this, page, other, cell] {
      Set(obj_tutPanel, true);
      Set(page, true);
      Set(other, false);
      // The cell itself comes up into the panel, so the player taps the real booster.
      if (engine::GameObject* c = cell.get(); c && obj_tutPanel) {
        // The old parent is kept so that EndTutorial can put the cell back; without it the cell
        // would stay in the hidden panel.
        transformParent = c->transform().parent();
        c->transform().SetParent(&obj_tutPanel->transform(), true);
        c->transform().SetAsFirstSibling();
      }
    });
    return;
  }
}

// Holds input back from the moment an overlay is scheduled until it is due, so the player cannot
// start the level or close the screen in between.
void PopupWinStreak::AfterOverlayDelay(std::function<void()> then) {
  BlockInput(true);
  context().tweens().DelayedCall(kOverlayDelay, [then = std::move(then)] {
    // Released before the overlay is shown, so its own buttons can be pressed at once.
    BlockInput(false);
    then();
  }).SetTarget(*this);
}

// Runs only for boosters that are open and have no free offer, the same cases in which SetUpCell
// would look at unlimited time or stock.
void PopupWinStreak::Update() {
  const SaveData* data = DataManager::LiveData();
  if (!data || !currentUI) return;
  if (data->level >= kHourGlassFromLevel && !data->free_hourGlass)
    UpdateUnlimited(currentUI->hourGlass, data->tl_hourGlass_infinity, hourGlassUnlimited_, &PopupWinStreak::UpdateHourGlass);
  if (data->level >= kLightningFromLevel && !data->free_lightning)
    UpdateUnlimited(currentUI->lightning, data->tl_lightning_infinity, lightningUnlimited_, &PopupWinStreak::UpdateLightning);
}

// Shows either the time left or the button, then compares with the last frame. When the seconds go
// from 1 to 0, `ended` is called once; on the next frame wasUnlimited is false and nothing
// happens. Repainting the stock on each frame instead would keep hiding the chosen mark.
void PopupWinStreak::UpdateUnlimited(BoosterCell& cell, std::int32_t secondsLeft, bool& wasUnlimited,
                                     void (PopupWinStreak::*ended)()) {
  const bool unlimited = secondsLeft > 0;
  Set(cell.infinity, unlimited);
  Set(cell.cell, !unlimited);
  if (unlimited) ShowTimeLeft(cell, secondsLeft);
  if (wasUnlimited && !unlimited) (this->*ended)();
  wasUnlimited = unlimited;
}

void PopupWinStreak::UpdateLightning() { ShowStockAgain(*this, &LightningOf); }

void PopupWinStreak::UpdateHourGlass() { ShowStockAgain(*this, &HourGlassOf); }

void PopupWinStreak::Btn_info() {
  Click();
  if (!currentUI) return;
  Set(currentUI->obj_default, false);
  Set(currentUI->obj_info, true);
  showInfo = true;
}

void PopupWinStreak::Btn_closeWarningHard() {
  Click();
  Set(obj_warningHard, false);
}

void PopupWinStreak::Btn_closeInfoWinStreak() { Set(obj_infoWinstreak, false); }

void PopupWinStreak::UpdateBoosterStatus() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!shown_ || !currentUI || !data || !streak) return;
  // A chosen booster is left out because ShowStock would hide its mark while it is still selected.
  for (Booster b : {LightningOf(*this, *data, *streak), HourGlassOf(*this, *data, *streak)})
    if (!b.starting) ShowStock(b);
}

void PopupWinStreak::Btn_clickLightning() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!currentUI || !data || !streak) return;
  Booster b = LightningOf(*this, *data, *streak);
  // With neither stock nor an offer the tap leads to the buy popup, and no choice is made.
  if (!CanChoose(b)) return Btn_openBuyLightning();
  Toggle(b);
  // Comes after Toggle on purpose: Toggle gets a copy of b, but starting is a reference, so the
  // new choice is visible here.
  EndTutorial(*this, b);
}

void PopupWinStreak::Btn_clickHourGlass() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!currentUI || !data || !streak) return;
  Booster b = HourGlassOf(*this, *data, *streak);
  if (!CanChoose(b)) return Btn_openBuyHourGlass();
  Toggle(b);
  EndTutorial(*this, b);
}

void PopupWinStreak::Btn_openBuyLightning() {
  // The argument tells the buy popup which booster is meant: 0 for the lightning, 1 for the
  // hourglass.
  if (PopupBuyBooster_winStreak* buy = popupBuyBooster_WinStreak.get()) buy->Open(0);
}

void PopupWinStreak::Btn_openBuyHourGlass() {
  if (PopupBuyBooster_winStreak* buy = popupBuyBooster_WinStreak.get()) buy->Open(1);
}

// Called only once the gate has let the player through, so a refused start spends nothing. It
// reads the choices left in the starting fields, which must not be reset before this.
void PopupWinStreak::UseUpBoosters(bool unlimitedAlwaysSelects) {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!currentUI || !data || !streak) return;
  UseUp(HourGlassOf(*this, *data, *streak), *data, unlimitedAlwaysSelects);
  UseUp(LightningOf(*this, *data, *streak), *data, unlimitedAlwaysSelects);
}

// The callback handed to the gate hides this screen before it opens the lives screen, and
// openLives may be unset. The gate's result tells the caller whether the start went through.
bool PopupWinStreak::PassGate(LevelStartFrom from) {
  return StartLevelGate(from, [this] {
    gameObject().SetActive(false);
    if (openLives) openLives();
  });
}

void PopupWinStreak::Btn_startGame() {
  // Passes false, so unlimited time does not use up a free offer the player has not tapped.
  if (PassGate(LevelStartFrom::Home)) UseUpBoosters(false);
}

void PopupWinStreak::Btn_replay() {
  if (!PassGate(LevelStartFrom::Game)) return;
  UseUpBoosters(true);
  // Pushed last, after UseUpBoosters has changed the save.
  ProfileManager::Ins(context()).PushDataToServer();
}

void PopupWinStreak::Btn_close() {
  Click();
  // With the explanation open, the close button only goes back to the default layer. A second
  // press closes the screen.
  if (showInfo && currentUI) {
    Set(currentUI->obj_info, false);
    Set(currentUI->obj_default, true);
    showInfo = false;
    return;
  }
  gameObject().SetActive(false);
  // Choices are dropped before OnClosed fires, so its listeners find none. Nothing was spent yet,
  // so nothing has to be given back.
  if (WinStreakManager* streak = WinStreakManager::ins.get()) streak->starting_lightning = streak->starting_houseGlass = 0;
  OnClosed.Invoke();
}

namespace {

constexpr engine::Vec2 kPanelSize{340, 470};
constexpr engine::Vec2 kStreakSize{246, 60};
constexpr engine::Vec2 kStreakLineSize{240, 40};
constexpr engine::Vec2 kCellSize{110, 110};
constexpr engine::Vec2 kCellIconSize{60, 60};
constexpr engine::Vec2 kCellLineSize{90, 24};
constexpr engine::Vec2 kCellMarkSize{90, 22};
constexpr engine::Vec2 kLockedSize{100, 30};
constexpr engine::Vec2 kUnlimitedSize{110, 24};
constexpr engine::Vec2 kStartSize{200, 60};
constexpr float kCellGap = 30;
constexpr float kUnderCell = 3;
constexpr float kInset = 10;
constexpr float kFaceInset = 4;

// One booster's cell: the locked box and the button share one slot, the unlimited time sits under it.
// The button's face reads top down: the chosen mark, the icon, and at its foot the stock, the buy sign or FREE.
PopupWinStreak::BoosterCell AddCell(engine::Context& context, const kit::Row& row, const char* name,
                                    kit::IconKind icon, std::int32_t fromLevel, PopupWinStreak& screen,
                                    void (PopupWinStreak::*onClick)()) {
  PopupWinStreak::BoosterCell cell;
  const kit::Column column = kit::AddColumn(context, std::string(name) + "Cell", row, {.spacing = kUnderCell});
  engine::Transform& slot = kit::AddRect(context, "Slot", column, kit::Sized(kCellSize)).transform();
  // The lock box and the button lie on top of each other, and SetUpCell shows one of them at a
  // time.
  kit::RoundedBox& lock = kit::AddBox(context, std::string(name) + "Lock", slot, kit::Sized(kCellSize),
                                      kit::palette::kInset, kit::palette::kPanelEdge);
  // Locked: the booster greyed, and the level it opens at.
  const kit::Column locked = kit::AsColumn(lock.rectTransform(), {.spacing = 2, .size = kit::StackSize::Placed});
  kit::AddImage(context, "Icon", locked, kit::Sized(kCellIconSize), kit::IconSpriteGreyed(icon));
  kit::AddLabel(context, "Locked", locked, kit::Sized(kLockedSize), "Level " + std::to_string(fromLevel + 1),
                kit::type::kBody, kit::palette::kInkSoft);
  cell.lock = &lock.gameObject();
  kit::KitButton button = kit::AddButton(
      context, slot, {name, "", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kCellSize)});
  cell.cell = &button.button->gameObject();
  // Set from the foot up, so the icon stays put when the mark above it hides.
  kit::Free(*button.label);
  const kit::Column face = kit::AsColumn(engine::RequireRectTransform(button.button->gameObject()),
                                         {.padding = {0, 0, 0, kFaceInset}, .along = kit::Align::End,
                                          .size = kit::StackSize::Placed});
  cell.select = &kit::AddLabel(context, "Selected", face, kit::Sized(kCellMarkSize), "ON", kit::type::kBody,
                               kit::palette::kGold).gameObject();
  kit::AddImage(context, "Icon", face, kit::Sized(kCellIconSize), kit::IconSprite(icon));
  // Count, buy sign and FREE share this one rectangle and would overlap if shown together. For an
  // open booster without unlimited time, SetUpCell leaves just one of them on.
  engine::Transform& foot = kit::AddRect(context, "Foot", face, kit::Sized(kCellLineSize)).transform();
  engine::UiText& count = kit::AddLabel(context, "Count", foot, kit::Sized(kCellLineSize), "", kit::type::kBody,
                                        kit::palette::kTextLight);
  cell.tichLuy = &count.gameObject();
  cell.txt_tichLuy = &count;
  cell.plus = &kit::AddLabel(context, "Buy", foot, kit::Sized(kCellLineSize), "+", kit::type::kHeading,
                             kit::palette::kTextLight).gameObject();
  cell.free = &kit::AddLabel(context, "Free", foot, kit::Sized(kCellLineSize), "FREE", kit::type::kBody,
                             kit::palette::kGold).gameObject();
  // Added to the column, not to the button, because the button is hidden while unlimited time runs
  // and would take the text with it.
  engine::UiText& unlimited = kit::AddLabel(context, std::string(name) + "Unlimited", column,
                                            kit::Sized(kUnlimitedSize), "", kit::type::kBody);
  cell.infinity = &unlimited.gameObject();
  cell.txt_infinity = &unlimited;
  engine::Ref<PopupWinStreak> owner = &screen;
  // Captures a Ref and tests it on each click instead of holding the reference `screen`. The
  // member pointer lets both boosters share this builder.
  button.button->onClick.AddListener([owner, onClick] { if (PopupWinStreak* s = owner.get()) (s->*onClick)(); });
  return cell;
}


// The looks that set the hard and very hard levels apart: a badge under the level number.
struct LayoutLook {
  const char* name;
  const char* badge;  // none on the default layout
  engine::Color colour;
  engine::Color edge;
};

constexpr LayoutLook kDefaultLook{"DefaultUI", nullptr, kit::palette::kInset, kit::palette::kPanelEdge};
constexpr LayoutLook kHardLook{"HardUI", "HARD LEVEL", kit::palette::kClose, kit::palette::kCloseEdge};
constexpr LayoutLook kSuperHardLook{"SuperHardUI", "VERY HARD LEVEL", kit::palette::kPurple, kit::palette::kPurpleEdge};

constexpr engine::Vec2 kLayoutSize{310, 300};
constexpr engine::Vec2 kBadgeSize{200, 30};
constexpr engine::Vec2 kLevelLineSize{200, 34};
constexpr engine::Vec2 kInfoButtonSize{40, 40};
constexpr engine::Vec2 kInfoTextSize{290, 54};
constexpr engine::Vec2 kOverlaySize{300, 220};
constexpr engine::Vec2 kOverlayTextSize{270, 110};
constexpr engine::Vec2 kOverlayButtonSize{150, 50};

// Entry i describes a streak of i + 1, the same offset SetUpStreakRow uses when it marks the
// player's line.
constexpr const char* kStreakInfos[] = {
    "1 win in a row: an hourglass plate in step 1.",
    "2 wins in a row: a lightning and an hourglass plate in step 1.",
    "3 wins in a row: a lightning and an hourglass plate in both steps."};

void AddStreakRow(engine::Context& context, const kit::Column& normal, PopupWinStreak::WinStreakUI& ui,
                  const engine::Ref<PopupWinStreak>& owner) {
  const kit::Row row = kit::AddRow(context, "StreakRow", normal, {.spacing = 4});
  engine::Transform& streakLine = kit::AddRect(context, "Streak", row, kit::Sized(kStreakSize)).transform();
  // All four labels lie in the same place, with their numbers fixed here. SetUpStreakRow only
  // switches between them and never rewrites a text.
  for (int i = 0; i < 4; ++i)
    ui.obj_tools_streak[i] = &kit::AddLabel(context, "Streak" + std::to_string(i), streakLine,
                                            kit::Sized(kStreakLineSize),
                                            "Win streak: " + std::to_string(i), kit::type::kHeading)
                                  .gameObject();
  // The 19 is written into the text and matches kStreakFromLevel (18) plus one; change the two
  // together.
  ui.obj_tool_lock = &kit::AddLabel(context, "StreakLock", streakLine, kit::Sized(kStreakLineSize),
                                    "Win streak from level 19", kit::type::kBody)
                          .gameObject();
  kit::KitButton info = kit::AddButton(
      context, row, {"Info", "i", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kInfoButtonSize)});
  info.button->onClick.AddListener([owner] { if (owner) owner->Btn_info(); });
}

// The explanation layer: what each streak brings, the player's own marked.
void AddInfoLayer(engine::Context& context, const kit::Column& info, PopupWinStreak::WinStreakUI& ui) {
  kit::AddLabel(context, "InfoTitle", info, kit::Sized(kLevelLineSize), "Win streak", kit::type::kHeading);
  for (int i = 0; i < 3; ++i) {
    engine::Transform& line = kit::AddRect(context, "Info" + std::to_string(i + 1), info, kit::Sized(kInfoTextSize)).transform();
    // Yours: the line of the streak the player holds stands out behind its text.
    kit::RoundedBox& mark = kit::AddBox(context, "Yours", line, kit::Sized(kInfoTextSize),
                                        kit::palette::kSand, kit::palette::kGoldEdge);
    // The mark is only a background, so it must not catch taps.
    mark.raycastTarget = false;
    mark.shadow = 0;
    ui.obj_tools_streak_info[i] = &mark.gameObject();
    kit::AddLabel(context, "Text", line, kit::Sized(kInfoTextSize - engine::Vec2{16, 8}), kStreakInfos[i], kit::type::kCaption);
  }
}

// Returns the handles by value; the caller must store them in the screen, as ChooseLayout finds
// its layouts there.
PopupWinStreak::WinStreakUI AddLayout(engine::Context& context, engine::Transform& slot, const LayoutLook& look,
                                      PopupWinStreak& screen) {
  PopupWinStreak::WinStreakUI ui;
  engine::Ref<PopupWinStreak> owner = &screen;
  engine::RectTransform& root = kit::AddRect(context, look.name, slot, kit::Sized(kLayoutSize));
  ui.root = &root.gameObject();
  const kit::Column layout = kit::AsColumn(root, {.spacing = 6, .size = kit::StackSize::Placed});
  ui.txt_level = &kit::AddLabel(context, "Level", layout, kit::Sized(kLevelLineSize), "LEVEL", kit::type::kTitle);
  if (look.badge) {
    kit::RoundedBox& badge = kit::AddBox(context, "Difficulty", layout, kit::Sized(kBadgeSize), look.colour, look.edge,
                                         kBadgeSize.y / 2);
    kit::AddLabel(context, "Text", badge.transform(), kit::Sized(kBadgeSize), look.badge, kit::type::kBody,
                  kit::palette::kTextLight);
  }
  engine::Transform& layers = kit::AddRect(context, "Layers", layout, kit::Sized({kLayoutSize.x, 220})).transform();
  // The default and explanation layers have the same size and place. Btn_info and Btn_close swap
  // which of the two is active.
  engine::RectTransform& normalRect = kit::AddRect(context, "Default", layers, kit::Sized({kLayoutSize.x, 220}));
  ui.obj_default = &normalRect.gameObject();
  const kit::Column normal = kit::AsColumn(normalRect, {.spacing = 8, .size = kit::StackSize::Placed});
  AddStreakRow(context, normal, ui, owner);
  const kit::Row boosters = kit::AddRow(context, "Boosters", normal, {.spacing = kCellGap, .across = kit::Align::Start});
  ui.lightning = AddCell(context, boosters, "Lightning", kit::IconKind::Lightning, kLightningFromLevel, screen, &PopupWinStreak::Btn_clickLightning);
  ui.hourGlass = AddCell(context, boosters, "HourGlass", kit::IconKind::Hourglass, kHourGlassFromLevel, screen, &PopupWinStreak::Btn_clickHourGlass);
  engine::RectTransform& infoRect = kit::AddRect(context, "Info", layers, kit::Sized({kLayoutSize.x, 220}));
  ui.obj_info = &infoRect.gameObject();
  AddInfoLayer(context, kit::AsColumn(infoRect, {.spacing = 4, .size = kit::StackSize::Placed}), ui);
  ui.obj_info->SetActive(false);
  // Starts hidden because all three layouts share one slot; ChooseLayout turns on the one that
  // fits the level.
  root.gameObject().SetActive(false);
  return ui;
}

// An overlay over the screen: a panel with a text and an OK button.
engine::GameObject& AddOverlay(engine::Context& context, engine::Transform& parent, const char* name, const char* text,
                               std::function<void()> onOk) {
  // Built hidden, and covers the whole parent with a dimmer beneath the panel. Closing is left
  // entirely to onOk.
  engine::RectTransform& root = kit::AddStretched(context, name, parent);
  kit::AddDimmer(context, root.transform());
  kit::RoundedBox& panel = kit::AddBox(context, "Panel", root.transform(), kit::Sized(kOverlaySize),
                                       kit::palette::kInset, kit::palette::kPanelEdge);
  const kit::Column column = kit::AsColumn(engine::RequireRectTransform(panel.gameObject()),
                                           {.spacing = 10, .padding = {0, 0, kInset, kInset}, .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Text", column, kit::Sized(kOverlayTextSize), text, kit::type::kBody);
  kit::KitButton ok = kit::AddButton(
      context, column, {"Ok", "OK", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kOverlayButtonSize)});
  ok.button->onClick.AddListener(std::move(onOk));
  root.gameObject().SetActive(false);
  return root.gameObject();
}

}  // namespace

// The screen is returned inactive, so OnEnable first runs when a caller shows it, by which time
// the children are linked.
PopupWinStreak& BuildPopupWinStreak(engine::Context& context, engine::Transform& parent, LevelStartFrom from) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupWinStreak", "Start", kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  // Its set-up runs each time it is shown, not when it is built.
  frame.root->gameObject().SetActive(false);
  auto& screen = frame.root->gameObject().AddComponent<PopupWinStreak>();
  screen.centerTrans = frame.panel;
  // Listeners capture this handle and test it when pressed, so a press after the screen is gone
  // does nothing.
  engine::Ref<PopupWinStreak> owner = &screen;
  // Top down: the layout of the level's difficulty, Start at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, kInset, kInset}, .size = kit::StackSize::Placed});
  engine::Transform& slot = kit::AddRect(context, "Layouts", content, kit::Sized(kLayoutSize)).transform();
  screen.defaultUI = AddLayout(context, slot, kDefaultLook, screen);
  screen.hardUI = AddLayout(context, slot, kHardLook, screen);
  screen.superHardUI = AddLayout(context, slot, kSuperHardLook, screen);
  kit::AddSpring(context, content);
  kit::KitButton start = kit::AddButton(
      context, content, {"Start", "Start", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kStartSize)});
  // Home's copy starts the level at its first step; the level screen's copy starts it again.
  start.button->onClick.AddListener([owner, from] {
    if (!owner) return;
    if (from == LevelStartFrom::Home) owner->Btn_startGame();
    else owner->Btn_replay();
  });
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  engine::Transform& over = frame.root->transform();
  screen.obj_warningHard = &AddOverlay(context, over, "WarningHard",
                                       "Hard levels take more moves. Starting boosters help!",
                                       [owner] { if (owner) owner->Btn_closeWarningHard(); });
  screen.obj_infoWinstreak = &AddOverlay(context, over, "InfoWinStreak",
                                         "Win levels in a row: each win brings marked plates into your next level.",
                                         [owner] { if (owner) owner->Btn_closeInfoWinStreak(); });
  // The free-booster tutorial: the booster's own cell is lifted into this panel over a dimmer.
  engine::RectTransform& tutorial = kit::AddStretched(context, "TutPanel", over);
  kit::AddDimmer(context, tutorial.transform());
  const kit::Column tutColumn = kit::AsColumn(tutorial, {.spacing = 12, .along = kit::Align::Center, .size = kit::StackSize::FillParent});
  // Both texts sit in the panel, and SetUpTutorial shows the one for the booster on offer and
  // hides the other.
  screen.obj_tut1 = &kit::AddLabel(context, "TutLightning", tutColumn, kit::Sized(kOverlayTextSize),
                                   "A free lightning! Tap it to burn a plate at the start.", kit::type::kHeading,
                                   kit::palette::kTextLight).gameObject();
  screen.obj_tut2 = &kit::AddLabel(context, "TutHourGlass", tutColumn, kit::Sized(kOverlayTextSize),
                                   "A free hourglass! Tap it for 10 more seconds.", kit::type::kHeading,
                                   kit::palette::kTextLight).gameObject();
  screen.obj_tutPanel = &tutorial.gameObject();
  tutorial.gameObject().SetActive(false);
  frame.root->gameObject().SetActive(false);
  // The buy popup is a sibling under the same parent, not a child, so hiding this screen does not
  // hide it. The two are linked both ways: this screen opens it, and it holds a handle back.
  PopupBuyBooster_winStreak& buy = BuildPopupBuyBoosterWinStreak(context, parent);
  buy.popupWinStreak = &screen;
  screen.popupBuyBooster_WinStreak = &buy;
  return screen;
}

}  // namespace game
