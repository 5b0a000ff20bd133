/*
 * Builds the offer popups (hot deal and booster pack, event packs, lives, remove ads, starter) and
 * runs their buttons. Every builder starts from PackFrame, so a popup is made once, inactive, and
 * closing only hides it again. Struck and real prices stay blank until a routine has waited for
 * the store catalogue, while what is visible comes from the save through SetUp, CheckPack or
 * OnEnable. Event popups need FollowEventSkin before CheckPack, which reads the skin choice it
 * leaves. Pack cards sell through their own price button; the lives popup calls IAPManager
 * directly.
 */
#include "game/store/offers/pack_popups.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/analytics/analytics_service.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/offer_catalogue.h"
#include "game/store/offers/offer_card.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

// Shared by all the pack cards here; the carousel view (320 x 222) and the event pages (300 x 250)
// are sized to hold it, so a larger card needs those raised too.
constexpr engine::Vec2 kCardSize{300, 216};

// Accepts null, so callers can pass the content of a Ref that was never bound or whose object is
// gone.
void Set(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Hides the popup instead of destroying it: its labels, listeners and filled prices are still
// there when it is shown again.
void Close(engine::GameObject& popup) {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  popup.SetActive(false);
}

// Tests the manager as well as its flag because a popup may start before IAPManager exists. Code
// after this wait uses IAPManager::Ins without a null check.
engine::Routine WaitForCatalogue() {
  co_await engine::WaitUntil{[] { return IAPManager::Ins && IAPManager::Ins->inited; }};
}

// The pack's price and twice it, in the currency given.
void FillPair(PackPriceLabels& labels, const std::string& productId, const std::string& currency) {
  // Call only after WaitForCatalogue, since Ins is dereferenced unchecked. A product the store has
  // no price for gives 0, so both of its labels show a zero amount.
  const double price = IAPManager::Ins->GetLocalPriceNum(productId);
  // One product can have several cards, so each pair of labels is written: the hot deal has one
  // pair in the carousel and one on its standalone card. The double bound keeps the index valid in
  // both lists.
  for (std::size_t i = 0; i < labels.real.size() && i < labels.struck.size(); ++i) {
    // The currency code follows the amount: a price of 4.99 in USD gives "4.99 USD" here and "9.98
    // USD" on the struck label.
    if (engine::UiText* real = labels.real[i].get()) real->text = FormatCurrencyWithoutSymbol(price) + " " + currency;
    if (engine::UiText* struck = labels.struck[i].get())
      struck->text = FormatCurrencyWithoutSymbol(2 * price) + " " + currency;
  }
}

// A pack card with its struck price above the buy button; the labels join `labels`.
engine::RectTransform& PackWithStruckPrice(engine::Context& context, engine::Transform& parent, const char* name,
                                           const char* title, const PackContents& pack, const char* productId,
                                           const char* place, PackPriceLabels& labels) {
  OfferCard card = AddOfferCard(context, parent, name, title, ItemsOf(pack), productId, place, kCardSize);
  // Above the buy button, after the items.
  const kit::Row prices = kit::AddRow(context, "Prices", card.face->transform(), {.spacing = 8});
  prices.rect().transform().SetSiblingIndex(card.face->transform().childCount() - 3);
  // Both labels start empty and get their text from FillPair once the catalogue is ready.
  engine::UiText& struck = kit::AddLabel(context, "Struck", prices, kit::Sized({110, 22}), "", kit::type::kCaption,
                                         kit::palette::kPanelEdge);
  engine::UiText& real = kit::AddLabel(context, "Real", prices, kit::Sized({110, 22}), "", kit::type::kBody);
  // A line through the struck price.
  engine::RectTransform& line = kit::AddRect(context, "Strike", struck.transform(), kit::Sized({90, 2}));
  // The line is a child of the struck label, so it moves and hides with it; at 90 wide it stays
  // inside the label's 110.
  line.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kPanelEdge;
  // Both lists grow together, so the same index in each means the same card; FillPair depends on
  // that pairing.
  labels.real.push_back(&real);
  labels.struck.push_back(&struck);
  return *card.rect;
}

// Common start of all the popups here. The dimmer becomes the root's first child, ahead of the
// panel's own parts, and the root is switched off before the callers add their component and
// content.
kit::PopupPanel PackFrame(engine::Context& context, engine::Transform& parent, const char* name, const char* title,
                          engine::Vec2 size) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, name, title, size);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  frame.root->gameObject().SetActive(false);
  return frame;
}

}  // namespace

