// The home screen of each visit: the path around the saved level with its
// chests, the advance and the level chest after a win, the offline arrival
// that waits for internet time, and the gold count-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui.h"
#include "game/analytics/firebase_parameters.h"
#include "platform/analytics/analytics.h"
#include "game/server/popup_profile.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/server/profile_popups.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_counters.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/popups/popup_daily_free_heart_ui.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/tag_info_hard.h"
#include "game/ui/ui_level_menu.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::FormHome_2;
using game::UI_level_menu;

// Drives Home through real launches and arrivals and reads back what the menu bar, its popups and
// the saved record show. A test launches once, edits the live record or the GameManager singleton,
// and then arrives again so that a fresh screen is built from those values. The pair of saved
// level and previous level selects the case: equal levels mean no win, and a previous level one
// lower means a win to play out. Arrival work runs over many frames, so tests step until loadDone,
// or stop earlier to look at a state that is still in progress. The bar of an earlier arrival goes
// away with its screen, so its reference must not be used after the next one.
class HomeScreen : public HomeLaunch {
 protected:
  // The ordinary ad front: the banner and the purse of the ordinary build.
  HomeScreen() { adFrontMarketing = false; }
  /// Arrives on Home again with the saved level and the level of the previous visit.
  FormHome_2& Arrive(std::int32_t level, std::int32_t previous) {
    // ArriveOnHome returns as soon as the new bar exists, which can be before its path is built.
    // The wait below covers the path but not loadDone, because some tests need to look at the
    // arrival while it is still running.
    FormHome_2& bar = ArriveOnHome(level, previous);
    EXPECT_TRUE(StepUntil(*app, [&bar] { return !bar.uI_Level_Menus.empty(); }));
    return bar;
  }
  // Parses the record as it was last written to the preference store, whereas data() is the live
  // one in memory. Comparing the two shows whether a change was saved or merely made.
  game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  // The text on the counter, which can lag behind data().gold while a count-up is pending or
  // running.
  std::string GoldShown(FormHome_2& bar) { return bar.txt_gold->amount->text; }
  game::PopupLevelChest_2& LevelChest() {
    return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupLevelChest_2>();
  }
  // Asks whether the popup is active, not whether it exists, since the lookup also has to give a
  // popup while the chest is closed.
  bool LevelChestShown() { return LevelChest().gameObject().activeSelf(); }
};

// The level is the saved, zero-based one, while the other fields are the one-based numbers a
// player sees. Saved level 25 therefore has number 26 as its current node.
struct PathRow {
  std::int32_t level;
  std::int32_t firstNumber;
  std::int32_t lastNumber;
  std::vector<std::int32_t> chests;
};

// The rows fix a window of up to ten numbers before the current one and nine after it. Level 25 is
// number 26, so the path runs from 16 to 35; level 4 is number 5, so the start is held at 1 and
// the end is 14. Number 23 is a chest level inside the first of these windows but already passed,
// so it shows no chest, while number 5 keeps its chest when it is the current level.
TEST_F(HomeScreen, ThePathShowsTheLevelsAroundTheSavedOneWithChestsOnlyAhead) {
  LaunchOnHome();
  const PathRow rows[] = {{0, 1, 10, {5}}, {25, 16, 35, {33}}, {4, 1, 14, {5, 13}}};
  for (const PathRow& row : rows) {
    SCOPED_TRACE(row.level);
    FormHome_2& bar = Arrive(row.level, row.level);
    // The size is asserted before front() and back() are read, since those need a list that is not
    // empty. For numbers 16 to 35 it is 35 - 16 + 1 = 20 nodes.
    ASSERT_EQ(bar.uI_Level_Menus.size(), static_cast<std::size_t>(row.lastNumber - row.firstNumber + 1));
    EXPECT_EQ(bar.uI_Level_Menus.front()->levelIndex + 1, row.firstNumber);
    EXPECT_EQ(bar.uI_Level_Menus.back()->levelIndex + 1, row.lastNumber);
    std::vector<std::int32_t> chests;
    // Numbers are collected in path order, so the comparison below also fails if the nodes come in
    // the wrong order.
    for (const auto& node : bar.uI_Level_Menus)
      if (node->obj_chest->activeSelf()) chests.push_back(node->levelIndex + 1);
    EXPECT_EQ(chests, row.chests);
    EXPECT_EQ(bar.hienTai->levelIndex, row.level);
    EXPECT_TRUE(bar.hienTai->obj_current->activeSelf());
  }
}

