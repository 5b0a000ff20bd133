/*
 * Runs the lucky spin popup: it draws and pays a prize, turns the wheel to the segment already
 * drawn, and on closing may count won gold up on the home bar and open the super spin. Show resets
 * the state and picks the mode: in pass mode the prize is drawn right there, otherwise Spin draws
 * it, while a routine switches between the free button, the wait and the ad button. The result
 * must be set before the wheel turns. Two fields carry the outcome to the close handlers: the gold
 * won, zeroed once used, and whether a free spin was spent. The last part builds the popup and
 * registers it.
 */
#include "game/ui/popups/popup_spin.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/util/random.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/timer.h"
#include "game/progression/free_spin_progress.h"
#include "game/progression/lucky_spin_manager.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_super_spin.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

// A spin stops off its segment's centre by up to this much either way.
constexpr float kStopJitterDegrees = 15;
// Both delays are in seconds. After a gold win closed from the reward panel the count starts at 1
// and the super spin opens at 1 + 0.5 = 1.5; without gold it opens at 0.5.
constexpr float kGoldCountDelay = 1;
constexpr float kSuperSpinDelay = 0.5f;

// An empty reference is skipped, so callers can switch parts without checking them first.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

DataManager* Saves() { return DataManager::instance.get(); }

// Without a data manager no free spin is due, so the popup falls back to the ad path.
bool FreeSpinDue() { return Saves() && Saves()->freeSpin; }

// The manager's wheel wins over the local one. Callers use the reference at once and fetch it anew
// for each draw, so labels and draw follow the wheel held at that moment.
const SpinWheel& LuckyWheelInForce() {
  const LuckySpinManager* gate = LuckySpinManager::instance.get();
  return gate ? gate->luckyWheel : LocalLuckyWheel();
}

void Block(bool blocked) {
  UIManager* shell = UIManager::instance.get();
  if (!shell) return;
  if (blocked) shell->BlockInput();
  else shell->UnblockInput();
}

}  // namespace

// Spin parts are reset on each opening because the same object is hidden and shown again, keeping
// what the last spin left.
void PopupSpin::Show() {
  gameObject().SetActive(true);
  showSuperSpin = false;
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  passMode = registry && registry->ExitsPopupAndActive<PopupMasterPass>();
  SetShown(rewardPanel.obj_rewardPanel, false);
  SetShown(obj_btnSpin_ads, false);
  SetShown(obj_time_remainAds, false);
  SetShown(obj_btnSpin, true);
  // In pass mode the player gets no close button here, since the prize is drawn below before the
  // button is pressed.
  SetShown(obj_spinClose, !passMode);
  LabelSpinWheel(wheel, LuckyWheelInForce());
  // An earlier opening's routine may still be waiting; left running, two of them would switch the
  // same buttons.
  StopRoutine(buttons_);
  // A pass spin is drawn and saved on opening, so Spin only has to play it.
  if (passMode) ChooseResult(Pay::Pass);
  else buttons_ = StartRoutine(IEButtons());
}

// Decides which button shows, once per opening: free spin, then the wait for the next ad, then the
// ad spin. It ends after offering the ad spin, and nothing restarts it until the next Show.
engine::Routine PopupSpin::IEButtons() {
  co_await engine::NextFrame{};
  SetShown(obj_btnSpin, FreeSpinDue());
  LuckySpinManager* gate = LuckySpinManager::instance.get();
  while (gate && gate->timeRemainAds > 0) {
    SetShown(obj_btnSpin_ads, false);
    // The wait stays hidden while a free spin is due, and also after one was used, when the super
    // spin comes next. It is checked again each second because a spin can change both.
    SetShown(obj_time_remainAds, !FreeSpinDue() && !showSuperSpin);
    if (engine::UiText* label = lblTimeRemainAds.get()) label->text = GameHelper::FormatTime(gate->timeRemainAds);
    co_await engine::WaitRealSeconds{1};
    // Read again after each wait, as the manager may have gone in the meantime; the loop then
    // ends.
    gate = LuckySpinManager::instance.get();
  }
  // Spin clears the free spin flag while the wheel is still turning, so the flag alone would bring
  // the ad button up mid-spin.
  co_await engine::WaitUntil{[this] { return !FreeSpinDue() && !spinning; }};
  SetShown(obj_time_remainAds, false);
  // The ad spin is offered only while its rule allows one.
  LuckySpinManager* rule = LuckySpinManager::instance.get();
  SetShown(obj_btnSpin_ads, !showSuperSpin && rule && rule->CanSpinAds());
}

// Outside pass mode a free spin must be due, which also rejects a press in the first frame, before
// the routine has hidden the button.
void PopupSpin::Btn_spin() {
  if (spinning || (!passMode && !FreeSpinDue())) return;
  if (GameManager* central = GameManager::instance.get()) central->showSpin = false;
  Spin(passMode ? Pay::Pass : Pay::Free);
  PlayClickFeedback();
}

