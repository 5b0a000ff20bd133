/*
 * Shows one album category as a page of cards, with paging, progress, reward and a zoom on owned
 * cards. Open drives each page: it clears checkedNew, draws the frame through SetUpFrame, and
 * UpdateIndex then sets the new-card tags before marking the category as watched. SetUpFrame hands
 * the category to FrameDetailCollection, whose SetUp draws the reward and progress and whose
 * LoadUI fills the card slots. A tap on a slot goes through UI_card to ZoomCard, and closingZoom
 * keeps a second zoom from starting while the first fades out. The builder wires all this once and
 * leaves the popup inactive.
 */
#include "game/ui/cards/popup_category_card.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/cards/popup_card_collecton.h"
#include "game/ui/cards/press_feedback.h"
#include "game/ui/cards/reward_look.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/views/bonus_item_asset_data.h"
#include "game/ui/views/bonus_item_ui.h"

namespace game {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

constexpr engine::Vec2 kPanelSize{350, 580};
// Lifted clear of the banner under the menu bar.
constexpr engine::Vec2 kPanelOffset{0, 25};
constexpr engine::Vec2 kCardSize{84, 118};
constexpr engine::Vec2 kZoomSize{200, 280};
// The backdrop's alpha when fully zoomed; the opening fade ends on it and the closing fade starts
// from it, so both must use the same value.
constexpr float kZoomBackdrop = 0.85f;

CollectionManager* Cards() { return CollectionManager::ins.get(); }

// Copies owned of a card, by its index across the whole album rather than within a category. The
// index is not checked; without a live save the answer is 0, so the card counts as not owned.
std::int32_t CountOf(std::int32_t card) {
  const SaveData* data = DataManager::LiveData();
  return data ? data->status_cardCollection[card] : 0;
}

}  // namespace

// ---- One card ----

void UI_card::ShowStar(std::int32_t stars) {
  // The rating is drawn on both faces, the owned view here and the locked one in the loop, so it
  // is right whichever LoadUI shows. A rating of 3 lights stars 0 to 2 and hides the rest.
  ShowStars(view, stars);
  for (std::int32_t i = 0; i < kStarTiers; ++i)
    if (obj_star_lock[i]) obj_star_lock[i]->SetActive(i < stars);
}

void UI_card::Btn_ZoomCard() {
  if (PopupCategoryCard* detail = popupCategoryCard.get()) detail->ZoomCard(*this);
}

// ---- The frame ----

void FrameDetailCollection::SetUp() {
  const SaveData* data = DataManager::LiveData();
  const CollectionManager* cards = Cards();
  if (!data || !cards) return;
  if (BonusItemUI* look = reward.get())
    if (const BonusItemAssetModel* kind = BonusItemAssetData::Default().GetItemWithType(
            CollectionManager::CategoryReward(category, data->collectionPhase).bonusItemTypes))
      look->SetItemData(CollectionManager::CategoryReward(category, data->collectionPhase), *kind);
  // From phase 2 on, every category counts as done whatever its own status says. The done label
  // and the progress bar then swap, as they share one spot in the foot.
  const bool done = data->categoryStatus[category] || data->collectionPhase >= 2;
  if (obj_done) obj_done->SetActive(done);
  if (obj_progress) obj_progress->SetActive(!done);
  const std::int32_t owned = cards->OwnedIn(category);
  if (txt_progress) txt_progress->text = std::to_string(owned) + "/" + std::to_string(kCardsPerCategory);
  // The cast makes this a float division; in integers the bar would stay empty until the last
  // card. With 4 of 9 cards owned the text is "4/9" and the fill about 0.44.
  if (img_progress) img_progress->fillAmount = static_cast<float>(owned) / kCardsPerCategory;
}

