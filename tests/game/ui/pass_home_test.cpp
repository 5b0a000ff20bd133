// The wood pass played from Home over a month of internet time: woods of won
// levels fill the pass button's bar and raise tiers, tiers are claimed on the
// pass screen opened from its button, the pass is bought through the store
// stand-in, and the next month's first visit pays the end once and starts a
// fresh season. And the walk-through of a first-time player, once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/progression/collection_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/form_home.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/popup_pass_end_reward.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_spin.h"
#include "game/ui/popups/popup_super_spin.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::MasterPassManager;
using game::PopupMasterPass;

class PassOnHome : public HomeLaunch {
 protected:
  // The ordinary ad front: the gold paid by the pass counts from the ordinary purse.
  PassOnHome() { adFrontMarketing = false; }
  /// Quits and opens the game again on the same data, on Home once internet time is known.
  /// Home at level index 20 in January 2026's season, past the walk-through, with `more` set on the record.
  void LaunchInSeason(const std::function<void(game::SaveData&)>& more = {}) {
    LaunchOnHome(true, [&more](game::SaveData& d) {
      d.level = 20;
      d.tutorialMasterPass = true;
      d.currentYearPass = 2026;
      d.currentMonthPass = 1;
      d.showEvent_crazysummer2024 = true;  // this week's event pack was offered: no session popup covers Home
      if (more) more(d);
    });
  }
  void Relaunch() {
    RelaunchOnHome();
    ASSERT_TRUE(StepUntil(*app, [] { return game::GameManager::instance->InternetTimeKnown(); }));
  }
  void Tap(const engine::Component& target) {
    auto* rect = target.gameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    ASSERT_TRUE(target.gameObject().activeInHierarchy()) << target.gameObject().name();
    app->ctx().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();
    app->ctx().GetSubsystem<engine::Input>()->InjectTap(rect->LocalToScreenPoint(rect->rect().center()));
    app->step(3);
  }
  game::FormHome_2& bar() { return *game::UIManager::instance->formHome->formHome_2; }
  PopupMasterPass& screen() {
    return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupMasterPass>();
  }
  MasterPassManager& pass() { return *MasterPassManager::ins; }
  /// Waits for Home's visit to end (its wood popup and level advance included).
  void SettleHome() {
    ASSERT_TRUE(StepUntil(*app, [this] { return bar().loadDone && !bar().animMasterPass; }));
    app->advance(3);
  }
};