// Arriving with saved level 5 and previous level 4 means that number 5 has just been won. The
// seven wins run on one data directory, so the chest index carries over from row to row and the
// gold amounts depend on the order of the rows.
TEST_F(HomeScreen, WinningAChestLevelOpensItsChestAfterOneAndAHalfSeconds) {
  LaunchOnHome();
  const std::int32_t wonNumbers[] = {5, 13, 23, 33, 43, 53, 63};
  const std::int32_t gold[] = {50, 75, 100, 50, 75, 50, 100};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(wonNumbers[i]);
    // Read before the arrival because the chest adds its gold when it opens, without waiting for
    // the claim. It is read again for each row, so the rows' sums don't build on each other.
    const std::int32_t before = data().gold;
    FormHome_2& bar = Arrive(wonNumbers[i], wonNumbers[i] - 1);
    // The two advances stop at 1.3 s and 1.7 s, on either side of the 1.5 s delay, which leaves
    // some room for the steps Arrive has already taken.
    app->advance(1.3);
    EXPECT_FALSE(LevelChestShown()) << "not before 1.5 s";
    EXPECT_TRUE(bar.thucHienAnimChuyenLevel);
    app->advance(0.4);
    ASSERT_TRUE(LevelChestShown());
    // The gold is in the live record while the popup is still showing: with 1000 before, winning
    // number 5 gives 1050 here. The next check makes sure that quitting before the claim would not
    // lose it.
    EXPECT_EQ(data().gold, before + gold[i]);
    EXPECT_EQ(Stored().gold, before + gold[i]) << "the chest's gold is saved with it";
    // Claimed: the cycle moves on and the path's gift is over.
    ASSERT_TRUE(StepUntil(*app, [this] { return LevelChest().Opened(); }));
    // Taken just before the claim, so the comparison shows that the claim itself moves the index.
    // Using NextChestIndex for the expected value leaves the wrap of the cycle to the popup's own
    // rule.
    const std::int32_t index = data().indexChestLevel;
    LevelChest().Btn_claim();
    EXPECT_EQ(data().indexChestLevel, game::PopupLevelChest_2::NextChestIndex(index));
    EXPECT_FALSE(bar.hasGift);
    ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    EXPECT_EQ(bar.hienTai->levelIndex, wonNumbers[i]) << "the next level is current";
    // The previous level has caught up with the saved one, so coming back without another win
    // would not play the advance again.
    EXPECT_EQ(game::GameManager::instance->oldLevel, wonNumbers[i]);
  }
}

// Uses the launch's own visit to Home instead of a second arrival, with level 12 put in the record
// before the second launch loads it.
TEST_F(HomeScreen, AVisitThatSettlesReportsTheUserProperties) {
  LaunchOnHome(true, [](game::SaveData& record) { record.level = 12; });
  FormHome_2& bar = *game::HomeMenuBar();
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  app->step(2);
  const auto& properties = app->ctx().GetSubsystem<platform::Analytics>()->userProperties();
  ASSERT_TRUE(properties.count("Level")) << "a session ending on Home sets them too";
  // Compared with LevelText of the same record, so the test does not fix the text's format. The
  // count is asserted first because at() throws on a missing key.
  EXPECT_EQ(properties.at("Level"), game::analytics::LevelText(data()));
  EXPECT_TRUE(properties.count("day"));
  EXPECT_TRUE(properties.count("iapuser"));
}

