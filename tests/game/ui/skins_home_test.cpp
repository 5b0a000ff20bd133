// Skins and badges played from Home: a skin unlocked by its rule and equipped
// from the collection dresses the next board's screws, the profile's count and
// dot follow; a badge won is worn from its detail and shown on the profile
// views, its new mark gone after a restart; the element list opens from the
// profile.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/context.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/zidud.h"
#include "game/progression/badge_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_popups.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_system_game_items.h"
#include "game/ui/skins/list_badge_ui.h"
#include "game/ui/skins/popup_badge_detail_ui.h"
#include "game/ui/skins/popup_zidud_skin_ui.h"
#include "game/ui/skins/profile_skin_views.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::PopupProfile;
using game::PopupZidudSkinUI;
using game::ZidudSkinManager;

// Each test first launches onto Home with a LaunchOnHome call, then reaches the profile through
// OpenProfile and the collection through OpenCollection. The helpers return references to the live
// popups, so a test can keep checking the profile's labels while it acts in the collection above
// it.
class SkinsFromHome : public HomeLaunch {
 protected:
  // The ordinary ad front: a marketing purse would make every gold skin unlockable.
  SkinsFromHome() { adFrontMarketing = false; }
  // Home must already be loaded, since the press goes through its form. The visibility check is
  // non-fatal, so the reference is returned even when it fails.
  PopupProfile& OpenProfile() {
    PopupProfile& profile = *game::RegisteredProfilePopup();
    game::UIManager::instance->formHome->Btn_openProfile();
    app->step(3);
    EXPECT_TRUE(profile.gameObject().activeSelf());
    return profile;
  }
  // A profile line's press.
  static void PressLine(engine::UiText& value) {
    // The button sits on the parent of the value text, so the press climbs one level before
    // invoking the click.
    value.transform().parent()->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  }
  static void Press(engine::GameObject& button) {
    // A hidden button is never clicked. The fatal assertion leaves only this helper, so the
    // calling test still runs its next lines.
    ASSERT_TRUE(button.activeInHierarchy()) << button.name();
    button.GetComponent<engine::Button>()->onClick.Invoke();
  }
  PopupZidudSkinUI& OpenCollection(PopupProfile& profile) {
    PressLine(*profile.txtSkinCollection);
    PopupZidudSkinUI& screen = *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<PopupZidudSkinUI>();
    app->step(3);
    EXPECT_TRUE(screen.gameObject().activeInHierarchy());
    return screen;
  }
  // Cells are matched by skin id, not by position in the list. An id without a cell records a
  // failure and selects nothing.
  void Select(PopupZidudSkinUI& screen, std::int32_t id) {
    for (auto& cell : screen.listZidudCell)
      if (cell->zidudSkinId == id) return cell->SelectZidudSkin();
    ADD_FAILURE() << "no cell of skin " << id;
  }
  ZidudSkinManager& skins() { return *ZidudSkinManager::instance; }
};

TEST_F(SkinsFromHome, ALevelSkinUnlockedAndEquippedFromTheCollectionDressesTheNextBoard) {
  // The saved level counts from zero: 19 here is level 20 to the player, which is why the unlock
  // button below reads 20/20.
  LaunchOnHome(true, [](game::SaveData& data) { data.level = 19; });
  PopupProfile& profile = OpenProfile();
  EXPECT_EQ(profile.txtSkinCollection->text, "1/7");
  EXPECT_TRUE(profile.notifiSkinUnlock->activeSelf()) << "the level skin's rule is met on level 20";
  EXPECT_TRUE(game::HomeProfileSkinUI::instance->notifiZidudUnlock->activeSelf());

  PopupZidudSkinUI& screen = OpenCollection(profile);
  EXPECT_EQ(screen.lblNumbSkin->text, "1/7");
  Select(screen, 2);
  EXPECT_EQ(screen.lblUnlockRequestNumb->text, "Unlock\n<color=green>20/20</color>");
  EXPECT_FALSE(screen.btnUnlockAds->activeSelf());
  // One press does two things: it unlocks the skin and wears it, with no press on the equip
  // button. The count goes from 1 of 7 to 2 of 7 on both the collection and the profile behind it.
  Press(*screen.btnUnlockRequestNumb);
  EXPECT_TRUE(skins().CheckZidudUnLock(2));
  EXPECT_EQ(skins().zidudSkinSaveData.curSkin, 2) << "a granted skin is worn";
  EXPECT_EQ(screen.lblNumbSkin->text, "2/7");
  EXPECT_EQ(profile.txtSkinCollection->text, "2/7") << "the profile's count follows";
  EXPECT_FALSE(profile.notifiSkinUnlock->activeSelf()) << "nothing else can be unlocked";
  EXPECT_FALSE(game::HomeProfileSkinUI::instance->notifiZidudUnlock->activeSelf());

  // Back to the first skin, then the new one again, from the equip button.
  Select(screen, 0);
  // The unlock has already put skin 2 on, so skin 0 is worn first; otherwise equipping skin 2
  // again would change nothing and prove nothing.
  Press(*screen.btnEquip);
  EXPECT_EQ(skins().zidudSkinSaveData.curSkin, 0);
  Select(screen, 2);
  Press(*screen.btnEquip);
  EXPECT_EQ(skins().zidudSkinSaveData.curSkin, 2);
  EXPECT_FALSE(screen.btnEquip->activeSelf());

  game::UIManager::instance->formHome->StartGame();
  // Fatal, because the screws searched for below belong to the Game scene's board.
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Game"; }));
  app->advance(2);
  const auto screws = app->ctx().FindObjectsOfType<game::Zidud>();
  // Without any screw the loop below would pass without checking anything.
  ASSERT_FALSE(screws.empty());
  for (game::Zidud* screw : screws)
    if (screw->gameObject().activeInHierarchy()) {
      // The sprite name ends in the worn skin's id, 2 here. Inactive screws are skipped, so only
      // those in play have to wear it.
      EXPECT_EQ(screw->spriteZidud->sprite, "zidud_skin_2");
    }
}