void FrameDetailCollection::LoadUI() {
  const CollectionManager* cards = Cards();
  if (!cards) return;
  const std::vector<const Card_data*> list = cards->catalogue.GetListCardDataNoSprite(category);
  // Bounded by both the catalogue's list and the slots, so a shorter list leaves the remaining
  // slots untouched and a longer one is cut off.
  for (std::size_t i = 0; i < list.size() && i < uI_Cards.size(); ++i) {
    UI_card* slot = uI_Cards[i].get();
    if (!slot) continue;
    const Card_data& card = *list[i];
    slot->popupCategoryCard = popupCategoryCard;
    // The slot keeps the album-wide index, which ZoomCard later uses to look the card up and to
    // check that it is owned. Slots are reused on every page, so this must be set on each load.
    slot->card = card.idOf135();
    ShowCard(slot->view, card);
    if (slot->txt_nameCard2) slot->txt_nameCard2->text = card.card_name;
    slot->ShowStar(card.star);
    // A second copy changes nothing here: any count above 0 shows the owned face, 0 the locked
    // one.
    const bool owned = CountOf(card.idOf135()) > 0;
    if (slot->obj_lock) slot->obj_lock->SetActive(!owned);
    if (slot->obj_unlock) slot->obj_unlock->SetActive(owned);
  }
}

void FrameDetailCollection::Btn_Close() {
  if (PopupCategoryCard* detail = popupCategoryCard.get()) detail->Btn_close();
}

// ---- The detail ----

void PopupCategoryCard::Open(std::int32_t c) {
  // Cleared on every opening, paging included, so that UpdateIndex does the new-card pass for this
  // category instead of keeping the tags of the last one.
  if (FrameDetailCollection* frame = frameDetailCollection.get()) frame->checkedNew = false;
  SetUpFrame(c);
  UpdateIndex(c);
  gameObject().SetActive(true);
  if (obj_index) obj_index->SetActive(true);
}

void PopupCategoryCard::UpdateIndex(std::int32_t c) {
  // The index runs from 0 but is shown from 1: category 0 of 15 reads "1/15", category 14 "15/15".
  if (txt_index) txt_index->text = std::to_string(c + 1) + "/" + std::to_string(kCardCategories);
  FrameDetailCollection* frame = frameDetailCollection.get();
  CollectionManager* cards = Cards();
  // Runs once per Open. A further UpdateIndex without an Open skips it and so leaves the tags as
  // they were set.
  if (frame && cards && !frame->checkedNew) {
    const SaveData* data = DataManager::LiveData();
    for (std::int32_t j = 0; j < kCardsPerCategory && data; ++j) {
      // Album-wide index of slot j. With nine cards per category, slot 4 of category 2 is card 2 *
      // 9 + 4 = 22.
      const std::int32_t card = c * kCardsPerCategory + j;
      if (UI_card* slot = frame->uI_Cards[j].get(); slot && slot->view.newTag)
        slot->view.newTag->SetActive(data->status_cardCollection[card] > 0 &&
                                     data->status_cardCollection_watched[card] == 0);
    }
    frame->checkedNew = true;
    // Must follow the loop above, which reads the watched flags: marking first would leave no card
    // to tag as new.
    cards->MarkWatched(c);
  }
  SetUpFrame(c);
}

void PopupCategoryCard::SetUpFrame(std::int32_t c) {
  // The page that NextAction and PrevAction count from, so it is set even when there is no frame
  // to draw.
  indexCategory = c;
  FrameDetailCollection* frame = frameDetailCollection.get();
  if (!frame) return;
  // SetUp and LoadUI take the category from this field, so it has to be set before either runs.
  frame->category = c;
  if (const CollectionManager* cards = Cards(); cards && frame->lblName)
    if (const CardCollectionTypeModel* model = cards->catalogue.GetCardData(c)) frame->lblName->text = model->name;
  frame->SetUp();
  frame->LoadUI();
}