TEST_F(HomeScreen, ALossRunsNoAdvanceAndAWinWithoutAChestNone) {
  LaunchOnHome();
  // Equal levels stand for a loss: there is nothing to advance, so the arrival settles with the
  // input free.
  FormHome_2& lost = Arrive(7, 7);
  ASSERT_TRUE(StepUntil(*app, [&lost] { return lost.loadDone; }));
  EXPECT_FALSE(lost.hasGift);
  EXPECT_FALSE(game::UIManager::instance->IsInputBlocked());
  EXPECT_TRUE(app->ctx().tweens().IsTweening(*lost.hienTai)) << "the current node pulses at once";

  // Number 8 is won but carries no chest, so the advance runs without a gift. The block has to be
  // checked early, at 0.2 s, because it is released by the time loadDone is set.
  FormHome_2& won = Arrive(8, 7);
  app->advance(0.2);
  EXPECT_TRUE(game::UIManager::instance->IsInputBlocked()) << "the advance holds the screen";
  ASSERT_TRUE(StepUntil(*app, [&won] { return won.loadDone; }));
  EXPECT_FALSE(won.hasGift);
  EXPECT_FALSE(LevelChestShown());
  EXPECT_FALSE(game::UIManager::instance->IsInputBlocked());
}

// An offline launch gets no peer settings, and LaunchOnHome then skips its wait for internet time.
// The arrival is left halfway until the test supplies the time itself.
TEST_F(HomeScreen, OfflineTheArrivalBuildsThePathAndWaitsForInternetTimeForTheRest) {
  LaunchOnHome(false);
  game::GameManager& central = *game::GameManager::instance;
  // The counter starts at the gold held minus the gold just won, 1040 - 40 = 1000, and counts up
  // to 1040 once the arrival goes on.
  central.winReward = 40;
  data().gold = 1040;
  const game::SaveData storedBefore = Stored();
  FormHome_2& bar = Arrive(0, 0);
  EXPECT_EQ(bar.uI_Level_Menus.size(), 10u);
  // Five seconds is well beyond the 1.5 s that the count-up is given below, so an unchanged
  // counter means the arrival is waiting and not just slow.
  app->advance(5);
  EXPECT_FALSE(bar.loadDone);
  EXPECT_EQ(GoldShown(bar), "1000") << "no count-up before internet time";
  EXPECT_EQ(Stored().gold, storedBefore.gold) << "nothing saved before internet time";

  // Stamping the current running time makes internet time count as known without any network,
  // which releases the waiting arrival.
  central.realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  app->advance(1.5);
  EXPECT_EQ(GoldShown(bar), "1040") << "the won gold counts up";
  EXPECT_EQ(Stored().gold, 1040);
}

TEST_F(HomeScreen, TheMenuBarClearsTheBannerUntilAdsAreRemoved) {
  LaunchOnHome();
  FormHome_2& bar = *game::HomeMenuBar();
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  auto& network = *app->ctx().GetSubsystem<platform::Ads>();
  ASSERT_TRUE(network.bannerVisible(platform::AdFormat::Banner));
  // The bar's height above the bottom follows the banner through the whole test: 50 at first, 90
  // for the taller one, and 0 once ads are removed.
  EXPECT_FLOAT_EQ(bar.muneBar_rect->anchoredPosition().y, 50) << "the network's banner height";
  // A tablet's adaptive banner is taller; the bar follows what the network measures.
  platform::AdsDef tablet;
  tablet.bannerHeight = 90;
  network.SetDef(tablet);
  // The new definition alone is not expected to move the bar; the banner check is what makes it
  // take the new height.
  game::QAManager::instance->CheckShowBanner();
  EXPECT_FLOAT_EQ(bar.muneBar_rect->anchoredPosition().y, 90);
  auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::PopupSystemClaimBonusItem>(app->ctx());
  ASSERT_TRUE(shell->GetComponent<game::PopupClaimItemControl>()->ClaimListItem(
      {{game::RewardType::NOADS, 1}}, 1, "inbox_message", false));
  EXPECT_TRUE(data().isNoAds);
  EXPECT_FLOAT_EQ(bar.muneBar_rect->anchoredPosition().y, 0) << "no banner to clear";
  // The network still reports a height of 90, so a check that ignored isNoAds would lift the bar
  // again.
  game::QAManager::instance->CheckShowBanner();
  EXPECT_FLOAT_EQ(bar.muneBar_rect->anchoredPosition().y, 0) << "no banner comes back after no-ads";
}