void PopupSpin::Btn_spinAds() {
  if (spinning || waitingAd_) return;
  PlayClickFeedback();
  AdsManager* ads = AdsManager::Ins.get();
  if (!ads) return;
  // Blocks a second request until one of the two callbacks clears it.
  waitingAd_ = true;
  // The callbacks come back later, possibly after the popup is gone, so they hold a reference they
  // can test instead of a bare this.
  engine::Ref<PopupSpin> self = this;
  ads->ShowRewardedAd(
      "popup_lucky_spin", "spin_ads",
      [self] {
        if (!self) return;
        self->waitingAd_ = false;
        if (!self->spinning) self->Spin(Pay::Ad);
      },
      [self] {
        if (self) self->waitingAd_ = false;
      });
}

// Draws the segment, grants its prize and fills the reward panel before anything moves; the wheel
// only acts out the result. Without save data it returns early and leaves the result unchanged.
void PopupSpin::ChooseResult(Pay pay) {
  SaveData* data = DataManager::LiveData();
  DataManager* saves = Saves();
  if (!data || !saves) return;
  const SpinOutcome outcome = SpinAndGrant(LuckyWheelInForce(), context().random());
  result = outcome.segment;
  // Only coins are remembered, for the count-up on the home bar; other prizes leave the field
  // alone.
  if (outcome.prize.bonusItemTypes == RewardType::COIN) thuongGold = outcome.prize.itemValue1;
  ShowSpinPrize(rewardPanel, outcome.prize);
  const bool free = pay == Pay::Free;
  if (free) UseFreeSpin(*data);
  // The prize and what paid for it go into one save: the gate's write carries the record.
  LuckySpinManager* gate = LuckySpinManager::instance.get();
  // Exactly one branch runs, so each draw is written once. A pass draw takes the last one even
  // when the manager exists, leaving the ad wait untouched.
  if (gate && free) gate->ResetSpinAds();
  else if (gate && pay == Pay::Ad) gate->SpinAds();
  else saves->SaveData();
  ProfileManager::Ins(context()).PushDataToServer();
}

// Plays a spin. The order matters: whether it is free is read before the flag is cleared at the
// end, and the result is chosen before the wheel turns.
void PopupSpin::Spin(Pay pay) {
  SetShown(obj_spinClose, false);
  spinning = true;
  SetShown(obj_btnSpin, false);
  SetShown(obj_btnSpin_ads, false);
  SetShown(obj_time_remainAds, false);
  Block(true);
  // A pass spin while Home's free spin waits counts as that free spin.
  const bool free = pay == Pay::Free || (pay == Pay::Pass && FreeSpinDue());
  // The pass prize was already saved by Show, so here only the free spin it uses up, if any, needs
  // recording.
  if (pay != Pay::Pass) ChooseResult(pay);
  else if (free) UseHomeFreeSpin();
  TurnSpinWheel(*this, wheel, result, context().random().Range(-kStopJitterDegrees, kStopJitterDegrees));
  StartRoutine(IESpinResult(rewardPanel, spinning, [this] { SetShown(obj_spinClose, true); }));
  // Only a spin that used the free spin leads on to the super spin when the popup closes.
  showSuperSpin = free;
  if (FormHome_2* bar = HomeMenuBar()) bar->CheckSpin();
  if (DataManager* saves = Saves()) saves->freeSpin = false;
}

void PopupSpin::Hide() { gameObject().SetActive(false); }

// Ends the input block set by the close handlers, at once when no super spin follows, otherwise
// when the delay has passed.
void PopupSpin::AfterClose(float delay) {
  GameManager* central = GameManager::instance.get();
  if (!showSuperSpin || !central) {
    Block(false);
    return;
  }
  // The state manager's timer: the popup is hidden by then.
  Timer::Schedule(*central, delay, [] {
    // Lifted before the lookup, so input returns even if no super spin popup is found.
    Block(false);
    LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
    if (PopupSuperSpin* super = registry ? registry->CheckInstancePopupPrebab<PopupSuperSpin>() : nullptr)
      super->gameObject().SetActive(true);
  });
}

void PopupSpin::UseHomeFreeSpin() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  UseFreeSpin(*data);
  if (LuckySpinManager* gate = LuckySpinManager::instance.get()) gate->ResetSpinAds();
  else if (DataManager* saves = Saves()) saves->SaveData();
}

// Closes from the reward panel. In pass mode it returns to the pass without the delays or the
// super spin.
void PopupSpin::Btn_closeDone() {
  if (passMode) {
    CloseToPass();
    return;
  }
  PlayClickFeedback();
  Hide();
  // AfterClose lifts this block on both of its paths, so the two must stay paired.
  Block(true);
  const SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  const bool gold = thuongGold > 0 && data && central;
  if (gold) {
    const std::int32_t to = data->gold;
    // The balance already includes the prize, so the start is worked back: a balance of 1200 after
    // winning 200 counts from 1000 to 1200. The timer copies both numbers, which lets the field be
    // zeroed below.
    const std::int32_t from = to - thuongGold;
    if (FormHome_2* bar = HomeMenuBar()) bar->PlayFxGold();
    Timer::Schedule(*central, kGoldCountDelay, [from, to] {
      if (FormHome_2* bar = HomeMenuBar()) bar->TweenGold(from, to);
    });
  }
  AfterClose(gold ? kGoldCountDelay + kSuperSpinDelay : kSuperSpinDelay);
  thuongGold = 0;
}

