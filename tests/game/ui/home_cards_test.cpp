// The card collection played on the real Home scene: packs won by a claim open
// one at a time, a pack's cards survive a kill during its opening, the Cards
// tab opens the album and a category, the first visit gives its pack once,
// and a scripted season runs through a completion, a star chest, the grand
// prize and the season's end.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/popup_card_collecton.h"
#include "game/ui/cards/popup_card_star.h"
#include "game/ui/cards/popup_category_card.h"
#include "game/ui/cards/popup_category_complete.h"
#include "game/ui/cards/popup_grand_prize.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::CollectionManager;
using game::PopupOpenCard;
using game::RewardChestType;
using game::RewardType;

// The helpers look up managers and popups on each call instead of keeping pointers, so none of
// them holds an object from before a relaunch.
class HomeCards : public HomeLaunch {
 protected:
  template <class T>
  T& Registered() {
    T* popup = game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  CollectionManager& cards() { return *CollectionManager::ins; }
  PopupOpenCard& pack() { return Registered<PopupOpenCard>(); }
  // Parses the save text in the preference store, while data() is the copy in memory. Comparing
  // against this one shows what a kill at that moment would leave.
  game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  /// Claims `rewards` through the claim popup and closes it, as the inbox does.
  void ClaimAndClose(const std::vector<game::BonusItems>& rewards) {
    // The shell carries both the popup controller and the claim control; it is shown first and
    // then handed the items.
    auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::PopupSystemClaimBonusItem>(app->ctx());
    ASSERT_NE(shell, nullptr);
    shell->GetComponent<game::BaseGame::PopupController>()->ShowPopup();
    game::PopupClaimItemControl& claim = *shell->GetComponent<game::PopupClaimItemControl>();
    // The place name passed here is the one the first pack opened by the claim reports as its
    // placeOpen.
    ASSERT_TRUE(claim.ClaimListItem(rewards, 1, "inbox_message", false));
    // The close button is waited for because it is not there, or not active, from the start.
    ASSERT_TRUE(StepUntil(*app, [&claim] { return claim.btnClose && claim.btnClose->gameObject().activeSelf(); }));
    claim.CloseAction();
  }
  /// Opens the pack on screen, lets its cards turn, and closes it.
  void OpenAndClose() {
    // A failed ASSERT returns from this helper alone; the calling test goes on and reports its own
    // failures after it.
    ASSERT_TRUE(StepUntil(*app, [this] { return pack().obj_buttonOpen->activeSelf(); }));
    pack().Btn_OpenPack();
    ASSERT_TRUE(StepUntil(*app, [this] { return pack().obj_buttonClose->activeSelf(); }));
    pack().Btn_close();
    pack().Btn_close();  // a second tap while closing does nothing
    // Gives the closing time to finish. What follows a pack, such as the next one in the queue or
    // a category's completion, is on screen by the end of this wait, and the tests look for it
    // right after the helper returns.
    app->advance(3.1);
  }
  std::int32_t Owned() const { return CollectionManager::ins->OwnedCards(); }
};

TEST_F(HomeCards, PacksFromAClaimOpenOneAtATimeInTheirOrder) {
  // The lambda edits the save the game starts with. The first-visit flag is set so that the
  // welcome pack cannot add cards to the counts below.
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 20;
    d.doneFisrtOpenCollection = true;
  });
  ClaimAndClose({{RewardType::CardCollection, 3}, {RewardType::CardCollection, 4}});
  EXPECT_TRUE(pack().gameObject().activeSelf());
  EXPECT_EQ(pack().soThe, 3) << "the older pack first";
  EXPECT_EQ(pack().placeOpen, "inbox_message");
  EXPECT_EQ(Owned(), 3) << "a fresh album: every card is new";
  OpenAndClose();
  ASSERT_TRUE(pack().gameObject().activeSelf()) << "closing one opens the next";
  EXPECT_EQ(pack().soThe, 4);
  EXPECT_EQ(pack().placeOpen, "");
  // Both packs count as soon as they are on screen, before their cards are turned: 3 from the
  // first, then 3 + 4 = 7.
  EXPECT_EQ(Owned(), 7);
  // Skip shows every card at once, face up.
  ASSERT_TRUE(StepUntil(*app, [this] { return pack().obj_buttonOpen->activeSelf(); }));
  pack().Btn_skip();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(pack().animCardOpens[i]->hasBack);
  pack().Btn_close();
  app->advance(3.1);
  EXPECT_FALSE(pack().gameObject().activeSelf());
  // The queue is empty once its last pack has been shown, so no pack is left to open again on a
  // later visit.
  EXPECT_TRUE(cards().listPackNeedOpen.empty());
}