// A claim on Home bursts the effect of what it granted: unlimited lives at the lives counter, a booster key or a
// hammer at the play button; other kinds burst none of them.
TEST_F(HomeScreen, AClaimBurstsTheEffectOfItsRewardKind) {
  LaunchOnHome();
  FormHome_2& bar = *game::HomeMenuBar();
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  struct Row {
    game::RewardType kind;
    /// The burst that plays: 0 lives, 1 key, 2 hammer; -1 none.
    int burst;
  };
  const Row rows[] = {{game::RewardType::LIVE, 0},
                      {game::RewardType::KEY, 1},
                      {game::RewardType::HAMMER, 2},
                      {game::RewardType::COIN, -1},
                      {game::RewardType::UNDO, -1}};
  // The order matches the numbers in Row::burst. The references stay good for all rows because no
  // new arrival replaces the bar.
  const engine::Ref<engine::UiParticles> bursts[] = {bar.particleUnlimitLive, bar.particleBoosterKey,
                                                     bar.particleHammer};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    app->advance(2);  // the bursts of the row before have died out
    auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::PopupSystemClaimBonusItem>(app->ctx());
    ASSERT_TRUE(shell->GetComponent<game::PopupClaimItemControl>()->ClaimListItem({{row.kind, 30}}, 1, "inbox_message",
                                                                                 false));
    app->step(2);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(bursts[i]);
      // Both sides are booleans, so a burst that is missing and one that should not play both
      // fail. For KEY, index 1 must have particles and 0 and 2 none; a row with -1 matches no
      // index, so all three must be empty.
      EXPECT_EQ(bursts[i]->particleCount() > 0, i == row.burst) << "burst " << i;
    }
  }
}

// The level is zero-based, so the button takes the difficulty of number level + 1. The x2 seconds
// go into tl_x2Reward, and the one tags flag covers both tags, which show and hide together.
struct PlayButtonRow {
  std::int32_t level;
  std::int32_t previous;
  std::int32_t x2Seconds;
  const char* shown;
  bool tags;
};

TEST_F(HomeScreen, ThePlayButtonTakesTheNextLevelsDifficultyWithItsTagsFromLevelEight) {
  LaunchOnHome();
  game::GameManager& central = *game::GameManager::instance;
  // Level numbers 10 and 20 are hard, 12 very hard.
  central.listLevelHard = {10, 20};
  central.listLevelVeryHard = {12};
  // Saved level 9 plays number 10 and is hard, 11 plays 12 and is very hard, and 10 plays 11 and
  // is normal again. Level 8 shows both tags although its own level is normal. Level 19 is hard
  // and past level eight, but its running x2 reward hides the tags.
  const PlayButtonRow rows[] = {
      {8, 8, 0, "Normal", true},     {9, 9, 0, "Hard", true},     {11, 11, 0, "VeryHard", true},
      {10, 9, 0, "Normal", true},    {19, 19, 3600, "Hard", false}, {4, 4, 0, "Normal", false},
  };
  for (const PlayButtonRow& row : rows) {
    SCOPED_TRACE(row.level);
    data().tl_x2Reward = row.x2Seconds;
    FormHome_2& bar = Arrive(row.level, row.previous);
    ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    const std::string shown = bar.obj_btnPlayHard->activeSelf()       ? "Hard"
                              : bar.obj_btnPlayVeryHard->activeSelf() ? "VeryHard"
                              : bar.obj_btnPlayNormal->activeSelf()   ? "Normal"
                                                                      : "none";
    EXPECT_EQ(shown, row.shown);
    // The chain above stops at the first active button and would miss a second one, so the sum
    // checks that exactly one is on.
    EXPECT_EQ(bar.obj_btnPlayNormal->activeSelf() + bar.obj_btnPlayHard->activeSelf() +
                  bar.obj_btnPlayVeryHard->activeSelf(),
              1);
    EXPECT_EQ(bar.tagInfoHard->obj_tagHard->activeSelf(), row.tags);
    EXPECT_EQ(bar.tagInfoHard->obj_tagVeryHard->activeSelf(), row.tags);
  }
  data().tl_x2Reward = 0;
}