// Turns an amount into grouped text: 1234.5 becomes 123450 cents and then "1,234.50", while 25000
// becomes "25,000" with no decimals. The grouping counts characters, so it holds for amounts of
// zero or more.
std::string FormatCurrencyWithoutSymbol(double amount) {
  // Rounds instead of truncating because a binary product can land just under the cent: 19.99 *
  // 100 is slightly less than 1999 and would lose a cent if cut.
  const long long cents = std::llround(amount * 100);
  std::string whole = std::to_string(cents / 100);
  // Group separators every three digits from the right.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  // Whole amounts drop the decimals altogether; otherwise the cents are padded to two digits, so 5
  // cents reads ".05" and not ".5".
  return cents % 100 == 0 ? whole : fmt::format("{}.{:02}", whole, cents % 100);
}

// ---- The carousel ----

void PopupStarterPack::Start() { StartRoutine(FillPrices()); }

engine::Routine PopupStarterPack::FillPrices() {
  // The labels stay blank during this wait, and the popup can be opened and closed meanwhile.
  co_await WaitForCatalogue();
  // Both packs in the hot deal's currency, as the carousel has always shown them.
  const std::string currency = IAPManager::Ins->GetCurrencyCode(product_ids::kHotdeal);
  // Fills the carousel page and the standalone hot deal card in one call, as both put their labels
  // in hotDeal.
  FillPair(hotDeal, product_ids::kHotdeal, currency);
  FillPair(boosterPack, product_ids::kBoosterPack, currency);
}

// Picks one of two layouts from the save: the two-page carousel, or the hot deal by itself. The
// builder leaves the carousel on, so the choice follows the save only after this has run.
void PopupStarterPack::SetUp() {
  const SaveData* data = DataManager::LiveData();
  Set(obj_3.get(), false);
  Set(obj_noBoosterPack.get(), false);
  // A count of 0 or 1 keeps the booster pack on offer and 2 removes it. Without a save the result
  // is false, which leaves the hot deal alone.
  const bool withBoosterPack = data && data->countBoosterPack <= 1;
  Set(obj_noStarter.get(), withBoosterPack);
  Set(obj_onlyHotDeal.get(), !withBoosterPack);
}

// Shows the page at this index and hides the others, then moves the dots to match. An index
// outside the pages hides them all.
void PopupStarterPack::Btn_changeTab_noStarter(std::int32_t index) {
  for (std::size_t i = 0; i < carouselPages.size(); ++i)
    Set(carouselPages[i].get(), static_cast<std::int32_t>(i) == index);
  UpdateIndex_noStarter(index);
}

// Moves only the gold marks inside the dots; the dots themselves stay visible and pressable.
void PopupStarterPack::UpdateIndex_noStarter(std::int32_t index) {
  for (std::size_t i = 0; i < dotActive_noStarter.size(); ++i)
    Set(dotActive_noStarter[i].get(), static_cast<std::int32_t>(i) == index);
}

void PopupStarterPack::Btn_close() { Close(gameObject()); }

