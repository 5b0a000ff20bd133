// The card collection's pictures: the album (open and locked), its tutorial,
// a category's detail and a zoomed card, a pack flying in and opened, and the
// category, star-chest and grand-prize popups.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/popup_card_collecton.h"
#include "game/ui/cards/popup_card_star.h"
#include "game/ui/cards/popup_category_card.h"
#include "game/ui/cards/popup_category_complete.h"
#include "game/ui/cards/popup_grand_prize.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Home on `level` with a collection partly gathered: categories 0 and 3 whole (0 paid), a few cards of the others,
// the newest not seen yet, and 130 stars banked.
void CardsOnHome(GalleryRun& run, std::int32_t level = 30) {
  // The first launch exists to provide live data to edit. The pictures are taken from the second,
  // which starts with the prepared collection.
  TestApp& first = Open(run, true);
  ASSERT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  SaveData& saved = *DataManager::LiveData();
  saved.level = level;
  saved.doneFisrtOpenCollection = true;
  for (std::int32_t card = 0; card < kCollectionCardCount; ++card) {
    const std::int32_t place = card % kCardsPerCategory;
    const std::int32_t category = card / kCardsPerCategory;
    const bool whole = category == 0 || category == 3;
    // The test before the question mark is "whole, or place below the limit". Category 4 has a
    // limit of 4 + 2 = 6 and owns places 0 to 5; category 5 wraps to 0 + 2 and owns places 0 and
    // 1. An owned card at place 2 is held twice, so duplicates appear as well.
    saved.status_cardCollection[card] = whole || place < (category % 5) + 2 ? 1 + (place == 2) : 0;
    // Place 1 is below the limit in every category, as the limit is at least 2, so the card marked
    // unseen is one that is owned.
    saved.status_cardCollection_watched[card] = place == 1 ? 0 : 1;
  }
  // Category 3 is whole too but stays unpaid, which is the state the category-complete picture
  // opens it in.
  saved.categoryStatus[0] = true;
  saved.duplicateCardStar = 130;
  // Saved before the second launch, which reads the collection back.
  DataManager::instance->SaveData();
  TestApp& app = Open(run, true);
  ASSERT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  // An ad shown at launch would cover Home in the picture.
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);
}

// Dereferences the loader's answer at once, so T must be a popup that the home loader can supply.
// The callers run CardsOnHome first, so that Home is up by then.
template <class T>
T& Registered() {
  return *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
}

FormHome_2& Bar() { return *UIManager::instance->formHome->formHome_2; }

// The level decides which album is seen: the table passes 30 for the open one and 5 for the locked
// one.
void Album(GalleryRun& run, std::int32_t level) {
  CardsOnHome(run, level);
  Bar().Btn_cardCollection();
  run.app->advance(1);
}

void PackOpening(GalleryRun& run, bool opened) {
  CardsOnHome(run);
  PopupOpenCard& pack = Registered<PopupOpenCard>();
  CollectionManager::ins->QueuePack(RewardChestType::packCard_6);
  UIManager::instance->formHome->OpenNextCardPack("gallery");
  // Stops while the pack has just arrived and is still closed. The opened picture continues from
  // this same moment, pressing the pack and waiting for its cards.
  run.app->advance(1.2);
  if (!opened) return;
  pack.Btn_OpenPack();
  run.app->advance(6);
}

const GalleryEntry kCards[] = {
    {"CardAlbum", [](GalleryRun& run) { Album(run, 30); }},
    {"CardAlbumLocked", [](GalleryRun& run) { Album(run, 5); }},
    {"CardAlbumTutorial",
     [](GalleryRun& run) {
       Album(run, 30);
       Bar().popupCardCollecton->Btn_openCollectionTutorial();
       run.app->advance(1);
     }},
    {"CardCategory",
     [](GalleryRun& run) {
       CardsOnHome(run);
       // Category 4 is partly gathered, so the detail shows owned and missing cards side by side.
       Registered<PopupCategoryCard>().Open(4);
       run.app->advance(1);
     }},
    {"CardCategoryZoom",
     [](GalleryRun& run) {
       CardsOnHome(run);
       PopupCategoryCard& detail = Registered<PopupCategoryCard>();
       // Category 3 is whole, so the ninth card, index 8, is certain to be an owned one when it is
       // zoomed.
       detail.Open(3);
       detail.ZoomCard(*detail.frameDetailCollection->uI_Cards[8]);
       run.app->advance(1);
     }},
    {"CardPackFlyIn", [](GalleryRun& run) { PackOpening(run, false); }},
    {"CardPackOpened", [](GalleryRun& run) { PackOpening(run, true); }},
    {"CardCategoryComplete",
     [](GalleryRun& run) {
       CardsOnHome(run);
       Registered<PopupCategoryComplete>().Open(3);
       run.app->advance(1.5);
     }},
    {"CardStarChests",
     [](GalleryRun& run) {
       CardsOnHome(run);
       Registered<PopupCardStar>().Open();
       run.app->advance(1);
     }},
    {"CardGrandPrize",
     [](GalleryRun& run) {
       CardsOnHome(run);
       Registered<PopupGrandPrize>().Open(CollectionManager::GrandPrizeOf(1));
       run.app->advance(1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cards, Gallery, ::testing::ValuesIn(kCards), GalleryName);

}  // namespace
}  // namespace game
