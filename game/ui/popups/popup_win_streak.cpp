#include "game/ui/popups/popup_win_streak.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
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
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/level_start_gate.h"
#include "game/ui/popups/popup_buy_booster_win_streak.h"

namespace game {
namespace {

constexpr std::int32_t kLightningFromLevel = 10;
constexpr std::int32_t kHourGlassFromLevel = 12;
constexpr std::int32_t kStreakFromLevel = 18;

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

/// One booster's save fields and rules, so both cells share one code path.
struct Booster {
  PopupWinStreak::BoosterCell& cell;
  std::int32_t& stock;
  std::int32_t& unlimited;
  bool& freeOffer;
  bool isFree;
  std::int32_t& starting;
  std::int32_t fromLevel;
  const char* spendName;
};

Booster LightningOf(PopupWinStreak& screen, SaveData& data, WinStreakManager& streak) {
  return {screen.lightning,       data.tl_lightning,       data.tl_lightning_infinity, data.free_lightning,
          PopupWinStreak::isFreeLightning(), streak.starting_lightning, kLightningFromLevel, "starting_lightning"};
}

Booster HourGlassOf(PopupWinStreak& screen, SaveData& data, WinStreakManager& streak) {
  return {screen.hourGlass,       data.tl_hourGlass,       data.tl_hourGlass_infinity, data.free_hourGlass,
          PopupWinStreak::isFreeHourGlass(), streak.starting_houseGlass, kHourGlassFromLevel, "starting_hourGlass"};
}

void ShowStock(Booster& b) {
  Set(b.cell.infinity, false);
  Set(b.cell.select, false);
  Set(b.cell.tichLuy, b.stock > 0);
  if (b.cell.txt_tichLuy) b.cell.txt_tichLuy->text = std::to_string(b.stock);
  Set(b.cell.plus, b.stock <= 0);
}

void SetUpCell(Booster b, std::int32_t level) {
  const bool locked = level < b.fromLevel;
  Set(b.cell.lock, locked);
  Set(b.cell.cell, !locked);
  Set(b.cell.free, false);
  if (locked) {
    Set(b.cell.infinity, false);
    return;
  }
  if (b.isFree) {
    Set(b.cell.free, true);
    Set(b.cell.infinity, false);
    Set(b.cell.select, false);
    Set(b.cell.plus, false);
    Set(b.cell.tichLuy, false);
  } else if (b.unlimited > 0) {
    Set(b.cell.infinity, true);
    Set(b.cell.cell, false);
    if (b.cell.txt_infinity)
      b.cell.txt_infinity->text = b.unlimited >= 3600 ? GameHelper::FormatTimeHHMMSS(b.unlimited)
                                                      : GameHelper::FormatTimeMMSS(b.unlimited);
  } else {
    ShowStock(b);
  }
}

bool CanChoose(const Booster& b) { return b.stock > 0 || b.isFree; }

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

void UseUp(Booster b, const SaveData& data, bool unlimitedAlwaysSelects) {
  if (b.unlimited >= 1 && (unlimitedAlwaysSelects || !b.freeOffer)) b.starting = 1;
  if (b.starting != 1) return;
  if (b.isFree) {
    b.freeOffer = false;
  } else if (b.unlimited <= 0) {
    b.stock = std::max(b.stock - 1, 0);
    Analytics().booster_spend(b.spendName, std::to_string(data.level + 1), data.isNextLevel);
  }
}

}  // namespace

bool PopupWinStreak::isFreeLightning() {
  const SaveData* data = DataManager::LiveData();
  return data && data->free_lightning && data->level == kLightningFromLevel;
}

bool PopupWinStreak::isFreeHourGlass() {
  const SaveData* data = DataManager::LiveData();
  return data && data->free_hourGlass && data->level == kHourGlassFromLevel;
}

void PopupWinStreak::OnEnable() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!data || !streak) return;
  if (data->level >= 11) data->free_lightning = false;
  if (data->level >= 13) data->free_hourGlass = false;
  if (GameManager* central = GameManager::instance.get()) {
    if (!central->countingLightning && !data->free_lightning && data->tl_lightning_infinity > 0)
      central->CoolDownLightning();
    if (!central->countingHourglass && !data->free_hourGlass && data->tl_hourGlass_infinity > 0)
      central->CoolDownhourGlass();
  }
  streak->streak_lightning = streak->streak_hourGlass = streak->starting_lightning = streak->starting_houseGlass = 0;
  if (txt_level) txt_level->text = "LEVEL " + std::to_string(data->level + 1);
  const bool streakLocked = data->level < kStreakFromLevel;
  Set(obj_tool_lock, streakLocked);
  for (int i = 0; i < 4; ++i) Set(obj_tools_streak[i], !streakLocked && i == data->winStreak);
  SetUpCell(HourGlassOf(*this, *data, *streak), data->level);
  SetUpCell(LightningOf(*this, *data, *streak), data->level);
  shown_ = true;
}

