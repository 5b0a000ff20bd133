// The skin and badge screens in the gallery: the collection, the skin and
// badge details, the badge list, the profile with its skin count, the home
// profile widget and a board whose screws wear a skin.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/badge_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_popups.h"
#include "game/ui/form_home.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/skins/popup_badge_detail_ui.h"
#include "game/ui/skins/popup_zidud_skin_ui.h"
#include "game/ui/skins/profile_skin_views.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Home with the cover open, after the first launch's level; `before` changes the record and the skins first.
TestApp& HomeWith(GalleryRun& run, const std::function<void(SaveData&)>& before = {}) {
  // Two launches are needed: the first ends in the Game scene and gives `before` a live record and
  // live managers to change, and the second comes up on Home with those changes. Anything set
  // through `before` has therefore been through a restart by the time the picture is taken.
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  // An empty std::function tests false, so callers that pass nothing skip this step.
  if (before) before(*DataManager::LiveData());
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  // An ad that is up when Home appears would cover the picture, so it is closed before the two
  // seconds in which Home settles. The lookup may give null, hence the check before showing() is
  // asked.
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);
  return app;
}

// The result is dereferenced without a check, so T has to be a popup the manager can return.
template <class T>
T& Registered() {
  return *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
}

// The collection with the cell of skin `id` selected.
void Collection(GalleryRun& run, std::int32_t id, const std::function<void(SaveData&)>& before) {
  // The screen is activated and stepped three frames before its cells are read. An id that matches
  // no cell selects nothing and leaves the screen's own selection in the picture.
  TestApp& app = HomeWith(run, before);
  PopupZidudSkinUI& screen = Registered<PopupZidudSkinUI>();
  screen.gameObject().SetActive(true);
  app.step(3);
  for (auto& cell : screen.listZidudCell)
    if (cell->zidudSkinId == id) screen.SelectSkinCell(*cell);
  app.advance(0.6);  // the show clip ends and the character loads
}

// The unused parameter gives this the signature of `before`, so it can be passed to HomeWith
// directly or called from a longer lambda. Badge 2 is left out, which is what the locked detail
// picture relies on.
void Badges(SaveData&) {
  BadgeManager& badges = *BadgeManager::instance;
  badges.UnlockBadge(1);
  badges.UnlockBadge(3);
}

// The badge is looked up after HomeWith returns, so it comes from the manager of the second
// launch, the one whose Home is on screen.
void BadgeDetail(GalleryRun& run, std::int32_t id) {
  TestApp& app = HomeWith(run, Badges);
  UIManager::instance->formHome->popupBadgeDetailUI->ShowBadge(*BadgeManager::instance->GetBadge(id), false);
  app.advance(0.5);
}

const GalleryEntry kSkinsGallery[] = {
    {"skins_level_skin_met",
     [](GalleryRun& run) { Collection(run, 2, [](SaveData& data) { data.level = 19; }); }},
    {"skins_gold_and_ads",
     [](GalleryRun& run) {
       // Skin 1 is the one selected afterwards, so the two ads counted here belong to the skin in
       // the picture.
       Collection(run, 1, [](SaveData&) {
         ZidudSkinManager& skins = *ZidudSkinManager::instance;
         skins.AddAdsWatched(1);
         skins.AddAdsWatched(1);
       });
     }},
    {"skins_owned_to_equip",
     [](GalleryRun& run) {
       // Skin 3 is unlocked but skin 0 is selected: a granted skin is put on, so the first skin is
       // owned without being worn and can be equipped.
       Collection(run, 0, [](SaveData&) { ZidudSkinManager::instance->UnlockSkin(3); });
     }},
    {"skin_detail_claim",
     [](GalleryRun& run) {
       // Skin 6 is unlocked before the restart and shown with true, while the locked picture below
       // shows skin 4, which nothing unlocked, with false.
       TestApp& app = HomeWith(run, [](SaveData&) { ZidudSkinManager::instance->UnlockSkin(6); });
       HomeProfileSkinUI::instance->ShowSkinDetail(6, true);
       app.advance(0.6);
     }},
    {"skin_detail_locked",
     [](GalleryRun& run) {
       TestApp& app = HomeWith(run);
       HomeProfileSkinUI::instance->ShowSkinDetail(4, false);
       app.advance(0.6);
     }},
    {"badge_detail_owned", [](GalleryRun& run) { BadgeDetail(run, 3); }},
    {"badge_detail_locked", [](GalleryRun& run) { BadgeDetail(run, 2); }},
    {"profile_badges",
     [](GalleryRun& run) {
       TestApp& app = HomeWith(run, [](SaveData& data) {
         Badges(data);
         data.isRegisted = true;
         data.userName = "Nemo7";
       });
       PopupProfile& profile = *RegisteredProfilePopup();
       profile.gameObject().SetActive(true);
       app.step(2);
       // This unlock waits until the second launch because a new mark is gone after a restart.
       // Badges 1 and 3, won before it, have lost theirs, and badge 4 is the one that keeps it.
       BadgeManager::instance->UnlockBadge(4);  // marked new
       // The collection panel is opened and stepped first, and the badge tab inside its editor is
       // clicked after that.
       profile.SelectSkinCollection();
       app.step(2);
       profile.editProfile->ClickSkinTab(PopupEditProfile::kTabBadge);
       app.advance(0.5);
     }},
    {"profile_first_edit",
     [](GalleryRun& run) {
       // The player is registered but no name is set here, unlike in the other profile pictures.
       TestApp& app = HomeWith(run, [](SaveData& data) { data.isRegisted = true; });
       PopupProfile& profile = *RegisteredProfilePopup();
       profile.gameObject().SetActive(true);
       app.step(2);
       profile.SelectSkinCollection();
       app.step(2);
       profile.editProfile->ShowPopup1stEdit();
       app.advance(0.5);
     }},
    {"profile_skins",
     [](GalleryRun& run) {
       TestApp& app = HomeWith(run, [](SaveData& data) {
         Badges(data);
         ZidudSkinManager::instance->UnlockSkin(5);
         data.isRegisted = true;
         data.userName = "Nemo7";
         data.level = 25;
       });
       RegisteredProfilePopup()->gameObject().SetActive(true);
       app.advance(0.6);
     }},
    {"home_profile_skin",
     [](GalleryRun& run) {
       // No popup is opened: the two seconds at the end of HomeWith already leave the profile
       // widget on Home ready for the picture.
       HomeWith(run, [](SaveData& data) {
         Badges(data);
         ZidudSkinManager::instance->UnlockSkin(4);
         data.level = 19;
       });
     }},
    {"level_skin_worn",
     [](GalleryRun& run) {
       // There is no separate equip call, because the unlock itself puts the skin on.
       TestApp& app = HomeWith(run, [](SaveData&) { ZidudSkinManager::instance->UnlockSkin(3); });
       UIManager::instance->formHome->StartGame();
       EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
       app.advance(2);  // the board is built and uncovered
     }},
};

INSTANTIATE_TEST_SUITE_P(Skins, Gallery, ::testing::ValuesIn(kSkinsGallery), GalleryName);

}  // namespace
}  // namespace game