TEST_F(HomeScreen, ATagOpensItsBubbleAndTheNextTouchClosesIt) {
  LaunchOnHome();
  game::TagInfoHard& tags = *Arrive(9, 9).tagInfoHard;
  // The argument picks the bubble: false for hard, true for very hard.
  tags.Btn_openTagHard(false);
  EXPECT_TRUE(tags.obj_infoHard->activeSelf());
  tags.Btn_openTagHard(true);
  EXPECT_FALSE(tags.obj_infoHard->activeSelf()) << "one bubble at a time";
  EXPECT_TRUE(tags.obj_infoVeryHard->activeSelf());
  auto& input = *app->ctx().GetSubsystem<engine::Input>();
  // Press and release fall in separate frames, and the point lies in a corner of the screen, so
  // the touch closes the bubble without having to hit it.
  input.InjectPointerDown({10, 10});
  app->step();
  input.InjectPointerUp({10, 10});
  app->step();
  EXPECT_FALSE(tags.obj_infoVeryHard->activeSelf());
  EXPECT_EQ(tags.obj_currentInfo.get(), nullptr);
}

// The open tab's icon stands out grown; a tab closing settles back; pressing the open tab again changes nothing.
TEST_F(HomeScreen, TheOpenTabsIconStandsOutAndTheOneLeftSettlesBack) {
  LaunchOnHome();
  FormHome_2& bar = Arrive(9, 9);
  const engine::Ref<engine::Animator> tabs[] = {bar.anim_button_shop, bar.anim_button_home, bar.anim_button_rank};
  // Tabs are numbered as in the array above: 0 shop, 1 home, 2 cards. A null press checks the
  // state right after arrival.
  struct Press {
    const char* name;
    void (FormHome_2::*press)();
    std::int32_t open;
    /// The tab just left, which plays its closing; -1 when nothing changes.
    std::int32_t left;
  };
  const Press presses[] = {{"arrival", nullptr, 1, -1},
                           {"cards", &FormHome_2::Btn_cardCollection, 2, 1},
                           {"cards again", &FormHome_2::Btn_cardCollection, 2, -1},
                           {"shop", &FormHome_2::Btn_shop, 0, 2},
                           {"home", &FormHome_2::Btn_Home, 1, 0}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    if (p.press) (bar.*p.press)();
    // Half a second lets the opening and closing animations finish, so the scales below are the
    // resting ones: 1.2 for the open tab and 1 for the others.
    app->advance(0.5);
    EXPECT_EQ(bar.currentTab, p.open);
    for (std::int32_t i = 0; i < 3; ++i) {
      ASSERT_TRUE(tabs[i]);
      const float scale = tabs[i]->transform().Find("Icon")->localScale().x;
      EXPECT_NEAR(scale, i == p.open ? 1.2f : 1.f, 1e-4f) << "tab " << i;
      if (i == p.open) {
        EXPECT_EQ(tabs[i]->currentState(), bar.BTN_MENU) << "tab " << i;
      }
      // Going from home to cards gives open 2 and left 1, so tab 1 must be in its closing state.
      // Pressing cards again has left -1, which matches no tab, but the scales and the open tab
      // are still checked.
      if (i == p.left) {
        EXPECT_EQ(tabs[i]->currentState(), bar.BTN_MENU_close) << "tab " << i;
      }
    }
  }
}

TEST_F(HomeScreen, TheProfileBadgeShowsTheSavedAvatarAndFrameAndTheCrownOfARunningPass) {
  LaunchOnHome();
  // Set before the arrival so that the new screen reads them; the numbers become the sprite names'
  // endings.
  data().userAvatar = 2;
  data().userFrame = 5;
  Arrive(3, 3);
  game::FormHome& home = *game::UIManager::instance->formHome;
  EXPECT_EQ(home.profileHomeAvatar->sprite, "avatar_2");
  EXPECT_EQ(home.profileHomeFrame->sprite, "frame_5");
  EXPECT_FALSE(home.profileHomeIconVip->gameObject().activeSelf()) << "no pass, no crown";

  game::QAManager& offers = *game::QAManager::instance;
  // The end lies one second ahead of the game's own local time, stored as an OLE date, so the pass
  // can start and run out within the test. SetupTimeVip7 makes the manager take up the changed end
  // time.
  data().timeEndRemoveAdsVip7 = game::GameManager::instance->GetTimeLocal().AddSeconds(1).ToOADate();
  offers.SetupTimeVip7();
  app->step();
  ASSERT_TRUE(home.profileHomeIconVip->gameObject().activeSelf()) << "the pass's start shows it";
  EXPECT_EQ(home.profileHomeIconVip->sprite, "vip_icon_7");
  // The same screen is kept through start and end, so the crown has to follow the pass without a
  // new arrival.
  ASSERT_TRUE(StepUntil(*app, [&offers] { return !offers.isVip7; }));
  EXPECT_FALSE(home.profileHomeIconVip->gameObject().activeSelf()) << "the pass's end hides it";
}