// Wraps round at the ends: after category 14 comes 0, and PrevAction goes from 0 to 14. Both go
// through Open, so a page reached this way also has its new cards tagged and marked.
void PopupCategoryCard::NextAction() { Open(indexCategory >= kCardCategories - 1 ? 0 : indexCategory + 1); }
void PopupCategoryCard::PrevAction() { Open(indexCategory <= 0 ? kCardCategories - 1 : indexCategory - 1); }

void PopupCategoryCard::Btn_close() {
  PressFeedback();
  gameObject().SetActive(false);
  // Paging may have marked several categories as watched by now, so the album refreshes its
  // new-card state once, on closing.
  if (PopupCardCollecton* album = popupCardCollecton.get()) album->CheckWatchedCard();
}

void PopupCategoryCard::ZoomCard(UI_card& card) {
  // While the last zoom is still fading out a tap is ignored; otherwise that fade's completion
  // would switch off the layer under the newly zoomed card.
  if (closingZoom || !img_bg_ZoomCard) return;
  const CollectionManager* cards = Cards();
  const Card_data* info = cards ? cards->catalogue.GetCardInfoNoSprite(card.card) : nullptr;
  // Locked slots are tappable too, so ownership is tested here: a card with no copies, or one the
  // catalogue does not know, does not zoom.
  if (!info || CountOf(card.card) <= 0) return;
  // Leftover tweens would go on writing the same alpha and scale as the new ones.
  for (engine::Tween& tween : zoomTweens_) tween.Kill();
  zoomTweens_.clear();
  parentCurrentCard = &card;
  if (card.view.newTag) card.view.newTag->SetActive(false);
  ShowCard(zoomCard, *info);
  engine::GameObject& layer = img_bg_ZoomCard->gameObject();
  // The whole layer, card and backdrop together, is one object; it is switched on before its
  // tweens start.
  layer.SetActive(true);
  engine::Ref<engine::UiImage> backdrop = img_bg_ZoomCard;
  zoomTweens_.push_back(context()
                            .tweens()
                            .Float(0, kZoomBackdrop, 0.15f,
                                   [backdrop](float a) {
                                     if (backdrop) backdrop->color = backdrop->color.WithAlpha(a);
                                   })
                            .SetTarget(layer));
  // Starts at 0.45 of full size, the scale Btn_closeZoomCard shrinks back to; OutBack overshoots 1
  // slightly before settling.
  zoomCard.root->transform().SetLocalScale({0.45f, 0.45f, 1});
  zoomTweens_.push_back(engine::DOScale(zoomCard.root->transform(), 1, 0.2f).SetEase(engine::Ease::OutBack));
  if (obj_closeZoomCard) obj_closeZoomCard->SetActive(true);
}

void PopupCategoryCard::Btn_closeZoomCard() {
  if (!img_bg_ZoomCard) return;
  // Stays set until the fade completes, and ZoomCard refuses cards for that time.
  closingZoom = true;
  for (engine::Tween& tween : zoomTweens_) tween.Kill();
  zoomTweens_.clear();
  // The hint goes at once rather than with the fade, as the closing has already begun.
  if (obj_closeZoomCard) obj_closeZoomCard->SetActive(false);
  zoomTweens_.push_back(engine::DOScale(zoomCard.root->transform(), 0.45f, 0.2f));
  engine::Ref<engine::UiImage> backdrop = img_bg_ZoomCard;
  engine::Ref<PopupCategoryCard> self = this;
  // At 0.21 s the fade outlasts the 0.2 s shrink by a little, so the layer is switched off only
  // after the card has finished shrinking.
  zoomTweens_.push_back(context()
                            .tweens()
                            .Float(kZoomBackdrop, 0, 0.21f,
                                   [backdrop](float a) {
                                     if (backdrop) backdrop->color = backdrop->color.WithAlpha(a);
                                   })
                            .SetTarget(*img_bg_ZoomCard)
                            .OnComplete([self, backdrop] {
                              if (backdrop) backdrop->gameObject().SetActive(false);
                              // Allows the next zoom. It is tied to the fade's completion, so any
                              // change to this tween must still reach this line.
                              if (self) self->closingZoom = false;
                            }));
}