// Which buttons a locked skin shows, by its rule's kind, its ads flag and whether the rule is met.
struct ButtonsCase {
  const char* name;
  game::ZidudSkinUnlockType kind;
  bool ads;
  bool met;
  // Compared as an ordered list, so the names must follow the order of the table in ButtonsShown:
  // gold, other, progress, ads, equip. Gold with ads is therefore written {"gold", "ads"}.
  std::vector<std::string> shown;
};

std::vector<std::string> ButtonsShown(const PopupZidudSkinUI& screen) {
  // This order fixes the order of the result. The check reads each button's own active flag, not
  // whether its parents are shown.
  const std::pair<const char*, engine::GameObject*> buttons[] = {
      {"gold", screen.btnUnlockGold.get()},    {"other", screen.btnUnlockOther.get()},
      {"progress", screen.btnUnlockRequestNumb.get()}, {"ads", screen.btnUnlockAds.get()},
      {"equip", screen.btnEquip.get()}};
  std::vector<std::string> shown;
  for (const auto& [name, button] : buttons)
    if (button->activeSelf()) shown.emplace_back(name);
  return shown;
}

TEST_F(SkinsFromHome, ALockedSkinShowsTheButtonsOfItsRule) {
  using Kind = game::ZidudSkinUnlockType;
  // The ads flag acts differently by kind: it replaces the button of a free skin, but joins that
  // of a gold one. Once the rule is met, a win streak skin drops the ads button while a daily
  // challenger skin keeps it.
  const ButtonsCase cases[] = {
      {"free", Kind::Free, false, true, {"other"}},
      {"free_with_ads_only_ads", Kind::Free, true, true, {"ads"}},
      {"gold_with_ads", Kind::Gold, true, false, {"gold", "ads"}},
      {"event_pack", Kind::EventPack, false, false, {"other"}},
      {"level_not_met_with_ads", Kind::Level, true, false, {"progress", "ads"}},
      {"winstreak_met_hides_ads", Kind::WinStreak, true, true, {"progress"}},
      {"daily_challenger_met_keeps_ads", Kind::DailyChallenger, true, true, {"progress", "ads"}},
  };
  LaunchOnHome();
  PopupZidudSkinUI& screen = OpenCollection(OpenProfile());
  // A reference into the manager's live rules, so every edit below is what the screen reads at the
  // next selection.
  game::ZidudSkinUnlockData& rule = skins().zidudSkinUnlockAssetAble[3];
  // The rule is taken by index but the cell is selected by id; they must be the same skin or the
  // edits would not reach the tested one.
  ASSERT_EQ(rule.id, 3);
  for (const ButtonsCase& c : cases) {
    rule.t = c.kind;
    rule.ads = c.ads;
    rule.v3 = 3;
    // A threshold of 0 is met by any progress, while 1000000 is far beyond a fresh record's.
    rule.v1 = c.met ? 0 : 1000000;
    // The same skin is selected again in each case, which makes the screen choose its buttons anew
    // from the edited rule.
    Select(screen, 3);
    EXPECT_EQ(ButtonsShown(screen), c.shown) << c.name;
  }
  rule.t = Kind::Gold;
  rule.ads = true;
  Select(screen, 3);
  // The 3 is the v3 set in the loop, still in place after the last case. No ad has been watched,
  // so the count is 0 and shown in red.
  EXPECT_EQ(screen.lblUnlockAdsNumb->text, "Unlock\n<color=red>0/3</color>");
  EXPECT_EQ(skins().zidudSkinSaveData.GetZidudSkinItemSave(3)->numbAds, 0) << "selecting it writes its ads row";
}