TEST_F(HomeScreen, TheProfileBadgeOpensTheProfilePopupWhoseCrownFollowsThePass) {
  LaunchOnHome();
  game::PopupProfile* popup = game::RegisteredProfilePopup();
  ASSERT_NE(popup, nullptr) << "Home lists its profile popup";
  ASSERT_FALSE(popup->gameObject().activeSelf());
  // The tap goes through the input system at the badge's place on screen, so the test also covers
  // the badge being reachable and wired to the popup.
  const std::optional<engine::Vec2> badge = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("Canvas/Home/Profile");
  ASSERT_TRUE(badge);
  app->ctx().GetSubsystem<engine::Input>()->InjectTap(*badge);
  app->step(3);
  ASSERT_TRUE(popup->gameObject().activeSelf()) << "a tap on the badge shows it";
  EXPECT_FALSE(popup->imgVipIcon->activeSelf());

  game::QAManager& offers = *game::QAManager::instance;
  data().timeEndRemoveAdsVip7 = game::GameManager::instance->GetTimeLocal().AddSeconds(1).ToOADate();
  offers.SetupTimeVip7();
  app->step();
  // The popup stays open while the pass starts and ends, so its crown must change in place and not
  // just when the popup is opened.
  EXPECT_TRUE(popup->imgVipIcon->activeSelf()) << "the pass's start shows the popup's crown too";
  ASSERT_TRUE(StepUntil(*app, [&offers] { return !offers.isVip7; }));
  EXPECT_FALSE(popup->imgVipIcon->activeSelf());
}

struct FeatureRow {
  std::int32_t level;
  bool eventPacksLeft;
  std::vector<std::string> shown;
};

// Names come out in the order of this table, not by position on screen, so the expected lists must
// keep the same order.
std::vector<std::string> FeatureButtonsShown(FormHome_2& bar) {
  const std::pair<const char*, engine::GameObject*> buttons[] = {
      {"spin", bar.obj_buttonSpin.get()},       {"daily", bar.obj_buttonDaily.get()},
      {"challenge", bar.obj_challenge.get()},   {"pass", bar.obj_buttonMasterPass.get()},
      {"lava", bar.obj_buttonLavaQuest.get()},  {"endless", bar.obj_buttonEndless.get()},
      {"event", bar.obj_buttonValentine.get()},
  };
  std::vector<std::string> shown;
  for (const auto& [name, button] : buttons)
    if (button->activeSelf()) shown.emplace_back(name);
  return shown;
}

TEST_F(HomeScreen, TheFeatureButtonsComeByLevelAndThoseOfTheNetworkGoOffline) {
  LaunchOnHome();
  // Neighbouring rows pin two thresholds exactly: daily appears between levels 2 and 3, and
  // challenge between 8 and 9. The other buttons are shown to be present by the level of their
  // row.
  const FeatureRow rows[] = {
      {2, false, {}},
      {3, false, {"daily"}},
      {8, false, {"spin", "daily", "pass"}},
      {9, false, {"spin", "daily", "challenge", "pass"}},
      {30, false, {"spin", "daily", "challenge", "pass", "endless"}},
      {50, true, {"spin", "daily", "challenge", "pass", "lava", "endless", "event"}},
  };
  for (const FeatureRow& row : rows) {
    SCOPED_TRACE(row.level);
    // This cycle's pack was shown; its button stays while packs are left.
    data().showEvent_crazysummer2024 = true;
    // An index of 0 leaves packs to show, while 3 stands for none left and takes the event button
    // away.
    data().index_crazysummer2024 = row.eventPacksLeft ? 0 : 3;
    FormHome_2& bar = Arrive(row.level, row.level);
    ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    EXPECT_EQ(FeatureButtonsShown(bar), row.shown);
  }
  FormHome_2& bar = *game::HomeMenuBar();
  game::GameManager& central = *game::GameManager::instance;
  // Kept so the same known time can be put back. Both changes are followed by a single step and no
  // arrival, so the buttons must react on the screen that is already open.
  const double known = central.realtimeGetInternet;
  central.realtimeGetInternet = -1;
  app->step();
  EXPECT_EQ(FeatureButtonsShown(bar), std::vector<std::string>{"spin"}) << "offline only the spin stays";
  central.realtimeGetInternet = known;
  app->step();
  EXPECT_EQ(FeatureButtonsShown(bar), rows[5].shown) << "back online";
}