TEST_F(HomeCards, AKillDuringTheOpeningNeitherLosesNorRedrawsThePack) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 20;
    d.doneFisrtOpenCollection = true;
  });
  cards().QueuePack(RewardChestType::packCard_6);
  // The cards are drawn inside this call: idChoose is read next without a step, and so is the
  // store, which must already hold the draw. Saving later, for instance when the pack closes,
  // would leave a gap in which a kill loses the cards.
  game::UIManager::instance->formHome->OpenNextCardPack("test");
  const std::vector<std::int32_t> drawn = pack().idChoose;
  ASSERT_EQ(drawn.size(), 6u);
  const game::SaveData stored = Stored();
  // At least 1 rather than exactly 1, which leaves room for a card drawn twice in the same pack.
  for (const std::int32_t card : drawn) EXPECT_GE(stored.status_cardCollection[card], 1) << "on disk before it shows";
  // Killed here: the next launch reads the same cards and has no pack left to draw again.
  const std::vector<std::int32_t> counts = stored.status_cardCollection;
  RelaunchOnHome();
  // The whole table is compared, so a lost card and a card granted a second time would both show.
  EXPECT_EQ(data().status_cardCollection, counts);
  EXPECT_TRUE(cards().listPackNeedOpen.empty());
}

TEST_F(HomeCards, TheCardsTabOpensTheAlbumAndACategoryMarksItsNewCardsSeen) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 20;
    d.doneFisrtOpenCollection = true;
    // A category has 9 cards, so category 2 starts at card 2 * 9 = 18 and these are its first
    // five, 18 to 22.
    for (int i = 0; i < 5; ++i) d.status_cardCollection[18 + i] = 1;  // five cards of category 2, unseen
  });
  game::FormHome_2& bar = *game::UIManager::instance->formHome->formHome_2;
  bar.Btn_cardCollection();
  app->advance(1);
  game::PopupCardCollecton& album = *bar.popupCardCollecton;
  EXPECT_TRUE(album.gameObject().activeInHierarchy());
  EXPECT_EQ(bar.currentTab, 2);
  // The panels move as one strip: going to the collection shifts it left by one panel width. The
  // tolerance of 1 allows for the end of the slide.
  EXPECT_NEAR(bar.rect_all->anchoredPosition().x, -bar.panelWidth, 1) << "the collection panel slid in";
  // 15 categories of 9 cards make the 135.
  EXPECT_EQ(album.txt_progressAll->text, "5/135");
  game::UI_Card_Category& row = *album.uI_Card_Categories[2];
  EXPECT_EQ(row.txt_progress->text, "5/9");
  EXPECT_TRUE(row.obj_notiNewCard->activeSelf());
  EXPECT_EQ(row.txt_numNewCard->text, "5");
  row.Btn_ShowDetailCategory();
  game::PopupCategoryCard& detail = Registered<game::PopupCategoryCard>();
  ASSERT_TRUE(detail.gameObject().activeSelf());
  // The page number counts from 1, so category 2 is page 3.
  EXPECT_EQ(detail.txt_index->text, "3/15");
  EXPECT_TRUE(detail.frameDetailCollection->uI_Cards[0]->view.newTag->activeSelf());
  // Cell 6 is card 18 + 6 = 24, past the five that were given.
  EXPECT_FALSE(detail.frameDetailCollection->uI_Cards[6]->obj_unlock->activeSelf()) << "a missing card is locked";
  // Three steps back from page 3 go to 2, to 1 and round to 15.
  detail.PrevAction();
  detail.PrevAction();
  detail.PrevAction();
  EXPECT_EQ(detail.txt_index->text, "15/15") << "paging round from the first to the last";
  detail.Btn_close();
  EXPECT_FALSE(row.obj_notiNewCard->activeSelf()) << "the cards just seen leave the badge";
  // Seen cards are kept per card beside the owned counts; card 18 now has 1 in both tables, which
  // is what takes it off the badge.
  EXPECT_EQ(data().status_cardCollection_watched[18], 1);
}

