/*
 * Joins the login tab and the quest tab in one popup and keeps their dots up to date. Show
 * activates it, refreshes the state and picks the tab: quests once the daily bonus is finished,
 * login otherwise. OpenLogin and OpenQuest switch the contents and the tab looks together, and
 * login gives way to quests when the campaign does not offer it. Claims in the login tab come back
 * through one shared callback, which calls hasNoti and then onDotsChanged.
 */
#include "game/ui/daily/popup_login_quest.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/progression/quest_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/daily/popup_daily.h"
#include "game/ui/daily/popup_daily_bonus.h"
#include "game/ui/daily/popup_daily_quest.h"
#include "game/ui/daily/popup_daily_reward.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/daily/set_shown.h"

namespace game {
namespace {

using daily::Set;

constexpr engine::Vec2 kPanelSize{340, 600};
constexpr engine::Vec2 kTabSize{150, 40};
constexpr engine::Vec2 kDotSize{16, 16};
constexpr engine::Vec2 kTabContentSize{316, 480};

// Without a manager the bonus counts as not finished, so hasNoti lights the login dot and Show
// asks for the login tab.
bool BonusFinished() {
  const DailyBonusManager* bonus = DailyBonusManager::instance.get();
  return bonus && bonus->FinishDailyBonus();
}

bool QuestUnlocked(const SaveData& data) { return data.level >= QuestManager::kQuestLevelGate; }

}  // namespace

// Returns the quest dot's state only; the login dot is set on the way but not reported.
bool PopupLoginQuest::hasNoti() {
  Set(obj_dailyRewardNoti, !BonusFinished());
  const SaveData* data = DataManager::LiveData();
  bool quest = false;
  // Unlocked quests that were never opened light the dot without asking the list. Otherwise
  // CheckNoti decides, and it refreshes the rows and chests as it does so.
  if (data && QuestUnlocked(*data) && !data->firstOpenQuest) quest = true;
  else if (PopupDailyQuest* list = popupDailyQuest.get()) quest = list->CheckNoti();
  Set(obj_questNoti, quest);
  return quest;
}

void PopupLoginQuest::RefreshLoginOffered() {
  // With no campaign manager the earlier daily_bonus_ads stays in force, and the tab bar follows
  // it.
  if (const UserPropretyManager* campaign = UserPropretyManager::instance.get())
    daily_bonus_ads = campaign->CheckShowDailyBonus();
  Set(tabBar, daily_bonus_ads);
}

void PopupLoginQuest::OpenQuest() {
  isTabLogin = false;
  Set(obj_login, false);
  SaveData* data = DataManager::LiveData();
  const bool unlocked = data && QuestUnlocked(*data);
  Set(obj_quest, unlocked);
  Set(obj_questLock, !unlocked);
  if (unlocked) {
    // Set before hasNoti, which would otherwise keep the dot lit for a first visit instead of
    // asking the list. data is not null here, since unlocked includes that test.
    data->firstOpenQuest = true;
    hasNoti();
  }
  Set(obj_tabLoginOn, false);
  Set(obj_tabLoginOff, true);
  Set(obj_tabQuestOn, true);
  Set(obj_tabQuestOff, false);
  if (!daily_bonus_ads) Set(tabBar, false);
}

void PopupLoginQuest::OpenLogin() {
  isTabLogin = true;
  Set(obj_login, true);
  Set(obj_quest, false);
  Set(obj_tabLoginOn, true);
  Set(obj_tabLoginOff, false);
  Set(obj_tabQuestOn, false);
  Set(obj_tabQuestOff, true);
  Set(obj_questLock, false);
  // Asked afresh at each opening. If login is not offered, OpenQuest reverses the switches made
  // above; it does not call OpenLogin, so the two cannot loop.
  RefreshLoginOffered();
  if (!daily_bonus_ads) OpenQuest();
}

void PopupLoginQuest::Btn_changeQuest() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  OpenQuest();
}

void PopupLoginQuest::Btn_changeLogin() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  OpenLogin();
}

void PopupLoginQuest::Btn_close() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  gameObject().SetActive(false);
  if (onDotsChanged) onDotsChanged();
}

void PopupLoginQuest::Show() {
  gameObject().SetActive(true);
  gameObject().transform().SetAsLastSibling();
  RefreshLoginOffered();
  if (PopupDailyBonus* bonus = popupDailyBonus.get()) bonus->SetUp();
  hasNoti();
  OpenLogin();
  // OpenLogin can enable the reward ladder, whose SetUp writes the same login dot by its own rule,
  // so the dot is set again here from the bonus state.
  if (BonusFinished()) {
    Set(obj_dailyRewardNoti, false);
    OpenQuest();
  } else {
    Set(obj_dailyRewardNoti, true);
    OpenLogin();
  }
}

