/*
 * Joins the card collection's state to its screens on Home. PlaceCardCollection builds the album
 * panel and the popups, links them to each other and subscribes them to the CollectionManager's
 * events; the other functions open queued packs, switch to the album and report whether a card
 * sequence is on screen. The manager and the popup registry are looked up at each use and may be
 * absent.
 */
#include "game/ui/home_cards.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/popup_card_collecton.h"
#include "game/ui/cards/popup_card_star.h"
#include "game/ui/cards/popup_category_card.h"
#include "game/ui/cards/popup_category_complete.h"
#include "game/ui/cards/popup_grand_prize.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"

namespace game {

PopupOpenCard* FormHome::popupOpenCard() const {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry ? registry->CheckInstancePopupPrebab<PopupOpenCard>() : nullptr;
}

// Shows the pack at the front of the queue. The entry is read but not removed here, and `place` is
// passed on to FlyPack.
void FormHome::OpenNextCardPack(const std::string& place) {
  CollectionManager* cards = CollectionManager::ins.get();
  PopupOpenCard* popup = popupOpenCard();
  // A pack on screen opens the others, one after the other, when it closes.
  if (!cards || !popup || cards->listPackNeedOpen.empty() || popup->gameObject().activeSelf()) return;
  popup->Show();
  popup->FlyPack(cards->listPackNeedOpen.front(), nullptr, place);
}

void FormHome::OpenKeptCardPacks() {
  CollectionManager* cards = CollectionManager::ins.get();
  if (!cards || !cards->RestoreKeptPacks()) return;
  // Set before the first pack opens, so CardSequenceShowing already reports the sequence and
  // Home's greeting waits.
  cards->runningAnimCard = true;
  OpenNextCardPack("");
}

void FormHome_2::Btn_cardCollection() {
  if (TreasureRunHoldsHome()) return;
  // Must be read before SwitchTab, since afterwards the comparison would see the new tab. Pressing
  // the button while the album's tab is current therefore does not open the album again.
  const bool changed = currentTab != 2;
  SwitchTab(2);
  PopupCardCollecton* album = popupCardCollecton.get();
  if (!changed || !album) return;
  album->gameObject().SetActive(true);
  // Fills in the remaining time at once, so the album need not wait for the next OnSeasonTick.
  if (const CollectionManager* cards = CollectionManager::ins.get()) album->ShowTimeLeft(cards->secondsUntilTarget);
  album->Open();
}

bool CardSequenceShowing() {
  const CollectionManager* cards = CollectionManager::ins.get();
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return (cards && cards->runningAnimCard) || (registry && registry->ExitsPopupAndActive<PopupGrandPrize>());
}

void PlaceCardCollection(engine::Context& ctx, engine::Transform& screen, engine::Transform& root,
                         LoadPopupHomeManager& registry, FormHome& home, FormHome_2& bar) {
  // The tabs' panels slide as one row under the menu bar; the collection's is the one right of Home.
  if (!bar.rect_all) {
    engine::RectTransform& panels = kit::AddStretched(ctx, "Panels", screen);
    // Taking over the menu bar's sibling index puts the row directly before the bar, which is then
    // drawn on top of it.
    if (bar.muneBar_rect) panels.transform().SetSiblingIndex(bar.muneBar_rect->transform().GetSiblingIndex());
    bar.rect_all = &panels;
  }
  engine::RectTransform& panel = kit::AddStretched(ctx, "CardCollection", bar.rect_all->transform());
  // One panel width to the right, so the row must slide left by that width to bring the album into
  // view.
  panel.SetAnchoredPosition({bar.panelWidth, 0});
  PopupCardCollecton& album = BuildCardCollection(ctx, panel);
  panel.gameObject().SetActive(false);
  bar.popupCardCollecton = &album;
  PlaceCollectionTutorial(ctx, root, album);
  // popupTutorial is dereferenced here, so the tutorial must be placed first. The entry is filed
  // under PopupTutorialPass's type name.
  registry.popupConfigModels.push_back({FullTypeName<PopupTutorialPass>(), &album.popupTutorial->gameObject()});

  PopupOpenCard& pack = PlacePopupOpenCard(ctx, root, registry);
  PopupCategoryCard& detail = PlacePopupCategoryCard(ctx, root, registry);
  PopupCardStar& chests = PlacePopupCardStar(ctx, root, registry);
  PopupCategoryComplete& complete = PlacePopupCategoryComplete(ctx, root, registry);
  PopupGrandPrize& grand = PlacePopupGrandPrize(ctx, root, registry);
  album.popupOpenCard = &pack;
  album.popupCardStar = &chests;
  chests.popupCardCollecton = &album;
  detail.popupCardCollecton = &album;
  for (const engine::Ref<UI_Card_Category>& row : album.uI_Card_Categories) row->popupCategoryCard = &detail;

  CollectionManager* cards = CollectionManager::ins.get();
  // Without a manager the album and popups are still built and linked, but no event reaches them.
  if (!cards) return;
  // The listeners hold plain references to the popups, so the popups must live as long as these
  // subscriptions, which are registered under `home`.
  cards->OnOpenPack.Add(&home, [&pack](RewardChestType kind) {
    pack.Show();
    pack.FlyPack(kind, nullptr, "");
  });
  cards->OnCategoryCompleted.Add(&home, [&complete](std::int32_t category) { complete.Open(category); });
  cards->OnGrandPrize.Add(&home, [&grand](const GrandPrize& prize) { grand.Open(prize); });
  // The album is refreshed on each change, the star chests only while they are showing, so a
  // change never runs Open on a hidden chest popup.
  cards->OnCollectionChanged.Add(&home, [&album, &chests] {
    album.Open();
    if (chests.gameObject().activeSelf()) chests.Open();
  });
  cards->OnSeasonTick.Add(&home, [&album](std::int32_t seconds) { album.ShowTimeLeft(seconds); });
  // A new season closes what showed the old one.
  cards->OnSeasonReset.Add(&home, [&detail, &chests, &complete] {
    // The list leaves out the album, the pack popup and the grand prize, which stay as they are.
    for (engine::Component* popup : std::initializer_list<engine::Component*>{&detail, &chests, &complete})
      popup->gameObject().SetActive(false);
  });
}

}  // namespace game