TEST_F(HomeCards, TheFirstVisitGivesOneFourCardPackWithItsTitle) {
  // The first-visit flag is left unset here, unlike in the other tests; it is what lets the
  // tutorial and its pack appear.
  LaunchOnHome(true, [](game::SaveData& d) { d.level = 8; });
  game::FormHome_2& bar = *game::UIManager::instance->formHome->formHome_2;
  bar.Btn_cardCollection();
  game::PopupCardCollecton& album = *bar.popupCardCollecton;
  // Checked at 0.3 s and at 0.8 s, on either side of the 0.6 s delay.
  app->advance(0.3);
  EXPECT_FALSE(album.popupTutorial->gameObject().activeSelf());
  app->advance(0.5);
  ASSERT_TRUE(album.popupTutorial->gameObject().activeSelf()) << "the tutorial after 0.6 s";
  EXPECT_EQ(&Registered<game::PopupTutorialPass>(), album.popupTutorial.get()) << "the registry's information popup";
  engine::GameObject& bigClose = *album.popupTutorial->obj_butonBigClose;
  EXPECT_FALSE(bigClose.activeSelf());
  // The tutorial has been up for about 0.2 s by now, so 4.6 s more takes it past the 4.5 s.
  app->advance(4.6);
  ASSERT_TRUE(bigClose.activeSelf()) << "its big close after 4.5 s";
  // Pressed through the button's own event, so the test also covers the listener that closes the
  // tutorial and gives the pack.
  bigClose.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(album.popupTutorial->gameObject().activeSelf());
  EXPECT_TRUE(data().doneFisrtOpenCollection);
  EXPECT_TRUE(pack().gameObject().activeSelf());
  EXPECT_EQ(pack().soThe, 4);
  EXPECT_TRUE(pack().obj_title[1]->activeSelf());
  EXPECT_FALSE(pack().obj_title[0]->activeSelf());
  // The handler is called directly because its button is hidden by now. A repeated call must find
  // the gift already given, or a second pack would raise the count above 4.
  album.Btn_closeCollectionTutorial();
  EXPECT_EQ(Owned(), 4) << "a second close gives nothing";
}

TEST_F(HomeCards, AScriptedSeasonCompletesPaysOnceOpensAChestAndEnds) {
  // Everything but the last card of category 14; category 0 already paid; 100 stars banked.
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 40;
    d.doneFisrtOpenCollection = true;
    std::fill(d.status_cardCollection.begin(), d.status_cardCollection.end(), 1);
    // Card 134 is 14 * 9 + 8, the last of category 14. Every other category is marked paid, so the
    // gold added below can come from this one category and the grand prize and nothing else.
    d.status_cardCollection[134] = 0;
    std::fill(d.categoryStatus.begin(), d.categoryStatus.end(), true);
    d.categoryStatus[14] = false;
    d.duplicateCardStar = 100;
  });
  // Taken after the launch, so the sums below measure what the test itself earns.
  const std::int32_t gold = data().gold;
  const std::int32_t lightning = data().tl_lightning;

  // The star chest opens at its threshold in the chest popup; its pack waits behind the chest.
  game::PopupCardStar& chests = Registered<game::PopupCardStar>();
  chests.Open();
  // 100 stars reach the first chest's price but not the second's, and opening it takes the bank to
  // exactly 0.
  ASSERT_TRUE(chests.obj_buttonActive[0]->activeSelf());
  EXPECT_FALSE(chests.obj_buttonActive[1]->activeSelf());
  chests.Btn_openChest(0);
  EXPECT_EQ(data().duplicateCardStar, 0);
  EXPECT_FALSE(chests.obj_buttonActive[0]->activeSelf()) << "the bank spent: all three grey";
  EXPECT_EQ(Stored().duplicateCardStar, 0) << "spent and granted in one save";
  // The booster is granted when the chest opens, while the pack waits for the claim.
  EXPECT_EQ(data().tl_lightning, lightning + 1);
  game::PopupPassChest& chest = *chests.popupCardStarChest;
  ASSERT_TRUE(chest.gameObject().activeSelf());
  EXPECT_EQ(chest.soLuongQua, 3);
  EXPECT_FALSE(pack().gameObject().activeSelf());
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  ASSERT_TRUE(pack().gameObject().activeSelf()) << "the claim opens the chest's pack";
  EXPECT_EQ(pack().soThe, 3);
  EXPECT_EQ(pack().placeOpen, game::CollectionManager::kStarChestPlace);
  OpenAndClose();
  // Guards the rest of the test: the star chest's pack is random, and had it drawn card 134 the
  // category would have completed too early. A change of seed or of draw order shows up here
  // first.
  ASSERT_EQ(data().status_cardCollection[134], 0) << "the seeded draw left the last card missing";
  chests.Btn_close();

  // The red pack's first card is the one missing.
  cards().QueuePack(RewardChestType::packCard_6new);
  game::UIManager::instance->formHome->OpenNextCardPack("test");
  // With one card missing from the whole album, the guaranteed new card can be no other than 134.
  ASSERT_EQ(pack().idChoose.front(), 134);
  OpenAndClose();
  game::PopupCategoryComplete& complete = Registered<game::PopupCategoryComplete>();
  ASSERT_TRUE(complete.gameObject().activeSelf());
  EXPECT_EQ(complete._index, 14);
  // Sent right after the popup appears, to show that an early tap neither pays nor closes it.
  complete.Btn_close();
  EXPECT_TRUE(complete.gameObject().activeSelf()) << "no claim within 0.9 s";
  app->advance(1);
  // Two presses in a row after the wait; the gold below holds a single category prize, so the
  // second one pays nothing.
  complete.Btn_close();
  complete.Btn_close();
  EXPECT_EQ(data().gold, gold + 1000 + 3000) << "category 14 once, then the grand prize";
  game::PopupGrandPrize& grand = Registered<game::PopupGrandPrize>();
  EXPECT_TRUE(grand.gameObject().activeSelf());
  EXPECT_EQ(data().collectionPhase, 1);
  // One from the star chest, five from the prizes just won.
  EXPECT_EQ(data().tl_lightning, lightning + 1 + 5);
  grand.Btn_claim();
  EXPECT_FALSE(cards().runningAnimCard);
  EXPECT_EQ(data().gold, gold + 4000) << "collecting only counts the paid gold up";

  // The season's end clears the album, even of the second phase.
  data().duplicateCardStar = 30;
  // Sets the season's clock 2 s from its end, and the 2.5 s step then crosses it. The stars set
  // before give the reset something to clear, as the bank was already 0.
  cards().secondsUntilTarget = 2;
  app->advance(2.5);
  EXPECT_EQ(data().collectionPhase, 0);
  EXPECT_EQ(data().duplicateCardStar, 0);
  EXPECT_EQ(Owned(), 0);
  EXPECT_GT(cards().secondsUntilTarget, 86400) << "a new season's clock";
}

