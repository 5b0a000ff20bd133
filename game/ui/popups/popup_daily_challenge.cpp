/*
 * Runs the month's challenge calendar: it builds the cells, pays progress rewards and starts the
 * level of the chosen day. The first enabling fills the grid from the save, animates the progress
 * bar and then pays a newly reached reward, with input blocked until that ends. Tapping a cell
 * makes it the current one and decides which action is offered. Free play, ad and ticket all end
 * in PlayChallenge(), which saves before it changes the scene. The layout at the end creates the
 * hidden popup and enters it in the registry through which the cells find it again.
 */
#include "game/ui/popups/popup_daily_challenge.h"

#include <array>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/procedural_sprites.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/win_streak_manager.h"
#include "game/progression/bonus_items.h"
#include "game/progression/chest_tile.h"
#include "game/progression/daily_challenge_calendar.h"
#include "game/progression/reward_claim.h"
#include "game/store/ads_manager.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_challenge_reward.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_config_data.h"

namespace game {
namespace {

// On the same scale as kChallengeBarWidth: their quotient is the fill shown during the wait before
// the bar animates.
constexpr float kBarStartWidth = 20;
constexpr float kBarSeconds = 0.5f;
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kClaimPlace = "daily_challenge";
// The progress rewards from the third on open the chest popup.
constexpr std::int32_t kFirstChestReward = 2;
constexpr const char* kChestTitle = "Rewards";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

PopupDailyChallenge* Calendar() {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry ? registry->CheckInstancePopupPrebab<PopupDailyChallenge>() : nullptr;
}

// Returns a reference, so the fallback is a static empty list that outlives the call; without a
// config there are simply no targets.
const std::vector<std::int32_t>& Targets() {
  static const std::vector<std::int32_t> none;
  const HomeConfigData* config = HomeConfigData::Instance();
  return config ? config->allProgressTarget : none;
}

void Block(bool blocked) {
  UIManager* shell = UIManager::instance.get();
  if (!shell) return;
  if (blocked) shell->BlockInput();
  else shell->UnblockInput();
}

void RefreshHomeBadge() {
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->CheckDailyChallengeNoti();
}

// An index outside the list reads as unset. SetupTarget() relies on this when no target is passed
// and it asks for index 0 - 1 = -1.
bool Flag(const std::vector<bool>& flags, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[index];
}

// Does not grow the list: an index outside it is dropped, so the save must already hold an entry
// for the mark to stick.
void SetFlag(std::vector<bool>& flags, std::int32_t index) {
  if (index >= 0 && static_cast<std::size_t>(index) < flags.size()) flags[index] = true;
}

}  // namespace

// ---- Cells ----

void ChallengeBtn::ChooseDaily() {
  // A later day's cell takes no tap.
  if (const engine::Button* button = btn.get(); button && !button->interactable) return;
  if (PopupDailyChallenge* calendar = Calendar()) calendar->ChooseNewBtn(*this);
}

void ChallengeBtn::InitBtn() {
  const SaveData* data = DataManager::LiveData();
  // A copy of the saved mark, taken while the calendar is set up; painting and button choice use
  // this copy and do not look at the save again.
  isDone = data && Flag(data->allDailyChallengeStatus, levelID);
}

void ChallengeBtn::SetupDay(std::int32_t day) {
  dayPlay = day;
  if (engine::UiText* label = dayText.get()) label->text = std::to_string(day);
}

void ChallengeBtn::DisableBtn() {
  if (engine::Button* button = btn.get()) button->interactable = false;
}

// ---- Calendar ----

void PopupDailyChallenge::OnEnable() {
  // No starting booster of the level road carries into a challenge.
  if (WinStreakManager* streak = WinStreakManager::ins.get()) {
    streak->starting_lightning = 0;
    streak->starting_houseGlass = 0;
    streak->streak_lightning = 0;
  }
  if (PopupChallengeReward* preview = obj_info.get()) preview->gameObject().SetActive(false);
  // Refreshed on each enabling, unlike the grid and the progress, which FirstShow() fills once.
  if (const SaveData* data = DataManager::LiveData(); data && ticketText)
    ticketText->text = std::to_string(data->ticket);
  if (!shownOnce_) FirstShow();
}

void PopupDailyChallenge::FirstShow() {
  // One setup per popup object. Later openings keep the cells, the selection and the bar as they
  // were left.
  shownOnce_ = true;
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const UIManager* shell = UIManager::instance.get();
  const FormHome* home = shell ? shell->formHome.get() : nullptr;
  // Prefers the time the home screen has already checked, then the game manager's local time. If
  // neither is at hand, `today` keeps the value it had.
  if (home && home->arrivalChecked) today = home->timeNow;
  else if (GameManager* central = GameManager::instance.get()) today = central->GetTimeLocal();
  // Input stays blocked across the delay and the bar's tween, so no day can be started before the
  // reward is settled. Each path from here on has to reach Block(false), or the screen would stay
  // dead.
  Block(true);
  // Comes before the cells and the win count, which read the same save and would otherwise show
  // the state from before the reset.
  ResetChallengeMonth(*data, today);
  SetupCalendar();
  countWin = ChallengeCountWin(*data);
  passCount = ChallengePassCount(countWin, Targets());
  SetupTarget();
  engine::UiImage* bar = fillProgress.get();
  // With all rewards ticked there is nothing left to animate or pay, so the bar is filled at once
  // and the tween chain that would lift the block is skipped.
  if (rewardTicks >= kChallengeProgressRewards) {
    if (bar) bar->fillAmount = 1;
    Block(false);
    return;
  }
  if (bar) bar->fillAmount = kBarStartWidth / kChallengeBarWidth;
  context().tweens().DelayedCall(*this, kBarSeconds, [this] { SetupProgressReward(); });
}

void PopupDailyChallenge::SetupCalendar() {
  if (engine::UiText* title = monthYearText.get())
    title->text = std::string(kMonthNames[today.month() - 1]) + " " + std::to_string(today.year());
  // Year and month without separator or padding: month 4 of 2030 gives "20304". PlayChallenge()
  // appends the day to this, so the value must be in place before a level starts.
  if (GameConfig* config = GameConfig::instance.get())
    config->dailyPlayDate = std::to_string(today.year()) + std::to_string(today.month());
  bool sixthRow = false;
  // The position in the list is also the grid slot, from the top left, row by row. AddGrid() fills
  // the list in that order, and CalendarCellOf() and CalendarDayOf() are asked with the same
  // number.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(allChallengeBtns.size()); ++i) {
    ChallengeBtn* cell = allChallengeBtns[i].get();
    if (!cell) continue;
    const CalendarCell kind = CalendarCellOf(i, today);
    cell->gameObject().SetActive(kind != CalendarCell::Hidden);
    if (kind == CalendarCell::Hidden) continue;
    // Integer division gives the zero-based row, so 5 is the sixth. With seven columns slot 35 is
    // its first cell, as 35 / 7 = 5. One visible cell there is enough to keep the row.
    if (i / kCalendarColumns == 5) sixthRow = true;
    // The done mark and the day must be set before the painting below: SetupChoosen() picks the
    // buttons by the one and passes the other to the game manager.
    cell->InitBtn();
    cell->SetupDay(CalendarDayOf(i, today));
    SetShown(cell->noti, false);
    if (kind == CalendarCell::Today) {
      // Set before SetupChoosen(), because SetupButton() places the notification dot on whatever
      // cell is current.
      currentChallengeBtn = cell;
      cell->isCurrent = true;
      SetupChoosen(*cell);
    } else if (kind == CalendarCell::Earlier) {
      SetupAvailable(*cell);
    } else {
      SetupNotAvailable(*cell);
    }
  }
  SetShown(lastRow, sixthRow);
}