TEST_F(SkinsFromHome, ABadgeWonIsWornFromItsDetailAndShownOnTheProfileViews) {
  // A named player: the editor is on the profile's panel, which a player without a name does not see.
  LaunchOnHome(true, [](game::SaveData& d) {
    d.userName = "Nemo7";
    d.isRegisted = true;
  });
  game::BadgeManager& badges = *game::BadgeManager::instance;
  // The order matters: the first badge won is put on at once, and the later one stays marked as
  // new.
  badges.UnlockBadge(1);
  badges.UnlockBadge(3);
  app->step();
  game::HomeProfileSkinUI& home = *game::HomeProfileSkinUI::instance;
  EXPECT_EQ(home.imgBadge->sprite, "badge_1") << "the first badge is worn";
  EXPECT_TRUE(home.notifiZidudUnlock->activeSelf()) << "badge 3 is new";

  PopupProfile& profile = OpenProfile();
  app->step(2);
  EXPECT_EQ(game::ProfileSkinUI::instance->imgBadge->sprite, "badge_1");
  profile.SelectSkinCollection();
  app->step(2);
  profile.editProfile->ClickSkinTab(game::PopupEditProfile::kTabBadge);
  app->step();  // the list fills its cells at the end of the frame
  game::ListBadgeUI& list = *game::ListBadgeUI::instance;
  // Guards the indexing below. Cells start at badge 1, so index 1 is badge 2 and index 2 is badge
  // 3.
  ASSERT_GE(list.listBadgeCells.size(), 4u);
  game::BadgeItemCell& third = *list.listBadgeCells[2];
  EXPECT_TRUE(third.newObj->activeSelf());
  EXPECT_TRUE(list.listBadgeCells[1]->lockObj->activeSelf()) << "badge 2 is not won";
  EXPECT_TRUE(game::EditProfileSkinUI::instance->notifiNewBadge->activeSelf());

  third.SelectBadge();
  game::PopupBadgeDetailUI& detail = *game::UIManager::instance->formHome->popupBadgeDetailUI;
  ASSERT_TRUE(detail.gameObject().activeSelf());
  EXPECT_EQ(detail.lblName->text, badges.GetBadge(3)->badgeName);
  Press(*detail.btnUsed);
  EXPECT_EQ(badges.State().curBadge, 3);
  // -1 means that no badge is marked as new; wearing the new badge clears its mark.
  EXPECT_EQ(badges.State().notiUnlock, -1);
  EXPECT_FALSE(detail.btnUsed->activeSelf());
  EXPECT_TRUE(third.selectObj->activeSelf());
  // No frame is stepped after the press, so the profile, the editor and Home must all be updated
  // within the click itself.
  EXPECT_EQ(game::ProfileSkinUI::instance->imgBadge->sprite, "badge_3");
  EXPECT_EQ(game::EditProfileSkinUI::instance->imgBadge->sprite, "badge_3");
  EXPECT_EQ(home.imgBadge->sprite, "badge_3");

  // A locked badge sends the player to the card collection, closing the profile.
  list.listBadgeCells[1]->SelectBadge();
  EXPECT_EQ(detail.lblDes->text, game::PopupBadgeDetailUI::kLockedText);
  Press(*detail.btnUnlock);
  EXPECT_FALSE(detail.gameObject().activeSelf());
  EXPECT_FALSE(profile.gameObject().activeSelf());
}

TEST_F(SkinsFromHome, ANewBadgesMarkIsGoneAfterARestart) {
  LaunchOnHome();
  game::BadgeManager::instance->UnlockBadge(1);
  game::BadgeManager::instance->UnlockBadge(2);
  // The field holds one badge id: badge 1 was worn on winning, so badge 2 is the one marked.
  ASSERT_EQ(game::BadgeManager::instance->State().notiUnlock, 2);
  // The second launch reads the record the first one left: both badges are still won, but the mark
  // is cleared.
  LaunchOnHome();
  EXPECT_EQ(game::BadgeManager::instance->State().notiUnlock, -1);
  EXPECT_EQ(game::BadgeManager::instance->State().badgeUnlock, (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(game::HomeProfileSkinUI::instance->notifiZidudUnlock->activeSelf());
}

TEST_F(SkinsFromHome, TheProfileOpensTheElementList) {
  LaunchOnHome();
  PopupProfile& profile = OpenProfile();
  PressLine(*profile.txtItemExplore);
  app->advance(0.5);
  const auto lists = app->ctx().FindObjectsOfType<game::XEOPlugins::PopupSystemGameItems>();
  // Fatal, since front() on an empty list is undefined; a second copy of the list would fail here
  // too.
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(lists.front()->IsShowed());
  EXPECT_TRUE(lists.front()->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace nembrix::testing