void PopupSpin::CloseToPass() {
  PlayClickFeedback();
  SetShown(rewardPanel.obj_rewardPanel, false);
  // Puts the panel back to its state before the spin, as Spin had hidden this button.
  SetShown(obj_btnSpin, true);
  SetShown(obj_btnSpin_ads, false);
  Hide();
  const SaveData* data = DataManager::LiveData();
  if (thuongGold > 0 && data)
    if (FormHome_2* bar = HomeMenuBar()) {
      bar->PlayFxGold();
      bar->TweenGold(data->gold - thuongGold, data->gold);
    }
  thuongGold = 0;
}

// This button also works before any spin, when there is no gold to count. The count runs only
// after a free spin and starts at once, so the short delay is enough.
void PopupSpin::Btn_close() {
  PlayClickFeedback();
  Hide();
  Block(true);
  const SaveData* data = DataManager::LiveData();
  if (showSuperSpin && thuongGold > 0 && data)
    if (FormHome_2* bar = HomeMenuBar()) bar->TweenGold(data->gold - thuongGold, data->gold);
  AfterClose(kSuperSpinDelay);
  thuongGold = 0;
}

namespace {

constexpr engine::Vec2 kPanelSize{330, 520};
constexpr float kWheelSide = 250;
constexpr engine::Vec2 kButtonSize{200, 56};
constexpr engine::Vec2 kWaitSize{220, 30};

template <class F>
engine::GameObject& PopupButton(engine::Context& context, const kit::Stack& stack, const char* name, const char* label,
                                kit::ButtonBadge badge, F onClick) {
  kit::KitButton button =
      kit::AddButton(context, stack, {name, label, kit::ButtonStyle::Primary, badge, 0, kit::Sized(kButtonSize)});
  button.button->onClick.AddListener(std::move(onClick));
  return button.button->gameObject();
}

PopupSpin& BuildPopupSpin(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupSpin", kit::Term(context, "spin_title"), kPanelSize);
  // Moved to the first place among its siblings so that it is drawn behind the panel.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  PopupSpin& popup = frame.root->gameObject().AddComponent<PopupSpin>();
  popup.obj_spinClose = &frame.closeButton->gameObject();
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_close(); });
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 12, .padding = {0, 0, 14, 14},
                                                         .along = kit::Align::Start, .size = kit::StackSize::Placed});
  // Built with the local wheel as a start; Show labels it again with the wheel in force.
  popup.wheel = AddSpinWheel(context, content, kWheelSide, LocalLuckyWheel());
  popup.obj_btnSpin = &PopupButton(context, content, "Spin", kit::Term(context, "spin_free").c_str(),
                                   kit::ButtonBadge::None, [&popup] { popup.Btn_spin(); });
  popup.obj_btnSpin_ads = &PopupButton(context, content, "SpinAds", kit::Term(context, "spin_ads").c_str(),
                                       kit::ButtonBadge::Ad, [&popup] { popup.Btn_spinAds(); });
  // The caption, gap and time take 130 + 6 + 80 = 216 of the panel's 330 width.
  kit::Row wait = kit::AddRow(context, "Wait", content, {.spacing = 6});
  popup.obj_time_remainAds = &wait.rect().gameObject();
  kit::AddLabel(context, "Caption", wait, kit::Sized({130, kWaitSize.y}), kit::Term(context, "spin_next_ad"),
                kit::type::kCaption);
  popup.lblTimeRemainAds = &kit::AddLabel(context, "Time", wait, kit::Sized({80, kWaitSize.y}), "", kit::type::kBody);

  // Parented to the panel, not to the content column, so the column does not place it among the
  // buttons.
  popup.rewardPanel = AddSpinResultPanel(context, frame.panel->transform(), [&popup] { popup.Btn_closeDone(); });
  // The ad spin and its wait show only when the button routine calls for them.
  popup.obj_btnSpin_ads->SetActive(false);
  popup.obj_time_remainAds->SetActive(false);
  // Starts hidden; Show turns it on.
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace

// Both popups are registered under their type's name, and AfterClose later asks the home manager
// for the super spin by type.
void PlaceSpinPopups(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry) {
  PopupSpin& spin = BuildPopupSpin(context, parent);
  PopupSuperSpin& super = BuildPopupSuperSpin(context, parent);
  registry.popupConfigModels.push_back({FullTypeName<PopupSpin>(), &spin.gameObject()});
  registry.popupConfigModels.push_back({FullTypeName<PopupSuperSpin>(), &super.gameObject()});
}

}  // namespace game