TEST_F(HomeCards, TheBiggestStarChestShowsSevenTilesAndItsClaimOpensItsThreePacksInTurn) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 20;
    d.doneFisrtOpenCollection = true;
    d.duplicateCardStar = 500;
  });
  // A copy, since data() changes as the chest pays.
  const game::SaveData before = data();
  game::PopupCardStar& chests = Registered<game::PopupCardStar>();
  chests.Open();
  chests.Btn_openChest(2);
  // Pressed again at once with no step between, so the first press must have spent the stars
  // before it returned; otherwise the boosts would be paid twice.
  chests.Btn_openChest(2);
  EXPECT_EQ(data().duplicateCardStar, 0) << "a second press finds the bank empty";
  // The first element is spelled as std::pair to give the list its type; the braced ones after it
  // convert to that.
  for (const auto& [stock, was] : {std::pair{data().tl_hammer, before.tl_hammer}, {data().tl_punching, before.tl_punching},
                                   {data().tl_unscrew, before.tl_unscrew}, {data().tl_undo, before.tl_undo}})
    EXPECT_EQ(stock, was + 1);
  EXPECT_EQ(Stored().tl_hammer, before.tl_hammer + 1) << "the boosts are saved with the spending";
  game::PopupPassChest& chest = *chests.popupCardStarChest;
  // Four boosts and three packs make the seven tiles.
  EXPECT_EQ(chest.soLuongQua, 7);
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  // OpenAndClose ends with the next pack already up, so each round starts by checking it. The
  // order is the one they were queued in, and 3 + 4 + 6 gives the 13 cards at the end.
  for (const std::int32_t cardsInPack : {3, 4, 6}) {
    ASSERT_TRUE(pack().gameObject().activeSelf()) << cardsInPack;
    EXPECT_EQ(pack().soThe, cardsInPack);
    OpenAndClose();
  }
  EXPECT_FALSE(pack().gameObject().activeSelf());
  EXPECT_TRUE(cards().listPackNeedOpen.empty());
  EXPECT_EQ(Owned(), 13);
}

}  // namespace
}  // namespace nembrix::testing