void PopupDailyChallenge::SetupTarget() {
  const SaveData* data = DataManager::LiveData();
  const std::int32_t reached = ChallengeTargetIndex(countWin, Targets());
  // Icons below this count show a tick, the others their chest. With passCount 3 and the third
  // reward just reached but unpaid, it drops to 2: icons 0 and 1 are ticked and icon 2 is still a
  // chest until PayReward() swaps it.
  rewardTicks = passCount;
  // A target reached just now keeps its tick back until its reward is paid.
  if (reached >= 0 && data && !Flag(data->allDailyChallengeRewardStatus, passCount - 1)) --rewardTicks;
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(allTargetGos.size()); ++k) {
    SetShown(allTargetGos[k], k >= rewardTicks);
    if (static_cast<std::size_t>(k) < allTargetTicks.size()) SetShown(allTargetTicks[k], k < rewardTicks);
  }
}

void PopupDailyChallenge::SetupProgressReward() {
  engine::UiImage* bar = fillProgress.get();
  // Despite its name the helper's result is used as a width, which the division turns into a fill
  // fraction.
  const float to = TakePercentOnProgress(countWin, Targets()) / kChallengeBarWidth;
  // Without a bar no tween would ever complete, so the payment, and with it the end of the input
  // block, is called directly.
  if (!bar) return PayReward();
  // The tween holds a reference that can be tested instead of a bare pointer, so a step that runs
  // after the image is gone does nothing.
  engine::Ref<engine::UiImage> filling = bar;
  context()
      .tweens()
      .Float(0, to, kBarSeconds, [filling](float value) {
        if (filling) filling->fillAmount = value;
      })
      .SetTarget(*bar)
      .OnComplete(*this, [this] { PayReward(); });
}