TEST_F(PassOnHome, AScriptedMonthFillsTheTiersClaimsBuysAndEndsOnce) {
  LaunchInSeason();
  SettleHome();
  ASSERT_TRUE(bar().obj_buttonMasterPass->activeSelf());

  // A won level brings 40 woods: tier 1 asks 30, so the pass passes it with 10 to spare.
  pass().woodClaimForPass = 40;
  ArriveOnHome(21, 20);
  SettleHome();
  EXPECT_EQ(data().levelPass, 1);
  EXPECT_EQ(data().woodsPass, 10);
  EXPECT_EQ(pass().woodClaimForPass, 0);
  EXPECT_NEAR(bar().img_progressMasterPass->fillAmount, 10.f / 30, 0.01f) << "the bar shows the woods toward tier 2";
  EXPECT_TRUE(bar().obj_notiPass->activeSelf());
  EXPECT_EQ(bar().txt_rewardPass->text, "2") << "the free rewards of tiers 0 and 1";

  // The pass screen from its button; the free rewards of tiers 0 (100 gold) and 1 (an undo).
  Tap(*bar().obj_buttonMasterPass->GetComponent<engine::RectTransform>());
  PopupMasterPass& pass_screen = screen();
  ASSERT_TRUE(pass_screen.gameObject().activeSelf());
  EXPECT_EQ(pass_screen.txt_level->text, "1");
  EXPECT_EQ(pass_screen.txt_progress->text, "10/30");
  EXPECT_NEAR(pass_screen.img_progress->fillAmount, 10.f / 30, 0.01f);
  const std::int32_t gold = data().gold;
  const std::int32_t undos = data().tl_undo;
  pass_screen.passCells[0]->Btn_claimFree();
  pass_screen.passCells[0]->Btn_claimFree();
  pass_screen.passCells[1]->Btn_claimFree();
  EXPECT_EQ(data().gold, gold + 100) << "a second press pays nothing";
  EXPECT_EQ(data().tl_undo, undos + 1);
  EXPECT_TRUE(pass_screen.passCells[1]->free.obj_claimed->activeSelf());
  pass_screen.passCells[1]->Btn_claimVip();
  EXPECT_EQ(data().gold, gold + 100) << "the pass side is locked";

  // The pass through the store stand-in: the pass side opens.
  pass_screen.Btn_showPopupBuyMasterPass();
  ASSERT_TRUE(pass_screen.popupBuyMasterPass->activeSelf());
  pass_screen.Btn_iapMasterPass();
  ASSERT_TRUE(StepUntil(*app, [this] { return data().boughtMasterPass; }));
  app->step(2);
  EXPECT_FALSE(pass_screen.popupBuyMasterPass->activeSelf());
  EXPECT_FALSE(pass_screen.passCells[1]->obj_lockVip->activeSelf());
  EXPECT_TRUE(pass_screen.passCells[1]->canClaim_vip);
  pass_screen.passCells[1]->Btn_claimVip();
  EXPECT_EQ(data().gold, gold + 200) << "tier 1's pass reward is 100 gold";
  data().life = 5;
  pass_screen.passCells[0]->Btn_claimVip();
  EXPECT_EQ(data().maxLive, 8);
  EXPECT_EQ(data().life, 8);
  pass_screen.Btn_close();
  app->step(2);
  EXPECT_FALSE(bar().obj_notiPass->activeSelf()) << "nothing is left to claim";

  // More woods up to tier 3, left unclaimed; then the app is closed until February.
  data().woodsPass = 50;
  data().levelPass = 3;
  game::DataManager::instance->SaveData();
  const std::int32_t goldBefore = data().gold;
  const std::int32_t unscrews = data().tl_unscrew;
  peer.date = "Tue, 03 Feb 2026 08:00:00 GMT";
  Relaunch();
  auto* end = game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupPassEndReward>();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(StepUntil(*app, [end] { return end->gameObject().activeSelf(); })) << "the month's end is shown";
  EXPECT_TRUE(data().waitingEndPass);
  end->Btn_continueEndPass();
  end->Btn_continueEndPass();
  // Unclaimed: tier 2's 50 gold and key, tier 3's unscrew and its pass chest of a hammer and 100 gold.
  EXPECT_EQ(data().gold, goldBefore + 150);
  EXPECT_EQ(data().tl_unscrew, unscrews + 1);
  ASSERT_TRUE(StepUntil(*app, [end] { return end->obj_btnClosePopupUnclaimed->activeSelf(); }));
  end->Btn_claimRewardUnclaimed();
  EXPECT_FALSE(end->gameObject().activeSelf());
  // A fresh season: "8 lives -> 5", nothing claimed, no pass, tier 0.
  EXPECT_EQ(data().maxLive, 5);
  EXPECT_EQ(data().life, 5);
  EXPECT_EQ(data().levelPass, 0);
  EXPECT_FALSE(data().boughtMasterPass);
  EXPECT_EQ(data().currentMonthPass, 2);
  EXPECT_FALSE(data().claimFramePass) << "the pass frame is taken back";

  Relaunch();
  SettleHome();
  EXPECT_FALSE(game::LoadPopupHomeManager::Instance()->ExitsPopupAndActive<game::PopupPassEndReward>());
  EXPECT_EQ(data().gold, goldBefore + 150) << "the end pays once";
}

