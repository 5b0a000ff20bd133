// A player on Home opens the daily popup from its Quest and Daily buttons by
// taps, takes the day's login card and a login bonus, claims a quest and its
// chest, and sees the dots follow.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/progression/quest_manager.h"
#include "game/ui/daily/popup_chest_quest.h"
#include "game/ui/daily/popup_daily.h"
#include "game/ui/daily/popup_daily_bonus.h"
#include "game/ui/daily/popup_daily_quest.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/daily/popup_login_quest.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::PopupLoginQuest;

class HomeDaily : public HomeLaunch {
 protected:
  // Sends a tap to the middle of the object through the input system instead of calling its
  // handler. A button that is covered, misplaced or not wired up therefore fails the test.
  void Tap(engine::GameObject& object) {
    // The layout is brought up to date first; otherwise the rectangle of something just shown
    // could be an old one and the tap would miss.
    app->ctx().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();
    const engine::ScreenRect r = object.GetComponent<engine::RectTransform>()->screenRect();
    app->ctx().GetSubsystem<engine::Input>()->InjectTap({r.x + r.width / 2, r.y + r.height / 2});
    app->step(2);
  }
  template <class T>
  T& Registered() {
    return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
  }
  game::FormHome& home() { return *game::UIManager::instance->formHome; }
};

TEST_F(HomeDaily, TheDailyButtonOpensTheLoginTabWhereTheDayIsClaimed) {
  // No login bonus has been taken in this save, which is why the popup opens on the login tab; the
  // quest test sets the bonus as done to get the other tab.
  LaunchOnHome(true, [](game::SaveData& d) { d.level = 20; });
  ASSERT_TRUE(StepUntil(*app, [this] { return home().arrivalChecked; }));
  ASSERT_TRUE(home().obj_buttonDailyReward->activeSelf());
  EXPECT_TRUE(home().dailyRewardNoti->activeSelf()) << "login bonuses wait";
  Tap(*home().obj_buttonDailyReward);
  PopupLoginQuest& daily = Registered<PopupLoginQuest>();
  ASSERT_TRUE(daily.gameObject().activeSelf());
  EXPECT_TRUE(daily.isTabLogin);

  // The free bonus row, by its button.
  const std::int32_t gold = data().gold;
  // The row's own model supplies the expected gold, so the test holds whatever the table gives for
  // the first bonus.
  game::DailyBonusCell& first = *daily.popupDailyBonus->cells[0];
  ASSERT_TRUE(first.btnFree->activeSelf());
  Tap(*first.btnFree);
  EXPECT_EQ(data().currentDailyBonus, 1);
  EXPECT_EQ(data().gold, gold + first.dailyBonusModel.bonusItems.itemValue1);
  EXPECT_EQ(data().quest_dailyLogin, 1);
  Tap(*first.btnFree);
  EXPECT_EQ(data().currentDailyBonus, 1) << "the claimed row pays once";

  // The day's login card opens the chest; a claim the same day pays nothing more.
  data().lastDailyDay = 0;
  // The last claimed day was just set back by hand, so the card is asked to decide on its button
  // again before it is tapped.
  daily.popupDaily->CheckClaimBtns();
  ASSERT_TRUE(daily.popupDaily->claimGO->activeSelf());
  Tap(*daily.popupDaily->claimGO);
  EXPECT_EQ(data().currentDailyReward, 1);
  game::PopupLevelChest_2& chest = Registered<game::PopupLevelChest_2>();
  ASSERT_TRUE(chest.gameObject().activeSelf());
  // The claim button is tapped once the chest reports that it has opened.
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.Opened(); }));
  Tap(*chest.obj_buttonClaim);
  EXPECT_FALSE(chest.gameObject().activeSelf());
  // Called directly, past the button: the claim itself has to refuse a second time on the same
  // day, not just the button's state.
  daily.popupDaily->Claim();
  EXPECT_EQ(data().currentDailyReward, 1);
}

TEST_F(HomeDaily, TheQuestButtonOpensTheQuestsWhereAQuestAndItsChestAreClaimed) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 20;
    d.currentDailyBonus = 99;  // the login bonus is done: the popup opens on the quests
    d.tutorialMasterPass = true;  // the pass tutorial was seen: it does not cover Home
  });
  ASSERT_TRUE(StepUntil(*app, [this] { return home().arrivalChecked; }));
  // Three passed levels meet the quest's goal. The score of 15 is chosen so that the quest's 10
  // points bring it to 25, enough for the first chest.
  data().quest_pass3Levels = 3;
  data().totalScoreQuest = 15;
  game::FormHome_2& bar = *home().formHome_2;
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  ASSERT_TRUE(bar.obj_buttonDaily->activeSelf());
  // The data was edited after the arrival's checks, so the dot has to be worked out again.
  home().CheckDailyReward2();
  EXPECT_TRUE(bar.obj_notiQuest->activeSelf()) << "a quest can be claimed";
  Tap(*bar.obj_buttonDaily);
  PopupLoginQuest& daily = Registered<PopupLoginQuest>();
  ASSERT_TRUE(daily.gameObject().activeSelf());
  EXPECT_FALSE(daily.isTabLogin);
  EXPECT_TRUE(data().firstOpenQuest);

  game::PopupDailyQuest& list = *daily.popupDailyQuest;
  game::UI_Quest& row = *list.dict_uiQuests.at(game::DailyQuest::pass_3_levels);
  ASSERT_TRUE(row.obj_btnClaim->activeSelf());
  Tap(*row.obj_btnClaim);
  // The field that counts progress also holds the claimed mark, so a claimed quest no longer
  // carries its count of 3.
  EXPECT_EQ(data().quest_pass3Levels, game::QuestManager::kClaimed);
  EXPECT_EQ(data().totalScoreQuest, 25);

  const std::int32_t gold = data().gold;
  game::UI_reward_quest& chest = *list.uI_Reward_Quests[0];
  // The chest became claimable through the quest claimed just above, without the popup being
  // opened again.
  ASSERT_TRUE(chest.canClaim);
  Tap(chest.gameObject());
  EXPECT_EQ(data().gold, gold + 50);
  game::PopupChestQuest& reward = Registered<game::PopupChestQuest>();
  ASSERT_TRUE(reward.gameObject().activeSelf());
  ASSERT_TRUE(StepUntil(*app, [&reward] { return reward.Opened(); }));
  Tap(*reward.obj_buttonClaim);
  // The reward popup must be closed by its claim first, or it would cover the chest and take this
  // tap.
  Tap(chest.gameObject());
  EXPECT_EQ(data().gold, gold + 50) << "a claimed chest shows its preview and pays nothing";
  EXPECT_TRUE(chest.obj_xemTruoc->activeSelf());

  daily.Btn_close();
  // Read straight after the close with no step between, so closing the popup is what refreshes the
  // dot on Home.
  EXPECT_FALSE(bar.obj_notiQuest->activeSelf()) << "nothing is left to claim";
}

}  // namespace
}  // namespace nembrix::testing