TEST_F(HomeScreen, AFeatureButtonNeedingInternetTimeOpensTheNoInternetPopupWithoutIt) {
  LaunchOnHome();
  FormHome_2& bar = *game::HomeMenuBar();
  game::GameManager& central = *game::GameManager::instance;
  central.realtimeGetInternet = -1;
  // The argument says whether the feature needs internet time, and the result whether the press
  // may go on. The case without the need comes first, because the popup opened by the other would
  // spoil the check that it is closed.
  EXPECT_TRUE(bar.FeaturePressed(false));
  EXPECT_FALSE(game::UIManager::instance->formHome->popupNoInternet->activeSelf());
  EXPECT_FALSE(bar.FeaturePressed(true));
  EXPECT_TRUE(game::UIManager::instance->formHome->popupNoInternet->activeSelf());
}

TEST_F(HomeScreen, ADueFreeHeartComesBeforeTheRestOfTheArrivalAndIsGrantedOnClose) {
  LaunchOnHome();
  // The gift is put in directly, so the test does not depend on a served one: 1800 seconds, which
  // the popup shows as 30M.
  game::DailyBonusManager::DailyFreeHeartModel gift;
  gift.active = true;
  gift.bonusTime = 1800;
  game::DailyBonusManager::instance->dailyFreeHeartModel = gift;
  data().dailyHeartClaim = false;
  data().totalSession = 0;
  FormHome_2& first = Arrive(3, 3);
  ASSERT_TRUE(StepUntil(*app, [&first] { return first.loadDone; }));
  EXPECT_FALSE(game::UIManager::instance->formHome->popupDailyFreeHeartUI->gameObject().activeSelf())
      << "no gift before a second session";

  data().totalSession = 2;
  // Read before the arrival, as the base for the grant made on closing.
  const std::int32_t lives = data().tl_live;
  FormHome_2& bar = Arrive(3, 3);
  game::FormHome& home = *game::UIManager::instance->formHome;
  game::PopupDailyFreeHeartUI& heart = *home.popupDailyFreeHeartUI;
  ASSERT_TRUE(StepUntil(*app, [&heart] { return heart.gameObject().activeSelf(); }));
  EXPECT_EQ(heart.lblTime->text, "30M");
  // Waiting three seconds shows that the arrival is held by the open popup; the close button is
  // also expected to be there by then.
  app->advance(3);
  EXPECT_FALSE(bar.loadDone) << "the arrival waits for the gift";
  EXPECT_FALSE(home.arrivalChecked);
  ASSERT_TRUE(heart.btnClose->activeSelf());
  heart.CloseAction();
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  EXPECT_TRUE(home.arrivalChecked);
  EXPECT_TRUE(data().dailyHeartClaim);
  // The lives' time runs down in real seconds, so the sum of the old value and 1800 is allowed to
  // be off by 2.
  EXPECT_NEAR(data().tl_live, lives + 1800, 2) << "counting down from the grant";
  EXPECT_TRUE(Stored().dailyHeartClaim) << "saved with the grant";
}

TEST_F(HomeScreen, AStartClearsTheGoldOfAnEarlierWinSoItIsNotCountedUpAgain) {
  LaunchOnHome();
  // Stands for gold left from a win. If it were kept, the next arrival would start its counter 75
  // too low and count up gold that had already been shown.
  game::GameManager::instance->winReward = 75;
  ASSERT_TRUE(game::UIManager::instance->formHome->StartGame());
  EXPECT_EQ(game::GameManager::instance->winReward, 0);
}

}  // namespace
}  // namespace nembrix::testing