TEST_F(PassOnHome, ASpinTierPaysOnOpeningAndPackTiersOpenTheirPacks) {
  LaunchInSeason([](game::SaveData& d) {
    d.doneFisrtOpenCollection = true;
    d.levelPass = 15;
    d.boughtMasterPass = true;
  });
  SettleHome();
  auto* registry = game::LoadPopupHomeManager::Instance();
  game::PopupSpin& spin = *registry->CheckInstancePopupPrebab<game::PopupSpin>();
  game::PopupOpenCard& pack = *game::UIManager::instance->formHome->popupOpenCard();
  game::CollectionManager& cards = *game::CollectionManager::ins;
  // The first visit's offer gives way.
  if (engine::GameObject* offer = bar().obj_popupValentine.get()) offer->SetActive(false);
  Tap(*bar().obj_buttonMasterPass->GetComponent<engine::RectTransform>());
  PopupMasterPass& pass_screen = screen();
  ASSERT_TRUE(pass_screen.gameObject().activeSelf());

  // Tier 10's pass side is a spin: the wheel opens over the pass with its prize already paid and saved.
  auto wealth = [this] { return data().gold + data().tl_undo + data().tl_punching + data().tl_unscrew; };
  const std::int32_t before = wealth();
  pass_screen.passCells[10]->Btn_claimVip();
  ASSERT_TRUE(spin.gameObject().activeSelf());
  EXPECT_TRUE(spin.passMode);
  EXPECT_FALSE(spin.obj_spinClose->activeSelf()) << "from the pass the wheel is left by its result only";
  EXPECT_GT(wealth(), before) << "paid on opening";
  const std::int32_t paid = wealth();
  spin.Btn_spin();
  spin.Btn_spin();
  ASSERT_TRUE(StepUntil(*app, [&spin] { return spin.rewardPanel.obj_button_close->activeInHierarchy(); }));
  EXPECT_EQ(wealth(), paid) << "the turn pays nothing more";
  spin.Btn_closeDone();
  app->advance(2);
  EXPECT_FALSE(spin.gameObject().activeSelf());
  EXPECT_TRUE(pass_screen.gameObject().activeSelf()) << "back on the pass";
  EXPECT_FALSE(registry->ExitsPopupAndActive<game::PopupSuperSpin>()) << "no super spin offer from the pass";

  // Tier 15's pass chest holds a 4-card pack: claiming the chest opens it.
  pass_screen.passCells[15]->Btn_claimVip();
  game::PopupPassChest& chest = *pass_screen.popupPassChest;
  ASSERT_TRUE(chest.gameObject().activeSelf());
  EXPECT_FALSE(pack.gameObject().activeSelf()) << "the pack waits for the chest";
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  ASSERT_TRUE(pack.gameObject().activeSelf());
  EXPECT_EQ(pack.soThe, 4);
  EXPECT_EQ(pack.placeOpen, "master_pass");
  ASSERT_TRUE(StepUntil(*app, [&pack] { return pack.obj_buttonOpen->activeSelf(); }));
  pack.Btn_skip();
  pack.Btn_close();
  app->advance(3.1);
  EXPECT_FALSE(pack.gameObject().activeSelf());

  // Tier 10's free side is a single 2-card pack: it opens at once.
  pass_screen.passCells[10]->Btn_claimFree();
  ASSERT_TRUE(pack.gameObject().activeSelf());
  EXPECT_EQ(pack.soThe, 2);
  ASSERT_EQ(cards.listPackNeedOpen.size(), 1u);
}

TEST_F(PassOnHome, TheWalkThroughLeadsAFirstTimePlayerToTheFirstClaimOnce) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 9;
    d.currentYearPass = 2026;
    d.currentMonthPass = 1;
  });
  SettleHome();
  game::TutorialMasterPass& tutorial = *bar().tutorialMasterPass;
  ASSERT_TRUE(tutorial.panel_1->activeSelf()) << "step 1 dims Home";
  ASSERT_TRUE(StepUntil(*app, [&] { return bar().obj_buttonMasterPass->transform().parent() == &tutorial.panel_1->transform(); }));
  Tap(*bar().obj_buttonMasterPass->GetComponent<engine::RectTransform>());
  ASSERT_TRUE(screen().gameObject().activeSelf()) << "the lifted button opens the pass";
  EXPECT_FALSE(tutorial.panel_1->activeSelf());
  // Back at the head of its side column.
  EXPECT_EQ(bar().obj_buttonMasterPass->transform().parent(), tutorial.parentDefault.get());
  EXPECT_EQ(bar().obj_buttonMasterPass->transform().GetSiblingIndex(), 0);
  ASSERT_TRUE(StepUntil(*app, [&] { return tutorial.obj_tut2->activeSelf(); })) << "the list scrolls up, then step 2";
  EXPECT_FLOAT_EQ(screen().contentPanel->anchoredPosition().y, 0);
  Tap(*screen().passCells[0]->rewardFreeArea);
  EXPECT_TRUE(data().rewardPass_free[0]) << "the lifted reward is claimed";
  EXPECT_TRUE(data().tutorialMasterPass);
  ASSERT_TRUE(StepUntil(*app, [&] { return tutorial.obj_buttonCloseTut->activeSelf(); }));
  tutorial.Btn_close();
  app->step(2);
  auto* info = game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupTutorialPass2>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject().activeSelf()) << "the close opens the pass information";
  EXPECT_FALSE(tutorial.obj_panelTut2->activeSelf());

  // Never again.
  info->btn_close();
  screen().Btn_close();
  ArriveOnHome(9, 9);
  SettleHome();
  EXPECT_FALSE(bar().tutorialMasterPass->panel_1->activeSelf());
}

}  // namespace
}  // namespace nembrix::testing