void PopupWinStreak::UpdateBoosterStatus() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!shown_ || !data || !streak) return;
  for (Booster b : {LightningOf(*this, *data, *streak), HourGlassOf(*this, *data, *streak)})
    if (!b.starting) ShowStock(b);
}

void PopupWinStreak::Btn_clickLightning() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!data || !streak) return;
  if (Booster b = LightningOf(*this, *data, *streak); CanChoose(b)) Toggle(b);
  else Btn_openBuyLightning();
}

void PopupWinStreak::Btn_clickHourGlass() {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!data || !streak) return;
  if (Booster b = HourGlassOf(*this, *data, *streak); CanChoose(b)) Toggle(b);
  else Btn_openBuyHourGlass();
}

void PopupWinStreak::Btn_openBuyLightning() {
  if (PopupBuyBooster_winStreak* buy = popupBuyBooster_WinStreak.get()) buy->Open(0);
}

void PopupWinStreak::Btn_openBuyHourGlass() {
  if (PopupBuyBooster_winStreak* buy = popupBuyBooster_WinStreak.get()) buy->Open(1);
}

void PopupWinStreak::UseUpBoosters(bool unlimitedAlwaysSelects) {
  SaveData* data = DataManager::LiveData();
  WinStreakManager* streak = WinStreakManager::ins.get();
  if (!data || !streak) return;
  UseUp(HourGlassOf(*this, *data, *streak), *data, unlimitedAlwaysSelects);
  UseUp(LightningOf(*this, *data, *streak), *data, unlimitedAlwaysSelects);
}

bool PopupWinStreak::PassGate(LevelStartFrom from) {
  return StartLevelGate(from, [this] {
    gameObject().SetActive(false);
    if (openLives) openLives();
  });
}

void PopupWinStreak::Btn_startGame() {
  if (PassGate(LevelStartFrom::Home)) UseUpBoosters(false);
}

void PopupWinStreak::Btn_replay() {
  if (!PassGate(LevelStartFrom::Game)) return;
  UseUpBoosters(true);
  ProfileManager::Ins(context()).PushDataToServer();
}

void PopupWinStreak::Btn_close() {
  Click();
  gameObject().SetActive(false);
  if (WinStreakManager* streak = WinStreakManager::ins.get()) streak->starting_lightning = streak->starting_houseGlass = 0;
  OnClosed.Invoke();
}