namespace {

// A tab button: its selected and unselected looks, each pressing `press`, with a dot at its corner.
void AddTab(engine::Context& context, const kit::Row& bar, const char* name, const char* label,
            engine::Ref<engine::GameObject>& on, engine::Ref<engine::GameObject>& off, engine::Ref<engine::GameObject>& dot,
            std::function<void()> press) {
  engine::RectTransform& slot = kit::AddRect(context, name, bar, kit::Sized(kTabSize));
  kit::KitButton selected = kit::AddButton(context, slot.transform(), {"On", label, kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kTabSize)});
  kit::KitButton other = kit::AddButton(context, slot.transform(), {"Off", label, kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kTabSize)});
  // Only the unselected look gets the listener, so pressing the tab that is already open does not
  // reopen it.
  other.button->onClick.AddListener(std::move(press));
  on = &selected.button->gameObject();
  off = &other.button->gameObject();
  engine::UiImage& mark = kit::AddImage(context, "Dot", slot.transform(), {{1, 1}, {-6, -6}, kDotSize}, "");
  mark.color = kit::palette::kClose;
  dot = &mark.gameObject();
}

}  // namespace

PopupLoginQuest& BuildPopupLoginQuest(engine::Context& context, engine::Transform& parent, PopupChestQuest& questChest,
                                      PopupLevelChest_2& loginChest) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupLoginQuest", "Daily", kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupLoginQuest>();
  engine::Ref<PopupLoginQuest> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 8, 8}, .size = kit::StackSize::Placed});
  const kit::Row bar = kit::AddRow(context, "Tabs", content, {.spacing = 8});
  popup.tabBar = &bar.rect().gameObject();
  AddTab(context, bar, "TabLogin", "Login", popup.obj_tabLoginOn, popup.obj_tabLoginOff, popup.obj_dailyRewardNoti,
         [owner] { if (owner) owner->Btn_changeLogin(); });
  AddTab(context, bar, "TabQuest", "Quests", popup.obj_tabQuestOn, popup.obj_tabQuestOff, popup.obj_questNoti,
         [owner] { if (owner) owner->Btn_changeQuest(); });
  // hasNoti goes first, so that the popup's dots are current when onDotsChanged is told. The
  // lambda is copied into the callbacks of the login tab's parts, and it tests the Ref because the
  // popup may be gone by then.
  const auto dots = [owner] {
    if (owner) owner->hasNoti();
    if (owner && owner->onDotsChanged) owner->onDotsChanged();
  };
  // The login tab: the seven-day cards, the day's login-bonus ladder and the daily reward ladder.
  engine::RectTransform& login = kit::AddRect(context, "Login", content, kit::Sized(kTabContentSize));
  const kit::Column loginColumn = kit::AsColumn(login, {.spacing = 10, .size = kit::StackSize::Placed});
  popup.popupDaily = &BuildPopupDaily(context, loginColumn, loginChest, [owner, dots] {
    dots();
    // The chest takes the screen: the daily popup makes way for it.
    if (owner) owner->gameObject().SetActive(false);
  });
  popup.popupDailyBonus = &BuildPopupDailyBonus(context, loginColumn, dots);
  PopupDailyReward& ladder = BuildPopupDailyReward(context, loginColumn);
  // Copies the Ref that AddTab filled for the login tab, so the tabs have to be built before this
  // line.
  ladder.obj_dailyRewardNoti = popup.obj_dailyRewardNoti;
  ladder.onClaimed = [dots](std::int32_t gold) {
    const SaveData* data = DataManager::LiveData();
    // Free steps report 0 and skip the count-up. The saved gold already includes the claim, so 50
    // paid on a balance now at 350 counts from 300 to 350.
    if (FormHome_2* bar = HomeMenuBar(); bar && data && gold > 0) {
      bar->TweenGold(data->gold - gold, data->gold);
      bar->PlayFxGold();
    }
    dots();
  };
  popup.obj_login = &login.gameObject();
  // The quest tab, and its lock below the level the quests open at.
  engine::RectTransform& quest = kit::AddRect(context, "Quest", content, kit::Sized(kTabContentSize));
  popup.popupDailyQuest = &BuildPopupDailyQuest(context, quest, questChest);
  popup.obj_quest = &quest.gameObject();
  // Login, quest and lock are areas of one size, and the two Open methods leave exactly one of
  // them on: below the gate, OpenQuest picks the lock.
  engine::RectTransform& lock = kit::AddRect(context, "QuestLock", content, kit::Sized(kTabContentSize));
  kit::AddImage(context, "Lock", lock.transform(), {{0.5f, 0.5f}, {0, 40}, {90, 90}}, kit::IconSprite(kit::IconKind::Chest));
  // The saved level counts from 0 but is shown from 1, so a gate of 9 would read level 10.
  kit::AddLabel(context, "Text", lock.transform(), {{0.5f, 0.5f}, {0, -40}, {280, 30}},
                "Quests open at level " + std::to_string(QuestManager::kQuestLevelGate + 1), kit::type::kBody);
  popup.obj_questLock = &lock.gameObject();
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
