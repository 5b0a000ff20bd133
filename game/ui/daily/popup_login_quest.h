#pragma once
// The daily popup: a login tab with the day's login rewards and a quest tab
// with the daily quests (locked below level index 15), and a dot on each tab
// that tells something is waiting.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupDailyQuest;
class PopupDailyBonus;
class PopupDaily;
class PopupLevelChest_2;
class PopupChestQuest;

class PopupLoginQuest final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_login, obj_quest;
  engine::Ref<engine::GameObject> obj_tabLoginOn, obj_tabLoginOff, obj_tabQuestOn, obj_tabQuestOff;
  /// The tab bar: the login tab's buttons' parent.
  engine::Ref<engine::GameObject> tabBar;
  bool isTabLogin = true;
  engine::Ref<engine::GameObject> obj_questLock;
  engine::Ref<engine::GameObject> obj_questNoti, obj_dailyRewardNoti;
  engine::Ref<PopupDailyQuest> popupDailyQuest;
  engine::Ref<PopupDailyBonus> popupDailyBonus;
  engine::Ref<PopupDaily> popupDaily;
  /// The login tab is offered.
  bool daily_bonus_ads = true;
  /// Told when the popup closes and after a claim: Home's daily dots follow.
  std::function<void()> onDotsChanged;

  /// The tabs' dots; returns the quest tab's.
  bool hasNoti();
  void OpenQuest();
  void OpenLogin();
  void Btn_changeQuest();
  void Btn_changeLogin();
  void Btn_close();
  /// Shows the popup, on the login tab while login bonuses remain today, else on the quest tab.
  void Show();

 private:
  void RefreshLoginOffered();
};

/// Builds the popup, inactive, under `parent`: the quest chests open into `questChest`, the login cards into `loginChest`.
PopupLoginQuest& BuildPopupLoginQuest(engine::Context& context, engine::Transform& parent, PopupChestQuest& questChest,
                                      PopupLevelChest_2& loginChest);

}  // namespace game