namespace {

constexpr engine::Vec2 kPanelSize{330, 440};
constexpr engine::Vec2 kStreakSize{290, 60};
constexpr engine::Vec2 kStreakLineSize{280, 40};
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
                                    kit::IconKind icon, PopupWinStreak& screen, void (PopupWinStreak::*onClick)()) {
  PopupWinStreak::BoosterCell cell;
  const kit::Column column = kit::AddColumn(context, std::string(name) + "Cell", row, {.spacing = kUnderCell});
  engine::Transform& slot = kit::AddRect(context, "Slot", column, kit::Sized(kCellSize)).transform();
  kit::RoundedBox& lock = kit::AddBox(context, std::string(name) + "Lock", slot, kit::Sized(kCellSize),
                                      kit::palette::kInset, kit::palette::kPanelEdge);
  kit::AddLabel(context, "Locked", lock.transform(), kit::Sized(kLockedSize), "Locked", kit::type::kBody);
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
  engine::Transform& foot = kit::AddRect(context, "Foot", face, kit::Sized(kCellLineSize)).transform();
  engine::UiText& count = kit::AddLabel(context, "Count", foot, kit::Sized(kCellLineSize), "", kit::type::kBody,
                                        kit::palette::kTextLight);
  cell.tichLuy = &count.gameObject();
  cell.txt_tichLuy = &count;
  cell.plus = &kit::AddLabel(context, "Buy", foot, kit::Sized(kCellLineSize), "+", kit::type::kHeading,
                             kit::palette::kTextLight).gameObject();
  cell.free = &kit::AddLabel(context, "Free", foot, kit::Sized(kCellLineSize), "FREE", kit::type::kBody,
                             kit::palette::kGold).gameObject();
  engine::UiText& unlimited = kit::AddLabel(context, std::string(name) + "Unlimited", column,
                                            kit::Sized(kUnlimitedSize), "", kit::type::kBody);
  cell.infinity = &unlimited.gameObject();
  cell.txt_infinity = &unlimited;
  engine::Ref<PopupWinStreak> owner = &screen;
  button.button->onClick.AddListener([owner, onClick] { if (PopupWinStreak* s = owner.get()) (s->*onClick)(); });
  return cell;
}

}  // namespace

PopupWinStreak& BuildPopupWinStreak(engine::Context& context, engine::Transform& parent, LevelStartFrom from) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupWinStreak", "Level", kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  // Its set-up runs each time it is shown, not when it is built.
  frame.root->gameObject().SetActive(false);
  auto& screen = frame.root->gameObject().AddComponent<PopupWinStreak>();
  screen.txt_level = frame.title;
  // Top down: the streak, the two starting boosters, Start at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, kInset, kInset}, .size = kit::StackSize::Placed});
  engine::Transform& streakLine = kit::AddRect(context, "Streak", content, kit::Sized(kStreakSize)).transform();
  const char* streakTexts[] = {"Win streak: 0", "Win streak: 1", "Win streak: 2", "Win streak: 3"};
  for (int i = 0; i < 4; ++i)
    screen.obj_tools_streak[i] = &kit::AddLabel(context, "Streak" + std::to_string(i), streakLine,
                                                kit::Sized(kStreakLineSize), streakTexts[i], kit::type::kHeading)
                                      .gameObject();
  screen.obj_tool_lock = &kit::AddLabel(context, "StreakLock", streakLine, kit::Sized(kStreakLineSize),
                                        "Win streak from level 19", kit::type::kBody)
                              .gameObject();
  kit::AddSpring(context, content);
  const kit::Row boosters = kit::AddRow(context, "Boosters", content, {.spacing = kCellGap, .across = kit::Align::Start});
  screen.lightning =
      AddCell(context, boosters, "Lightning", kit::IconKind::Lightning, screen, &PopupWinStreak::Btn_clickLightning);
  screen.hourGlass =
      AddCell(context, boosters, "HourGlass", kit::IconKind::Hourglass, screen, &PopupWinStreak::Btn_clickHourGlass);
  kit::AddSpring(context, content);
  kit::KitButton start = kit::AddButton(
      context, content, {"Start", "Start", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kStartSize)});
  engine::Ref<PopupWinStreak> owner = &screen;
  // Home's copy starts the level at its first step; the level screen's copy starts it again.
  start.button->onClick.AddListener([owner, from] {
    if (!owner) return;
    if (from == LevelStartFrom::Home) owner->Btn_startGame();
    else owner->Btn_replay();
  });
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  frame.root->gameObject().SetActive(false);
  PopupBuyBooster_winStreak& buy = BuildPopupBuyBoosterWinStreak(context, parent);
  buy.popupWinStreak = &screen;
  screen.popupBuyBooster_WinStreak = &buy;
  return screen;
}

}  // namespace game