// ---- The builder ----

namespace {

// Builds one slot with two faces of the same size on top of each other, the owned view and the
// locked back. LoadUI shows one of them and fills in the card; until then the slot carries no card
// data.
UI_card& AddCard(engine::Context& ctx, kit::Row& row, std::int32_t place, PopupCategoryCard& detail) {
  engine::RectTransform& slot = kit::AddRect(ctx, "Card" + std::to_string(place), row, kit::Sized(kCardSize));
  auto& card = slot.gameObject().AddComponent<UI_card>();
  card.popupCategoryCard = &detail;
  card.view = AddCardView(ctx, slot.transform(), "Owned", kCardSize);
  card.obj_unlock = &card.view.root->gameObject();
  // Not owned: the back, dimmed, with the card's name and rating to hunt for.
  engine::RectTransform& locked = kit::AddRect(ctx, "Locked", slot.transform(), kit::Sized(kCardSize));
  kit::AddImage(ctx, "Back", locked.transform(), kit::Sized(kCardSize), kCardBackSprite).color =
      engine::Color::FromRgb(0x8A8F99);
  card.txt_nameCard2 = &kit::AddLabel(ctx, "Name", locked.transform(), {{0.5f, 0}, {0, 20}, {76, 30}}, "",
                                      type::kCaption, palette::kTextLight);
  kit::Row stars =
      kit::AddRow(ctx, "Stars", locked.transform(), {.spacing = 1, .placement = {{0.5f, 1}, {0, -18}, {}}});
  for (std::int32_t i = 0; i < kStarTiers; ++i) {
    engine::UiImage& star = kit::AddImage(ctx, "Star" + std::to_string(i), stars, kit::Sized({13, 13}),
                                          kit::IconSprite(kit::IconKind::Star));
    // Greyed to match the dimmed back. These show the rating of a card still to be found, and
    // ShowStar hides those above it.
    star.color = engine::Color::FromRgb(0xD0D4DA);
    card.obj_star_lock[i] = &star.gameObject();
  }
  card.obj_lock = &locked.gameObject();
  engine::Ref<UI_card> self = &card;
  slot.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  // The button sits on the slot, not on a face, so a tap arrives whichever face is showing, and
  // ZoomCard turns away cards not owned.
  slot.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->Btn_ZoomCard();
  });
  return card;
}

}  // namespace