PopupStarterPack& BuildPopupStarterPack(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = PackFrame(context, parent, "PopupStarterPack", "Special packs", {340, 360});
  auto& popup = frame.root->gameObject().AddComponent<PopupStarterPack>();
  // Hot deal and booster pack, one page each: the page not shown waits folded away, so nothing lies off screen.
  engine::RectTransform& view = kit::AddRect(context, "Carousel", frame.content->transform(), kit::Sized({320, 222}));
  const kit::Row pages = kit::AsRow(view, {.size = kit::StackSize::Placed});
  // The order here fixes the page numbers: the hot deal is 0 and the booster pack 1, and the dots
  // below are numbered the same way.
  popup.carouselPages = {&PackWithStruckPrice(context, pages, "HotDeal", "Hot deal", packs::kHotdeal, product_ids::kHotdeal,
                                              "popup_starter_pack", popup.hotDeal)
                              .gameObject(),
                         &PackWithStruckPrice(context, pages, "BoosterPack", "Booster pack", packs::kBoosterPack,
                                              product_ids::kBoosterPack, "popup_starter_pack", popup.boosterPack)
                              .gameObject()};
  // Page 0 is left showing, which agrees with the dot lit at first in the loop below.
  popup.carouselPages[1]->SetActive(false);
  popup.obj_noStarter = &view.gameObject();
  const kit::Row dots = kit::AddRow(context, "Dots", frame.content->transform(), {.spacing = 8});
  kit::Free(dots.rect());
  dots.rect().SetAnchoredPosition({0, -132});
  // The listeners hold a Ref and test it before use, so a press after the popup is gone does
  // nothing.
  engine::Ref<PopupStarterPack> owner = &popup;
  // One dot per carousel page, so this bound has to change with carouselPages. The page number is
  // captured by value, as the loop variable is gone by the time of a press.
  for (std::int32_t page = 0; page < 2; ++page) {
    kit::RoundedBox& dot = kit::AddBox(context, "Dot", dots, kit::Sized({22, 22}), kit::palette::kInset,
                                       kit::palette::kPanelEdge, 11);
    dot.gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [owner, page] { if (owner) owner->Btn_changeTab_noStarter(page); });
    kit::RoundedBox& on = kit::AddBox(context, "On", dot.transform(), kit::Sized({14, 14}), kit::palette::kGold,
                                      kit::palette::kGoldEdge, 7);
    on.gameObject().SetActive(page == 0);
    // Pushed in page order, because UpdateIndex_noStarter matches marks to pages by position.
    popup.dotActive_noStarter.push_back(&on.gameObject());
  }
  // The hot deal alone, once two booster packs were taken.
  popup.obj_onlyHotDeal = &PackWithStruckPrice(context, frame.content->transform(), "OnlyHotDeal", "Hot deal",
                                               packs::kHotdeal, product_ids::kHotdeal, "popup_starter_pack", popup.hotDeal)
                               .gameObject();
  popup.obj_onlyHotDeal->SetActive(false);
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  return popup;
}

// ---- Hot deal and booster pack ----

void SinglePackPopup::Start() { StartRoutine(FillPrices()); }

engine::Routine SinglePackPopup::FillPrices() {
  co_await WaitForCatalogue();
  // Unlike the carousel, which uses the hot deal's currency for both packs, this popup asks for
  // its own product's currency.
  FillPair(prices, productId, IAPManager::Ins->GetCurrencyCode(productId));
}

void SinglePackPopup::Btn_close() { Close(gameObject()); }

// Shared builder of the one-pack popups. The Popup type must offer productId, prices and
// Btn_close. The title is used twice, on the frame and on the card.
template <class Popup>
Popup& BuildSinglePack(engine::Context& context, engine::Transform& parent, const char* name, const char* title,
                       const PackContents& pack, const char* productId, const char* place) {
  kit::PopupPanel frame = PackFrame(context, parent, name, title, {330, 310});
  auto& popup = frame.root->gameObject().AddComponent<Popup>();
  // FillPrices looks the price up by this id, and the card's button below sells the same argument,
  // so the price shown and the product taken agree.
  popup.productId = productId;
  PackWithStruckPrice(context, frame.content->transform(), "Pack", title, pack, productId, place, popup.prices);
  engine::Ref<Popup> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  return popup;
}

PopupHotDeal& BuildPopupHotDeal(engine::Context& context, engine::Transform& parent) {
  // The place differs from the carousel's "popup_starter_pack", so analytics can tell a hot deal
  // taken here from one taken there.
  return BuildSinglePack<PopupHotDeal>(context, parent, "PopupHotDeal", "Hot deal", packs::kHotdeal,
                                       product_ids::kHotdeal, "popup_hotdeal_pack");
}

PopupBoosterPack& BuildPopupBoosterPack(engine::Context& context, engine::Transform& parent) {
  return BuildSinglePack<PopupBoosterPack>(context, parent, "PopupBoosterPack", "Booster pack", packs::kBoosterPack,
                                           product_ids::kBoosterPack, "popup_booster_pack");
}

// ---- Event packs ----

