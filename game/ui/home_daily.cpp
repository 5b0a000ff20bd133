// Home's daily quests and rewards: the Quest and Daily buttons with their
// dots, the daily popup they open, and where a quest's go-to button leads.

#include "game/ui/home_daily.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/progression/daily_login_rewards.h"
#include "game/progression/quest_manager.h"
#include "game/ui/daily/popup_chest_quest.h"
#include "game/ui/daily/popup_daily_quest.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/daily/popup_login_quest.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/ui_manager.h"
#include "game/ui/daily/set_shown.h"

namespace game {
namespace {

using daily::Set;

constexpr engine::Vec2 kDotSize{14, 14};

// A quest's go-to: the login tab, the daily challenge, or the level start screen for the level quests.
void GoToQuest(FormHome& home, PopupLoginQuest& daily, DailyQuest quest) {
  // The login tab belongs to this same popup, so it stays up here; the other quests lead out of
  // the popup and hide it first.
  if (quest == DailyQuest::daily_login) {
    daily.OpenLogin();
    return;
  }
  daily.gameObject().SetActive(false);
  if (quest == DailyQuest::pass_1_challenge) home.OpenPopupDailyChallenge();
  else if (PopupWinStreak* screen = home.popupWinStreak.get()) screen->gameObject().SetActive(true);
}

}  // namespace

void FormHome_2::Btn_openDailyQuest() {
  // False means the press is not refused for want of internet time. FeaturePressed still refuses
  // while a treasure run holds Home, and it gives the click and the vibration, so none are added
  // here.
  if (!FeaturePressed(false)) return;
  if (PopupLoginQuest* popup = popupDailyQuest.get()) popup->Show();
}

// Takes no press of its own, so it skips FeaturePressed and its click. The level start screen's
// close handler calls it to bring the player back to the quest tab.
void FormHome_2::OpenDailyQuestTab() {
  PopupLoginQuest* popup = popupDailyQuest.get();
  if (!popup) return;
  popup->Show();
  popup->OpenQuest();
}

// The click and vibration come before the time check, so a press that ends in the no-internet
// popup is still felt.
void FormHome::OpenPopupDaily() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  GameManager* central = GameManager::instance.get();
  if (!central || !central->InternetTimeKnown()) {
    OpenPopupNoInternet();
    return;
  }
  // Runs before Show, so what the check changes is in place when the popup opens.
  central->CheckQuest();
  if (PopupLoginQuest* popup = popupDaily.get()) popup->Show();
}

// Reads isDailyNoti, which CheckDailyReward sets, so a full refresh calls that one first. Called
// alone, this keeps the last login result and renews the rest.
void FormHome::CheckDailyReward2() {
  PopupLoginQuest* popup = popupDaily.get();
  const DailyBonusManager* bonus = DailyBonusManager::instance.get();
  const bool quest = popup && popup->hasNoti();
  const bool finished = bonus && bonus->FinishDailyBonus();
  // The button comes with the day's checks, which need internet time.
  Set(obj_buttonDailyReward, true);
  // Three causes light this dot, but only the quest one lights the Quest button's. With the bonus
  // finished, no login notice and a quest waiting, both dots show. Without a bonus manager the day
  // counts as unfinished, so this dot shows.
  Set(dailyRewardNoti, !finished || isDailyNoti || quest);
  if (FormHome_2* bar = formHome_2.get()) Set(bar->obj_notiQuest, quest);
}

void FormHome::CheckDailyReward() {
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  // LoginToday is reached only once internet time is known. The game:: prefix is needed: inside
  // this method the plain name would find the method itself.
  isDailyNoti = data && central && central->InternetTimeKnown() && game::CheckDailyReward(*data, LoginToday());
}

// The dot is a child of the button, so it moves and hides with it.
engine::GameObject& AddButtonDot(engine::Context& context, engine::GameObject& button) {
  engine::UiImage& dot = kit::AddImage(context, "Dot", button.transform(), {{1, 1}, {-4, -4}, kDotSize}, "");
  dot.color = kit::palette::kClose;
  dot.gameObject().SetActive(false);
  return dot.gameObject();
}

void PlaceDailyPopups(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry,
                      FormHome& home, FormHome_2& bar) {
  PopupChestQuest& questChest = BuildPopupChestQuest(context, parent);
  PopupLevelChest_2& chest = BuildPopupLevelChest_2(context, parent);
  // Takes both chest popups by reference, so they must be built first.
  PopupLoginQuest& daily = BuildPopupLoginQuest(context, parent, questChest, chest);
  // The chests lie above the daily popup that opens them.
  questChest.gameObject().transform().SetAsLastSibling();
  chest.gameObject().transform().SetAsLastSibling();
  // Home and the bar share one popup: the Gifts button and the Quest button open the same object.
  home.popupDaily = &daily;
  bar.popupDailyQuest = &daily;
  registry.popupConfigModels.push_back({FullTypeName<PopupLoginQuest>(), &daily.gameObject()});
  registry.popupConfigModels.push_back({FullTypeName<PopupChestQuest>(), &questChest.gameObject()});
  registry.popupConfigModels.push_back({FullTypeName<PopupLevelChest_2>(), &chest.gameObject()});
  // The order matters: the first call renews isDailyNoti, the second reads it.
  daily.onDotsChanged = [&home] {
    home.CheckDailyReward();
    home.CheckDailyReward2();
  };
  if (PopupDailyQuest* list = daily.popupDailyQuest.get())
    list->goTo = [&home, &daily](DailyQuest quest) { GoToQuest(home, daily, quest); };
  // The dots need their buttons, so the feature buttons must be built before this runs; a button
  // that is not there gets no dot.
  if (home.obj_buttonDailyReward) home.dailyRewardNoti = &AddButtonDot(context, *home.obj_buttonDailyReward);
  if (bar.obj_buttonDaily) bar.obj_notiQuest = &AddButtonDot(context, *bar.obj_buttonDaily);
  // A counted ad or a claim elsewhere changes the dots; the level start screen closed on a quest's way returns.
  if (QuestManager* quests = QuestManager::ins.get())
    quests->OnQuestsChanged.Add(&home, [&home] {
      // CheckDailyReward2 also shows the button, so a quest change before Home's arrival checks
      // must not reach it.
      if (home.arrivalChecked) home.CheckDailyReward2();
    });
  if (PopupWinStreak* screen = home.popupWinStreak.get())
    screen->OnClosed.Add(&bar, [&bar] {
      UIManager* shell = UIManager::instance.get();
      if (!shell || !shell->fromQuest) return;
      // Cleared before the tab opens, so the flag serves one return and a later ordinary close
      // does not bring the quests back.
      shell->fromQuest = false;
      bar.OpenDailyQuestTab();
    });
}

}  // namespace game