// Last step of the opening sequence: settles the reward for the target just reached, if there is
// one. The early exits cover no save or target, a reward already claimed and one that cannot be
// granted yet; all of them release the input.
void PopupDailyChallenge::PayReward() {
  SaveData* data = DataManager::LiveData();
  const std::int32_t k = ChallengeTargetIndex(countWin, Targets());
  if (!data || k < 0) return Block(false);
  if (Flag(data->allDailyChallengeRewardStatus, k)) {
    Block(false);
    DataManager::instance->SaveData();
    return;
  }
  const std::vector<BonusItems> rewards = ChallengeProgressReward(k);
  if (!CanGrantNow(rewards)) {
    // Unpaid and unmarked: the reward waits for the next opening with internet time.
    engine::log::Warning("Challenge reward {} waits: unlimited lives need internet time", k + 1);
    return Block(false);
  }
  // The claimed mark and the grant land in the same save: a second opening pays nothing.
  for (const BonusItems& reward : rewards) GrantReward(reward, kClaimPlace);
  // Uses the same index that was tested above. SetupTarget() reads this mark too, so a reward
  // counted as paid here is ticked from the start when the calendar is next built.
  SetFlag(data->allDailyChallengeRewardStatus, k);
  if (static_cast<std::size_t>(k) < allTargetGos.size()) SetShown(allTargetGos[k], false);
  if (static_cast<std::size_t>(k) < allTargetTicks.size()) SetShown(allTargetTicks[k], true);
  // Gives back the tick that SetupTarget() held back, so the count agrees with the icons just
  // swapped.
  ++rewardTicks;
  ShowProgressReward(k, rewards);
  Block(false);
  RefreshHomeBadge();
  Haptics().TriggerVibrate();
  DataManager::instance->SaveData();
}

void PopupDailyChallenge::ShowProgressReward(std::int32_t k, const std::vector<BonusItems>& rewards) {
  // The first two are gold counted up on Home; the later ones open the chest popup with their tiles.
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  PopupLevelChest_2* chest = registry ? registry->CheckInstancePopupPrebab<PopupLevelChest_2>() : nullptr;
  if (k < kFirstChestReward || !chest) {
    const SaveData* data = DataManager::LiveData();
    FormHome_2* bar = HomeMenuBar();
    if (bar && data && !rewards.empty()) {
      // The grant is already in data->gold, so the count has to start below it: with 250 gold
      // after a reward of 100 it runs from 150 to 250.
      bar->TweenGold(data->gold - rewards.front().itemValue1, data->gold);
      bar->PlayFxGold();
    }
    return;
  }
  chest->soLuongQua = 0;
  chest->isLevelChest = false;
  // True for the last progress reward alone; it follows the reward's index and not the day of the
  // week.
  chest->day7 = k == kChallengeProgressRewards - 1;
  // The tiles show what PayReward() has already put into the save, so closing the chest popup
  // early loses nothing.
  for (const BonusItems& reward : rewards) chest->AddGrantedTile(ChestTileOf(reward), kChestTitle);
  chest->Show();
}