void PopupEventPack::CheckPack() {
  // Redraws the whole popup from the save and the skin manager. Run it again after a pack is taken
  // or the skin changes, since nothing here watches for either; without a save the popup stays as
  // it was.
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  // The season's skin bonus is drawn only while the skin is still to win.
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  // Needs all three: an event skin found by FollowEventSkin, a live manager, and a skin the player
  // does not own yet.
  const bool bonus = zidudSkinBonus && skins && !skins->CheckZidudUnLock(zidudID);
  // The two forms of pack 1 exclude each other: exactly one is on, and both sell the same product.
  Set(obj_goldPack1.get(), !bonus);
  Set(obj_goldAndCharPack1.get(), bonus);
  // Null both when there is no bonus and when the manager does not know the id; the picture and
  // name then keep what they had.
  if (const ZidudSkinData* skin = bonus ? skins->GetZidudSkinWithID(zidudID) : nullptr) {
    if (imgSkin) imgSkin->sprite = skin->zidudSpr;
    if (lblSkinName) lblSkinName->text = skin->zidudName;
  }
  // The saved index picks the page: 0, 1 or 2 shows that pack, and any other value shows none.
  for (std::size_t i = 0; i < packs.size(); ++i)
    Set(packs[i].get(), static_cast<std::int32_t>(i) == data->index_crazysummer2024);
  // The flag changes only the part after the slash. Without it, packs 1 to 3 read "3/3 Available",
  // "2/3 Available" and "1/3 Available"; with it, packs 2 and 3 read "2/2" and "1/2".
  const std::string available = data->iapEventLastWeek ? "/2 Available" : "/3 Available";
  engine::Ref<engine::UiText>* labels[] = {&txt_timeLeft_1, &txt_timeLeft_2, &txt_timeLeft_3};
  for (int i = 0; i < 3; ++i)
    if (engine::UiText* label = labels[i]->get()) label->text = std::to_string(3 - i) + available;
}

void PopupEventPack::FollowEventSkin() {
  const ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  // Cleared first, so a missing manager or a list without a matching rule means no bonus. zidudID
  // may then hold an older id, which is harmless because its readers test this flag first.
  zidudSkinBonus = false;
  if (!skins) return;
  // The running event's skin keeps its event-pack rule; past events' skins are sold for gold instead.
  for (const ZidudSkinUnlockData& rule : skins->zidudSkinUnlockAssetAble)
    if (rule.a && rule.t == ZidudSkinUnlockType::EventPack) {
      // The first active event-pack rule wins; later ones are not looked at.
      zidudSkinBonus = true;
      zidudID = rule.id;
      return;
    }
}

// Returns true only when this call unlocked the skin. With no event skin, no manager or a skin
// already owned it returns false and reports nothing, so a repeated call does not unlock or log
// twice.
bool PopupEventPack::BuyEventPackSuccess() {
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  if (!zidudSkinBonus || !skins || skins->CheckZidudUnLock(zidudID)) return false;
  // Owned, equipped and saved in one step; the views that show the player's look redraw on its event.
  skins->UnlockSkin(zidudID);
  // Looked up for its name alone: id 12 is reported as "12_" plus the name, or just "12_" if the
  // manager has no data for it.
  const ZidudSkinData* skin = skins->GetZidudSkinWithID(zidudID);
  Analytics().UnlockZidudSkin(std::to_string(zidudID) + "_" + (skin ? skin->zidudName : std::string()), "iap_pack");
  return true;
}

void PopupEventPack::Btn_closeEventPack() { Close(gameObject()); }

namespace {

// The skin's row sits under the card's title and items, over its price.
constexpr int kSkinRowIndex = 2;

// Pack 1 as it shows with the season's skin: the same offer with the skin's picture and name over its price.
void AddSkinBonusCard(engine::Context& context, const kit::Column& face, PopupEventPack& popup, const PackContents& pack,
                      const char* productId) {
  // Takes the same pack and product id as the plain card, so whichever form is showing, the store
  // is asked for the same product.
  OfferCard card = AddOfferCard(context, face, "CardWithSkin", "Event pack 1 + skin", ItemsOf(pack), productId,
                                "popup_event_pack", kCardSize);
  const kit::Row skin = kit::AddRow(context, "Skin", card.face->transform(), {.spacing = 6});
  skin.rect().transform().SetSiblingIndex(kSkinRowIndex);
  // Picture and name are placeholders until CheckPack copies them from the skin's data.
  popup.imgSkin = &kit::AddImage(context, "Picture", skin, kit::Sized({36, 36}), "");
  popup.lblSkinName = &kit::AddLabel(context, "Name", skin, kit::Sized({150, 28}), "", kit::type::kBody);
  popup.obj_goldAndCharPack1 = &card.rect->gameObject();
  // Starts hidden because it shares a column with the plain card; CheckPack decides which of the
  // two shows.
  card.rect->gameObject().SetActive(false);
}

}  // namespace