PopupCategoryCard& PlacePopupCategoryCard(engine::Context& ctx, engine::Transform& parent,
                                          LoadPopupHomeManager& registry) {
  kit::PopupPanel frame = kit::AddPopupPanel(ctx, parent, "PopupCategoryCard", "", kPanelSize, kPanelOffset);
  kit::AddDimmer(ctx, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& object = frame.root->gameObject();
  auto& detail = object.AddComponent<PopupCategoryCard>();
  engine::Ref<PopupCategoryCard> self = &detail;
  // Turns a member function without arguments into a click listener. The Ref is looked up at each
  // click, so an empty one makes the click do nothing.
  auto on = [self](void (PopupCategoryCard::*action)()) {
    return [self, action] {
      if (PopupCategoryCard* shown = self.get()) (shown->*action)();
    };
  };
  auto& cards = frame.content->gameObject().AddComponent<FrameDetailCollection>();
  cards.popupCategoryCard = &detail;
  // The panel's own title doubles as the category name; it is built blank and SetUpFrame fills it
  // on each page.
  cards.lblName = frame.title;
  detail.frameDetailCollection = &cards;
  frame.closeButton->onClick.AddListener(on(&PopupCategoryCard::Btn_close));

  kit::Column column =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 8, 10}, .size = kit::StackSize::Placed});
  kit::Row pages = kit::AddRow(ctx, "Pages", column, {.spacing = 40});
  kit::AddButton(ctx, pages,
                 {"Prev", "<", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({48, 40})})
      .button->onClick.AddListener(on(&PopupCategoryCard::PrevAction));
  detail.txt_index = &kit::AddLabel(ctx, "Index", pages, kit::Sized({80, 34}), "", type::kHeading);
  detail.obj_index = &detail.txt_index->gameObject();
  kit::AddButton(ctx, pages,
                 {"Next", ">", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({48, 40})})
      .button->onClick.AddListener(on(&PopupCategoryCard::NextAction));

  kit::Column grid = kit::AddColumn(ctx, "Cards", column, {.spacing = 8});
  for (std::int32_t r = 0; r < 3; ++r) {
    kit::Row row = kit::AddRow(ctx, "Row" + std::to_string(r), grid, {.spacing = 12});
    // Slots are numbered row by row, so row 1, column 2 is slot 5. UpdateIndex relies on slot j
    // holding the category's card j, which makes this order part of the contract.
    for (std::int32_t c = 0; c < 3; ++c) cards.uI_Cards[r * 3 + c] = &AddCard(ctx, row, r * 3 + c, detail);
  }

  kit::Row foot = kit::AddRow(ctx, "Foot", column, {.spacing = 24});
  engine::RectTransform& progress = kit::AddRect(ctx, "Progress", foot, kit::Sized({200, 40}));
  kit::AddBox(ctx, "Track", progress.transform(), kit::Sized({200, 20}), palette::kInset, palette::kPanelEdge, 10);
  engine::UiImage& fill = kit::AddImage(ctx, "Fill", progress.transform(), kit::Sized({196, 16}), "");
  fill.color = palette::kGreen;
  // Needed for fillAmount, which SetUp sets to the owned share, to control how much of the bar is
  // drawn.
  fill.type = engine::ImageType::kFilled;
  cards.img_progress = &fill;
  cards.txt_progress = &kit::AddLabel(ctx, "Count", progress.transform(), kit::Sized({200, 26}), "", type::kCaption);
  cards.obj_progress = &progress.gameObject();
  cards.obj_done = &kit::AddLabel(ctx, "Done", foot, kit::Sized({200, 40}), kit::Term(ctx, "cards_complete"),
                                  type::kHeading, palette::kPrimaryEdge)
                        .gameObject();
  // The reward of category 0 in phase 0 only gives the look something to be built from; SetUp
  // replaces it with that of the category and phase shown.
  cards.reward = &AddRewardLook(ctx, foot, "Reward", CollectionManager::CategoryReward(0, 0), {56, 56});

  // The zoom lies over everything of the popup.
  engine::RectTransform& zoom = kit::AddStretched(ctx, "Zoom", frame.root->transform());
  engine::UiImage& backdrop = zoom.gameObject().AddComponent<engine::UiImage>();
  // Starts fully transparent, matching the 0 from which ZoomCard's fade sets out.
  backdrop.color = engine::Color::Black().WithAlpha(0);
  detail.img_bg_ZoomCard = &backdrop;
  detail.zoomCard = AddCardView(ctx, zoom.transform(), "Card", kZoomSize);
  // The button covers the stretched layer, so a tap anywhere on it closes the zoom; the hint is
  // only a label.
  engine::Button& closeZoom = zoom.gameObject().AddComponent<engine::Button>();
  closeZoom.onClick.AddListener(on(&PopupCategoryCard::Btn_closeZoomCard));
  detail.obj_closeZoomCard = &kit::AddLabel(ctx, "Hint", zoom.transform(), {{0.5f, 0.5f}, {0, -180}, {240, 28}},
                                            kit::Term(ctx, "cards_tap_to_close"), type::kBody, palette::kTextLight)
                                  .gameObject();
  zoom.gameObject().SetActive(false);

  object.SetActive(false);
  // Registered under the type's full name, together with the object that Open and Btn_close switch
  // on and off.
  registry.popupConfigModels.push_back({FullTypeName<PopupCategoryCard>(), &object});
  return detail;
}

}  // namespace game