void PopupDailyChallenge::Paint(ChallengeBtn& cell, engine::Color face) {
  if (kit::RoundedBox* box = cell.spriteImg.get()) box->fill = face;
}

void PopupDailyChallenge::ChooseNewBtn(ChallengeBtn& newBtn) {
  // A second tap on the chosen day is dropped before the sound and the vibration.
  if (currentChallengeBtn.get() == &newBtn) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  // The old cell is repainted while it is still the current one. Going back to the done or
  // not-done colour suits today's cell too, since later days cannot be chosen.
  if (ChallengeBtn* previous = currentChallengeBtn.get()) SetupAvailable(*previous);
  currentChallengeBtn = &newBtn;
  SetupChoosen(newBtn);
}

void PopupDailyChallenge::SetupChoosen(ChallengeBtn& cell) {
  Paint(cell, choosenSpr);
  SetupButton(cell.isDone, cell.isCurrent);
  // Follows each selection, not just a start, so the game manager knows the chosen day even while
  // the calendar is merely browsed.
  if (GameManager* central = GameManager::instance.get()) central->dayChallenge = cell.dayPlay;
}

void PopupDailyChallenge::SetupButton(bool isDone, bool isCurrent) {
  const SaveData* data = DataManager::LiveData();
  // The free play belongs to today's cell and lasts until it is used. Without save data it counts
  // as unavailable, which leaves the paid row.
  const bool freeOpen = isCurrent && data && !data->playChallengeToday;
  // One of three shows: done beats everything, then the free play, then the ad and ticket row.
  // Today, not done and with the free play used, gives the paid row; an earlier day that is done
  // gives the done box.
  SetShown(doneBtn, isDone);
  SetShown(playBtn, !isDone && freeOpen);
  SetShown(adsBtn, !isDone && !freeOpen);
  // Touches the chosen cell alone. Today's dot therefore stays visible while another day is
  // selected, as a reminder that the free play is still open.
  if (ChallengeBtn* cell = currentChallengeBtn.get()) SetShown(cell->noti, !isDone && freeOpen);
}

void PopupDailyChallenge::SetupAvailable(ChallengeBtn& cell) { Paint(cell, cell.isDone ? doneSpr : notDoneSpr); }

void PopupDailyChallenge::SetupNotAvailable(ChallengeBtn& cell) {
  Paint(cell, notAvailableSpr);
  // Disabling is what makes ChooseDaily() ignore the tap; nothing in the calendar enables the cell
  // again.
  cell.DisableBtn();
}

void PopupDailyChallenge::PlayDailyChallenge() {
  SaveData* data = DataManager::LiveData();
  const ChallengeBtn* cell = currentChallengeBtn.get();
  // Repeats the conditions under which the button shows, so a second call after the free play is
  // spent does nothing.
  if (!data || !cell || !cell->isCurrent || data->playChallengeToday) return;
  // Set ahead of PlayChallenge(), whose save then stores it together with the started level.
  data->playChallengeToday = true;
  PlayChallenge();
}

void PopupDailyChallenge::AdsPlayDaily() {
  AdsManager* ads = AdsManager::Ins.get();
  // One request at a time: further taps are ignored until one of the two callbacks clears the
  // flag.
  if (!ads || waitingAd_) return;
  waitingAd_ = true;
  // The ad can outlast the popup, so the callbacks hold a reference and test it before touching
  // any member.
  engine::Ref<PopupDailyChallenge> self = this;
  ads->ShowRewardedAd(
      "popup_challenge", "btn_play_ads_challenge",
      [self] {
        if (!self) return;
        self->waitingAd_ = false;
        SaveData* data = DataManager::LiveData();
        // Looked up when the ad succeeds, not when it was requested; the unlock mark and the level
        // both go to the cell that is current then.
        const ChallengeBtn* cell = self->currentChallengeBtn.get();
        if (!data || !cell) return;
        SetFlag(data->allDailyChallengeUnlockStatus, cell->levelID);
        self->PlayChallenge();
      },
      [self] {
        if (self) self->waitingAd_ = false;
      });
}