PopupEventPack& BuildPopupEventPack(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = PackFrame(context, parent, "PopupEventPack", "Event packs", {330, 340});
  auto& popup = frame.root->gameObject().AddComponent<PopupEventPack>();
  // The array has the same name as the packs namespace, but a name before :: is looked up only
  // among namespaces and types, so the initialisers still reach the catalogue. The reference
  // member is sound because those constants live for the whole program.
  const struct {
    const char* title;
    const PackContents& pack;
    const char* id;
  } packs[] = {{"Event pack 1", packs::kEventNew1, product_ids::kEventNew1},
               {"Event pack 2", packs::kEventNew2, product_ids::kEventNew2},
               {"Event pack 3", packs::kEventNew3, product_ids::kEventNew3}};
  engine::Ref<engine::UiText>* labels[] = {&popup.txt_timeLeft_1, &popup.txt_timeLeft_2, &popup.txt_timeLeft_3};
  for (int i = 0; i < 3; ++i) {
    // The height of 250 covers the availability label (22), the spacing (4) and the card (216),
    // 242 in total.
    engine::RectTransform& view = kit::AddRect(context, fmt::format("Pack{}", i + 1), frame.content->transform(),
                                               kit::Sized({kCardSize.x, 250}));
    const kit::Column face = kit::AsColumn(view, {.spacing = 4, .size = kit::StackSize::Placed});
    *labels[i] = &kit::AddLabel(context, "Available", face, kit::Sized({200, 22}), "", kit::type::kBody);
    OfferCard card = AddOfferCard(context, face, "Card", packs[i].title, ItemsOf(packs[i].pack), packs[i].id,
                                  "popup_event_pack", kCardSize);
    // Only pack 1 has a second form with the skin, built into the same column as the plain one.
    if (i == 0) {
      popup.obj_goldPack1 = &card.rect->gameObject();
      AddSkinBonusCard(context, face, popup, packs[i].pack, packs[i].id);
    }
    // Position in this list is the pack number CheckPack compares with the saved index, so the
    // pages must be pushed in order.
    popup.packs.push_back(&view.gameObject());
    // All three pages stay hidden until CheckPack runs; opening the popup without it would show an
    // empty panel.
    view.gameObject().SetActive(false);
  }
  engine::Ref<PopupEventPack> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_closeEventPack(); });
  return popup;
}

// ---- Lives offer ----

void PopupOfferLive::OnEnable() {
  // Runs at each opening, so the lives shown and the ad button follow the current save.
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data) return;
  if (txt_maxLive) txt_maxLive->text = std::to_string(data->maxLive);
  // With full lives an ad would add nothing, so its button is disabled.
  if (btn_ads) btn_ads->interactable = data->life != data->maxLive;
  // Chooses the wording of the ad reward; Btn_fillAds reads the same setting when it pays out.
  // Without a manager the text is that of a full refill.
  const bool oneHeart = central && central->watch_ads_1_heart;
  if (txt_inHeart) txt_inHeart->text = oneHeart ? "+1" : "5";
  if (txt_des) txt_des->text = oneHeart ? "+1 heart" : "FULL";
}

void PopupOfferLive::Btn_fillAds() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  AdsManager* ads = AdsManager::Ins.get();
  if (!ads) return;
  // The popup can be gone by the time the ad ends. The lives go to the save regardless, and this
  // Ref is needed only for the button.
  engine::Ref<PopupOfferLive> self = this;
  ads->ShowRewardedAd("offer_live", "btn_offer_live_ads", [self] {
    // Save and manager are fetched again here instead of being captured, since time passes between
    // the press and the reward.
    SaveData* data = DataManager::LiveData();
    GameManager* central = GameManager::instance.get();
    if (!data || !central) return;
    // One heart is capped at the maximum: 2 of 5 becomes 3, and 5 of 5 stays 5, which matters if
    // lives refilled during the ad.
    if (central->watch_ads_1_heart) data->life = std::min(data->life + 1, data->maxLive);
    else data->life = data->maxLive;
    // Still short of the maximum, so the refill countdown keeps running and the button stays
    // usable for another ad.
    if (data->life < data->maxLive) return;
    central->StopCountFillLife();
    if (self && self->btn_ads) self->btn_ads->interactable = false;
  });
}