void PopupDailyChallenge::TicketPlayDaily() {
  SaveData* data = DataManager::LiveData();
  const ChallengeBtn* cell = currentChallengeBtn.get();
  if (!data || !cell) return;
  // An unlimited ticket leaves the count untouched. Otherwise one is taken, 3 becoming 2, and with
  // none left the calendar closes without starting anything.
  if (!data->ticketInfinity) {
    if (data->ticket <= 0) return CloseOpen();
    --data->ticket;
  }
  SetFlag(data->allDailyChallengeUnlockStatus, cell->levelID);
  PlayChallenge();
}

void PopupDailyChallenge::PlayChallenge() {
  SaveData* data = DataManager::LiveData();
  const ChallengeBtn* cell = currentChallengeBtn.get();
  GameConfig* config = GameConfig::instance.get();
  GameManager* central = GameManager::instance.get();
  UIManager* shell = UIManager::instance.get();
  // All parts are checked before the first write, so a missing one leaves the config, the game
  // manager and the saved level choice unchanged.
  if (!data || !cell || !config || !central || !shell) return;
  // Completes the string from SetupCalendar(): day 7 turns "20304" into "203047". The analytics
  // call below needs the day in it, so the order matters.
  config->dailyPlayDate += std::to_string(cell->dayPlay);
  data->currentDailyChallenge = cell->levelID;
  config->isPlayCurrentDaily = cell->isCurrent;
  if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->daily_challenge_start(config->dailyPlayDate);
  central->isChallenge = true;
  central->dayChallenge = cell->dayPlay;
  data->isNextLevel = true;
  // Saved as it starts: the day's free play or the ticket is spent once, whatever happens in the level.
  DataManager::instance->SaveData();
  shell->ChangeScene(Scene::Game);
}

// Hides the calendar without destroying it, so the next opening finds the same cells. Also the way
// out when a ticket play finds no ticket.
void PopupDailyChallenge::CloseOpen() {
  isOpenGift = false;
  if (PopupChallengeReward* preview = obj_info.get()) preview->gameObject().SetActive(false);
  RefreshHomeBadge();
  Haptics().TriggerVibrate();
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  gameObject().SetActive(false);
}

void PopupDailyChallenge::Close() {
  CloseOpen();
  // What sets the close button apart from CloseOpen(): running out of tickets leaves this flag as
  // it is.
  if (UIManager* shell = UIManager::instance.get()) shell->fromQuest = false;
}

void PopupDailyChallenge::Btn_XemTruoc(std::int32_t index) {
  PopupChallengeReward* preview = obj_info.get();
  if (!preview) return;
  // The preview is filled before it is activated, so it does not appear with the contents of an
  // earlier one.
  preview->ShowRewards(index);
  preview->SetXemTruoc(true);
  preview->gameObject().SetActive(true);
  isOpenGift = true;
}

void PopupDailyChallenge::Update() {
  // Presses are watched just while a preview is open; Btn_XemTruoc() raises the flag.
  if (!isOpenGift) return;
  const engine::Input* input = context().GetSubsystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0)) return;
  // The press that opened it is not the one that closes it.
  isOpenGift = false;
  // The flag is down by now, so one press queues one hide. The zero delay hands the hiding to the
  // tween manager instead of doing it within this Update().
  context().tweens().DelayedCall(*this, 0, [this] {
    if (PopupChallengeReward* preview = obj_info.get()) preview->gameObject().SetActive(false);
  });
}

// ---- Layout ----

namespace {

constexpr engine::Vec2 kPanelSize{340, 600};
// Seven cells and six gaps take 7 * 40 + 6 * 4 = 304 of the panel's width of 340. The weekday
// names use the same width and gap, which keeps them over their columns.
constexpr float kCellSide = 40;
constexpr float kCellGap = 4;
constexpr engine::Vec2 kTitleSize{300, 30};
constexpr engine::Vec2 kBarSize{270, 20};
constexpr engine::Vec2 kMarkerSize{46, 46};
constexpr engine::Vec2 kActionSize{140, 56};
constexpr engine::Vec2 kDoneSize{200, 40};
// The week starts on Sunday, and the slot numbering behind CalendarCellOf() has to agree with that
// for days to fall under the right name.
constexpr const char* kWeekdays[] = {"S", "M", "T", "W", "T", "F", "S"};

ChallengeBtn& AddCell(engine::Context& context, const kit::Row& row, std::int32_t index, PopupDailyChallenge& calendar) {
  kit::RoundedBox& face = kit::AddBox(context, "Day" + std::to_string(index), row, kit::Sized({kCellSide, kCellSide}),
                                      calendar.notDoneSpr, kit::palette::kPanelEdge, 8);
  ChallengeBtn& cell = face.gameObject().AddComponent<ChallengeBtn>();
  // Also the cell's position in the save's per-cell lists, for done and unlock marks alike, so
  // renumbering the grid would reassign saved days.
  cell.levelID = index;
  cell.spriteImg = &face;
  cell.dayText = &kit::AddLabel(context, "Day", face.transform(), kit::Sized({kCellSide - 6, kCellSide - 10}), "",
                                kit::type::kBody);
  engine::RectTransform& noti = kit::AddRect(context, "Noti", face.transform(), {{1, 1}, {-5, -5}, {10, 10}});
  noti.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kClose;
  noti.gameObject().SetActive(false);
  cell.noti = &noti.gameObject();
  engine::Button& button = face.gameObject().AddComponent<engine::Button>();
  // Capturing the cell by reference is enough because the button sits on the same object and goes
  // away with it.
  button.onClick.AddListener([&cell] { cell.ChooseDaily(); });
  cell.btn = &button;
  return cell;
}

void AddGrid(engine::Context& context, const kit::Column& content, PopupDailyChallenge& calendar) {
  kit::Row names = kit::AddRow(context, "Weekdays", content, {.spacing = kCellGap});
  for (const char* name : kWeekdays)
    kit::AddLabel(context, "Name", names, kit::Sized({kCellSide, 20}), name, kit::type::kCaption, kit::palette::kInkSoft);
  kit::Column grid = kit::AddColumn(context, "Grid", content, {.spacing = kCellGap});
  for (std::int32_t r = 0; r < kCalendarCells / kCalendarColumns; ++r) {
    kit::Row row = kit::AddRow(context, "Week" + std::to_string(r), grid, {.spacing = kCellGap});
    // Appending row by row makes the list position equal to the cell's levelID: with seven
    // columns, row 2 and column 3 give 2 * 7 + 3 = 17.
    for (std::int32_t c = 0; c < kCalendarColumns; ++c)
      calendar.allChallengeBtns.push_back(&AddCell(context, row, r * kCalendarColumns + c, calendar));
    // The same row that SetupCalendar() tests for; it is kept so that months needing fewer rows
    // can hide it.
    if (r == 5) calendar.lastRow = &row.rect().gameObject();
  }
}

void AddProgress(engine::Context& context, const kit::Column& content, PopupDailyChallenge& calendar) {
  kit::Row markers = kit::AddRow(context, "Rewards", content, {.spacing = 8});
  for (std::int32_t k = 0; k < kChallengeProgressRewards; ++k) {
    // The chest and the tick lie on top of each other in one slot, and SetupTarget() shows one of
    // them. Both lists are filled in reward order because they are indexed by the reward.
    engine::RectTransform& slot = kit::AddRect(context, "Reward" + std::to_string(k), markers, kit::Sized(kMarkerSize));
    engine::UiImage& chest = kit::AddImage(context, "Chest", slot.transform(), kit::Sized(kMarkerSize),
                                           kit::IconSprite(kit::IconKind::Chest));
    chest.raycastTarget = true;
    // The reward's index is captured by value, since the loop variable is gone by the time of a
    // tap.
    chest.gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [&calendar, k] { calendar.Btn_XemTruoc(k); });
    calendar.allTargetGos.push_back(&chest.gameObject());
    engine::UiImage& tick = kit::AddImage(context, "Tick", slot.transform(), kit::Sized(kMarkerSize),
                                          kit::IconSprite(kit::IconKind::Star));
    tick.gameObject().SetActive(false);
    calendar.allTargetTicks.push_back(&tick.gameObject());
  }
  engine::RectTransform& track = kit::AddRect(context, "Bar", content, kit::Sized(kBarSize));
  track.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kInset;
  engine::UiImage& fill = kit::AddStretched(context, "Fill", track.transform()).gameObject().AddComponent<engine::UiImage>();
  fill.color = kit::palette::kGreen;
  // The fill amount that the opening sequence animates takes effect with this image type.
  fill.type = engine::ImageType::kFilled;
  fill.fillAmount = 0;
  calendar.fillProgress = &fill;
}