void PopupOfferLive::Btn_fillIAP() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  // Passes no follow-up actions and marks the offer as not taken from the lose popup. The popup
  // stays open; IAPManager handles the grant and the success or failure popup.
  if (IAPManager* iap = IAPManager::Ins.get()) iap->ClickPurchase(product_ids::kOfferLive, nullptr, nullptr, false);
}

// Does the same as Close but with the popup click sound, which is why it does not call that
// helper.
void PopupOfferLive::Btn_close() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  gameObject().SetActive(false);
}

PopupOfferLive& BuildPopupOfferLive(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = PackFrame(context, parent, "PopupOfferLive", "More lives", {320, 330});
  auto& popup = frame.root->gameObject().AddComponent<PopupOfferLive>();
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 6, .padding = {0, 0, 6, 12}, .size = kit::StackSize::Placed});
  const kit::Row hearts = kit::AddRow(context, "Hearts", content, {.spacing = 6});
  kit::AddImage(context, "Heart", hearts, kit::Sized({48, 48}), kit::IconSprite(kit::IconKind::Life));
  kit::AddLabel(context, "Of", hearts, kit::Sized({40, 26}), "Max", kit::type::kCaption);
  // The labels made empty here get their text in OnEnable.
  popup.txt_maxLive = &kit::AddLabel(context, "Max", hearts, kit::Sized({40, 26}), "", kit::type::kHeading);
  const kit::Row ad = kit::AddRow(context, "Ad", content, {.spacing = 6});
  popup.txt_inHeart = &kit::AddLabel(context, "InHeart", ad, kit::Sized({50, 26}), "", kit::type::kHeading);
  popup.txt_des = &kit::AddLabel(context, "Des", ad, kit::Sized({90, 26}), "", kit::type::kBody);
  engine::Ref<PopupOfferLive> owner = &popup;
  kit::KitButton watch = kit::AddButton(context, content, {"Ads", "Watch", kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad,
                                                           0, kit::Sized({200, 48})});
  watch.button->onClick.AddListener([owner] { if (owner) owner->Btn_fillAds(); });
  // Kept so that OnEnable and the ad reward can switch the button off once lives are full.
  popup.btn_ads = watch.button;
  // Fixed text that repeats packs::kOfferLive (1000 gold, 3600 seconds of lives); change both
  // together.
  kit::AddLabel(context, "Pack", content, kit::Sized({260, 22}), "1000 gold and 1h of unlimited lives", kit::type::kCaption);
  kit::KitButton buy = kit::AddButton(context, content, {"Buy", "Buy", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                                         kit::Sized({200, 48})});
  buy.button->onClick.AddListener([owner] { if (owner) owner->Btn_fillIAP(); });
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  return popup;
}

// ---- Remove ads and starter ----

namespace {

// For popups with no state of their own: no component is added and no struck price is shown, and
// the card's price button does the selling.
engine::GameObject& OneCardPopup(engine::Context& context, engine::Transform& parent, const char* name, const char* title,
                                 const PackContents& pack, const char* productId, const char* place) {
  kit::PopupPanel frame = PackFrame(context, parent, name, title, {330, 300});
  AddOfferCard(context, frame.content->transform(), "Pack", title, ItemsOf(pack), productId, place, kCardSize);
  engine::GameObject& root = frame.root->gameObject();
  // Captures the root by plain reference, which holds because the button belongs to the popup it
  // closes.
  frame.closeButton->onClick.AddListener([&root] { Close(root); });
  return root;
}

}  // namespace

engine::GameObject& BuildPopupRemoveAdsPack(engine::Context& context, engine::Transform& parent) {
  // Mind the names: the contents packs::kRemoveAds go with the product kRemoveAdsPack, while
  // product_ids::kRemoveAds is a separate product.
  return OneCardPopup(context, parent, "PopupRemoveAdsPack", "No ads pack", packs::kRemoveAds, product_ids::kRemoveAdsPack,
                      "popup_remove_ads_pack_home");
}

engine::GameObject& BuildPopupStarter(engine::Context& context, engine::Transform& parent) {
  // Reports the same place as the carousel, so only the product id tells the two apart in
  // analytics.
  return OneCardPopup(context, parent, "PopupStarter", "Starter pack", packs::kStarter, product_ids::kStarter,
                      "popup_starter_pack");
}

}  // namespace game