// Returns the button's object so that the caller can show and hide it or hang further parts on it,
// as the ticket button does with its icon and count.
template <class F>
engine::GameObject& Action(engine::Context& context, const kit::Stack& stack, const char* name, const char* term,
                           kit::ButtonBadge badge, F onClick) {
  kit::KitButton button = kit::AddButton(
      context, stack, {name, kit::Term(context, term), kit::ButtonStyle::Primary, badge, 0, kit::Sized(kActionSize)});
  button.button->onClick.AddListener(std::move(onClick));
  return button.button->gameObject();
}

}  // namespace

PopupDailyChallenge& PlacePopupDailyChallenge(engine::Context& context, engine::Transform& parent,
                                              LoadPopupHomeManager& registry) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(context, parent, "PopupDailyChallenge", kit::Term(context, "challenge_title"), kPanelSize);
  // Moved to the front of the sibling order so that it is drawn beneath the panel and not over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  PopupDailyChallenge& calendar = frame.root->gameObject().AddComponent<PopupDailyChallenge>();
  // The colours have to be in place before AddGrid(), because AddCell() reads the not-done one for
  // a new cell's face.
  calendar.notDoneSpr = kit::palette::kPanel;
  calendar.notAvailableSpr = kit::palette::kSteel;
  calendar.choosenSpr = kit::palette::kGold;
  calendar.doneSpr = kit::palette::kGreen;
  frame.closeButton->onClick.AddListener([&calendar] { calendar.Close(); });
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 8, 8},
                                                         .along = kit::Align::Start, .size = kit::StackSize::Placed});
  calendar.monthYearText = &kit::AddLabel(context, "Month", content, kit::Sized(kTitleSize), "", kit::type::kHeading);
  AddGrid(context, content, calendar);
  AddProgress(context, content, calendar);
  kit::AddSpring(context, content);
  calendar.playBtn = &Action(context, content, "Play", "challenge_play", kit::ButtonBadge::None,
                             [&calendar] { calendar.PlayDailyChallenge(); });
  kit::Row paid = kit::AddRow(context, "Paid", content, {.spacing = 10});
  Action(context, paid, "Ads", "challenge_play_ad", kit::ButtonBadge::Ad, [&calendar] { calendar.AdsPlayDaily(); });
  engine::GameObject& ticket = Action(context, paid, "Ticket", "challenge_play_ticket", kit::ButtonBadge::None,
                                      [&calendar] { calendar.TicketPlayDaily(); });
  kit::AddImage(context, "TicketIcon", ticket.transform(), {{0, 0.5f}, {18, 0}, {26, 26}},
                kit::IconSprite(kit::IconKind::Ticket));
  calendar.ticketText =
      &kit::AddLabel(context, "Tickets", ticket.transform(), {{1, 1}, {-12, -10}, {30, 18}}, "0", kit::type::kCaption);
  // The whole row, not the ad button alone, so that SetupButton() shows and hides the ad and the
  // ticket together.
  calendar.adsBtn = &paid.rect().gameObject();
  kit::RoundedBox& done = kit::AddBox(context, "Done", content, kit::Sized(kDoneSize), kit::palette::kGreen,
                                      kit::palette::kPrimaryEdge);
  kit::AddLabel(context, "Label", done.transform(), kit::Sized(kDoneSize - engine::Vec2{10, 6}),
                kit::Term(context, "challenge_done"), kit::type::kBody, kit::palette::kTextLight);
  calendar.doneBtn = &done.gameObject();
  calendar.obj_info = &BuildPopupChallengeReward(context, frame.root->transform());
  frame.root->gameObject().SetActive(false);
  // Entered under the full type name, the key for finding the calendar by its class, so a tapped
  // cell reaches this very object.
  registry.popupConfigModels.push_back({FullTypeName<PopupDailyChallenge>(), &calendar.gameObject()});
  return calendar;
}

}  // namespace game
