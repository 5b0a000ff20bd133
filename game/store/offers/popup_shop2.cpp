/*
 * Builds the shop popup and decides which of its lists is visible. BuildPopupShop2 lays three
 * lists under one viewport, a short featured one and two full ones, and stores refs to them in the
 * PopupShop2 component, whose methods then switch objects on and off and point the scroll view at
 * the list being shown. The flag opened picks the branch: while it is false SetUp shows the
 * featured list, and once it is true ShowMoreOffer chooses a full list by the saved starter pack
 * flag. Entries are matched to the save data only when a list is shown, so a purchase becomes
 * visible through ReloadShopAfferIAP.
 */
#include "game/store/offers/popup_shop2.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/master_pass_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/offers/iap_price_txt.h"
#include "game/store/offers/offer_card.h"
#include "game/store/offers/shop_content_start.h"
#include "game/store/offers/vip_pass_views.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr std::int32_t kPassLevel = 8;
constexpr std::size_t kFeatured = 2;
constexpr engine::Vec2 kPanelSize{344, 580};
constexpr engine::Vec2 kViewSize{328, 500};
constexpr engine::Vec2 kCardSize{316, 156};
constexpr engine::Vec2 kMoreSize{240, 52};
constexpr engine::Vec2 kBuyPanelSize{300, 230};
constexpr const char* kPlace = "shop";

// Does nothing for a null pointer, so callers can pass the result of any ref without testing
// whether it was set.
void Set(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Set(engine::RectTransform* rect, bool shown) {
  if (rect) rect->gameObject().SetActive(shown);
}

// Null while there is no live save data; each caller tests for that before reading a flag.
const SaveData* Data() { return DataManager::LiveData(); }

// Neither banners nor interstitials in this campaign: nothing for remove ads to remove.
bool CampaignWithoutAds() {
  // Without a campaign manager the answer is false, so remove ads stays on offer until a campaign
  // is known.
  const UserPropretyManager* campaign = UserPropretyManager::instance.get();
  return campaign && !campaign->CheckShowBanner() && !campaign->CheckShowInterAds();
}

}  // namespace

// Governs the pass entry in all three lists. With the pass not bought, level 7 gives false and
// level 8 gives true; without save data it is false.
bool MasterPassOffered() {
  const SaveData* data = Data();
  return data && !data->boughtMasterPass && data->level >= kPassLevel;
}

void PopupShop2::OpenShop() {
  gameObject().SetActive(true);
  // Activating the popup may already have run SetUp through OnEnable, but not if it was active
  // before, so it is called here too; a second run gives the same result. With opened set, the
  // full list stays as ShowMoreOffer last left it.
  if (!opened) SetUp();
}

void PopupShop2::OnEnable() {
  if (!opened) SetUp();
}

// The lists are switched before the save data is tested, so without data the featured list still
// appears, with its entries in the state they had.
void PopupShop2::SetUp() {
  const SaveData* data = Data();
  Set(pre_content.get(), true);
  Set(full_content.get(), false);
  Set(full_content_noStarter.get(), false);
  // The scroll view moves whichever rect is its content, so this must follow the visible list;
  // otherwise dragging would move a hidden one.
  if (engine::ScrollRect* scroll = scrollView.get()) scroll->content = pre_content;
  if (!data) return;
  std::size_t shown = 0;
  // The index decides the rule: 0, 1 and 2 have their own test, later packs are offered
  // unconditionally as fillers. For a player at level 3 who owns remove ads but not the starter
  // pack, 0 and 1 go off, 2 goes on, then 3 goes on and the count of 2 ends the loop.
  for (std::size_t i = 0; i < obj_pre_packs.size() && shown < kFeatured; ++i) {
    bool offered = true;
    if (i == 0) offered = MasterPassOffered();
    else if (i == 1) offered = !data->isNoAds;
    else if (i == 2) offered = !data->isStarterPack;
    Set(obj_pre_packs[i].get(), offered);
    if (offered) ++shown;
  }
}

// Refreshes the two entries whose offer can lapse while their list stays in use. Without save data
// both are hidden.
void PopupShop2::ShowList(engine::RectTransform& list, engine::GameObject* removeAdsEntry, engine::GameObject* passEntry) {
  const SaveData* data = Data();
  Set(&list.gameObject(), true);
  if (engine::ScrollRect* scroll = scrollView.get()) scroll->content = &list;
  // Needs the campaign test because CheckShopActive sends campaigns without ads straight to a full
  // list; SetUp looks at isNoAds alone.
  Set(removeAdsEntry, data && !data->isNoAds && !CampaignWithoutAds());
  Set(passEntry, MasterPassOffered());
}

void PopupShop2::ShowMoreOffer() {
  const SaveData* data = Data();
  Set(pre_content.get(), false);
  // Missing save data counts as starter pack not taken, which selects the list that contains it.
  const bool starterTaken = data && data->isStarterPack;
  engine::RectTransform* shown = (starterTaken ? full_content_noStarter : full_content).get();
  // The list not chosen is hidden as well, since buying the starter pack while the full list is
  // open changes which of the two is right.
  Set((starterTaken ? full_content : full_content_noStarter).get(), false);
  if (!shown) return;
  if (starterTaken) ShowList(*shown, obj_removeAds_noStart.get(), obj_masterPass_noStart.get());
  else ShowList(*shown, obj_removeAds_start.get(), obj_masterPass_start.get());
}

void PopupShop2::Btn_showMoreOffer() {
  // No method of this class clears the flag, so after one press the shop reopens on the full list
  // for as long as this component lives.
  opened = true;
  ShowMoreOffer();
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

// Does not activate the popup, so it can be called while the shop is closed to have the right
// entries ready.
void PopupShop2::ReloadShopAfferIAP() {
  if (opened) ShowMoreOffer();
  else SetUp();
}

void PopupShop2::CheckShopActive() {
  // Set before the reload, which reads it to choose the view. When the campaign does show ads, the
  // flag keeps its value and a player's earlier choice stands.
  if (CampaignWithoutAds()) opened = true;
  ReloadShopAfferIAP();
}

// The game:: prefix is needed: a plain OpenNote would find this member and not the free function.
// Both full lists' cards come through here and share currentNote, which Update also passes on so
// that a press can hide the note.
void PopupShop2::OpenNote(VipPassCard& vipCard) { game::OpenNote(currentNote, vipCard.noteGO.get()); }

void PopupShop2::Btn_openPopupBuyMasterPass() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  Set(obj_popupBuyMasterPass.get(), true);
  // The press is reported as coming from the shop itself; the featured list's pass button opens
  // the same panel through ShopContentStart and reports its own source.
  Analytics().iap_popup("woodpass", "popup_master_pass", "Shop_Click");
}

void PopupShop2::Btn_closePopupBuy() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  Set(obj_popupBuyMasterPass.get(), false);
}

void PopupShop2::Btn_close() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  // Hidden before the callback runs, so onClosed already finds the shop inactive. The callback is
  // optional, and calling an empty std::function would throw, hence the test.
  gameObject().SetActive(false);
  if (onClosed) onClosed();
}

// Gives the two largest units and drops the rest without rounding. 93599 seconds is 1 day and 7199
// seconds, so "1d 1h"; 86399 falls past both tests and gives "23h 59m". Below 3600 the minutes and
// seconds format takes over.
std::string PopupShop2::StringTime(std::int32_t t) {
  if (t >= 86400) return fmt::format("{}d {}h", t / 86400, t % 86400 / 3600);
  if (t < 3600) return GameHelper::FormatTimeMMSS(t);
  return fmt::format("{}h {}m", t / 3600, t % 3600 / 60);
}

void PopupShop2::Update() {
  HideNoteOnPress(context(), currentNote);
  // The time text is rewritten each frame, but only while the purchase panel is switched on and a
  // pass manager exists; until then the label keeps its last text.
  const engine::GameObject* panel = obj_popupBuyMasterPass.get();
  const MasterPassManager* pass = MasterPassManager::ins.get();
  if (panel && panel->activeSelf() && txt_timeLeftMasterpass && pass)
    txt_timeLeftMasterpass->text = StringTime(pass->timeLeft);
}

namespace {

// One list of the shop: a column that grows with its entries, hung from the viewport's top.
kit::Column AddList(engine::Context& context, engine::RectTransform& viewport, const char* name) {
  const kit::Column list = kit::AddColumn(context, name, viewport.transform(), {.spacing = 8, .padding = {0, 0, 6, 6}});
  kit::Free(list.rect());
  // Both anchors and the pivot sit at the top centre, so added height extends downwards. With a
  // centred pivot half of the growth would go above the view.
  list.rect().SetAnchorMin({0.5f, 1});
  list.rect().SetAnchorMax({0.5f, 1});
  list.rect().SetPivot({0.5f, 1});
  list.rect().SetAnchoredPosition({0, 0});
  return list;
}

engine::GameObject& PackEntry(engine::Context& context, const kit::Column& list, const char* name, const char* title,
                              const PackContents& pack, const char* id) {
  return AddOfferCard(context, list, name, title, ItemsOf(pack), id, kPlace, kCardSize).rect->gameObject();
}

// A pack of the featured view: its price button is the featured content's purchase by id.
engine::GameObject& FeaturedPack(engine::Context& context, const kit::Column& list, engine::Ref<ShopContentStart> start,
                                 const char* name, const char* title, const PackContents& pack, const char* id) {
  OfferCard card = AddOfferCard(context, list, name, title, ItemsOf(pack), id, kPlace, kCardSize);
  // The card's price object must carry a Button, as the result is dereferenced directly.
  engine::Button& buy = *card.price->gameObject().GetComponent<engine::Button>();
  // Listeners already on the button are dropped, so that one press runs only the handler added
  // below.
  buy.onClick.RemoveAllListeners();
  // The id is copied into a string owned by the handler, and the ref is tested on each press
  // because the component may be gone by then.
  buy.onClick.AddListener([start, offer = std::string(id)] { if (start) start->Btn_purchase(offer); });
  return card.rect->gameObject();
}

// The pass entry: its card opens the purchase panel.
engine::GameObject& PassEntry(engine::Context& context, const kit::Column& list, std::function<void()> open) {
  kit::RoundedBox& box = kit::AddBox(context, "MasterPass", list, kit::Sized({kCardSize.x, 110}), kit::palette::kPanel,
                                     kit::palette::kPanelEdge);
  const kit::Column face = kit::AsColumn(box.rectTransform(), {.spacing = 6, .padding = {6, 6, 8, 8}, .size = kit::StackSize::Placed});
  const kit::Row title = kit::AddRow(context, "Title", face, {.spacing = 6});
  kit::AddImage(context, "Wood", title, kit::Sized({34, 34}), kit::IconSprite(kit::IconKind::Wood));
  kit::AddTermLabel(context, "Name", title, kit::Sized({200, 28}), "shop_wood_pass", kit::type::kHeading);
  // The callback is moved into the button. The featured list passes ShopContentStart's handler and
  // the full lists pass PopupShop2's, which is what separates their analytics sources.
  kit::AddTermButton(context, face, {"Open", "shop_see_pass", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                     kit::Sized({180, 44})})
      .button->onClick.AddListener(std::move(open));
  return box.gameObject();
}

// One card per gold item, in the order of GoldItems; the amount is printed without group
// separators, so 25000 reads "25000 gold".
void GoldEntries(engine::Context& context, const kit::Column& list) {
  for (const ConsumableItem& gold : GoldItems())
    AddOfferCard(context, list, "Gold", fmt::format("{} gold", gold.gold), {{kit::IconKind::Gold, std::to_string(gold.gold)}},
                 gold.id, kPlace, {kCardSize.x, 120});
}

// Plain pointers to objects that live in the UI hierarchy; the builder stores them in the shop's
// refs straight away.
struct FullList {
  engine::RectTransform* rect;
  engine::GameObject* removeAds;
  engine::GameObject* pass;
};

// Runs once for each full list, so every entry exists twice and the VIP cards of each list go into
// the vector passed in. Leaving out the starter pack is the only difference in content.
FullList AddFullList(engine::Context& context, engine::RectTransform& viewport, PopupShop2& shop, bool withStarter,
                     std::vector<engine::Ref<VipPassCard>>& vipCards) {
  namespace id = product_ids;
  const kit::Column list = AddList(context, viewport, withStarter ? "FullList" : "FullListNoStarter");
  GoldEntries(context, list);
  if (withStarter) PackEntry(context, list, "Starter", "Starter pack", packs::kStarter, id::kStarter);
  engine::GameObject& removeAds = PackEntry(context, list, "RemoveAds", "No ads pack", packs::kRemoveAds, id::kRemoveAdsPack);
  // The handlers hold a ref and test it, so a press after the shop is destroyed does nothing.
  engine::Ref<PopupShop2> owner = &shop;
  engine::GameObject& pass = PassEntry(context, list, [owner] { if (owner) owner->Btn_openPopupBuyMasterPass(); });
  for (std::int32_t tier = 0; tier < 3; ++tier)
    vipCards.push_back(&AddVipPassCard(context, list, tier, [owner](VipPassCard& card) { if (owner) owner->OpenNote(card); }));
  // The order of this table is the order of the cards in the list. Each row refers to its pack and
  // does not copy it.
  const struct {
    const char* name;
    const char* title;
    const PackContents& pack;
    const char* id;
  } bundles[] = {{"Trainee", "Trainee pack", packs::kTrainee, id::kTrainee},
                 {"Carpenter", "Carpenter pack", packs::kCarpenter, id::kCarpenter},
                 {"Professional", "Professional pack", packs::kProfessional, id::kProfessional},
                 {"Engineer", "Engineer pack", packs::kEngineer, id::kEngineer},
                 {"Master", "Master pack", packs::kMaster, id::kMaster},
                 {"Legend", "Legend pack", packs::kLegend, id::kLegend}};
  for (const auto& b : bundles) PackEntry(context, list, b.name, b.title, b.pack, b.id);
  list.rect().gameObject().SetActive(false);
  return {&list.rect(), &removeAds, &pass};
}

// The pass purchase panel over the shop: the season's time left and the buy button.
void AddPassPanel(engine::Context& context, engine::Transform& root, PopupShop2& shop) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, root, "PopupBuyMasterPass", "Wood pass", kBuyPanelSize);
  // First sibling means drawn first, so the dimmer lies behind the panel and not over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 8, 12}, .size = kit::StackSize::Placed});
  kit::AddTermLabel(context, "Body", content, kit::Sized({260, 44}), "shop_pass_body", kit::type::kBody);
  // Starts empty; Update fills it once the panel is open.
  shop.txt_timeLeftMasterpass = &kit::AddLabel(context, "TimeLeft", content, kit::Sized({200, 28}), "", kit::type::kHeading);
  kit::AddSpring(context, content);
  AddPriceButton(context, content, "Buy", IAPManager::kMasterPassId, "popup_master_pass", kit::Sized({180, 48}));
  engine::Ref<PopupShop2> owner = &shop;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_closePopupBuy(); });
  shop.obj_popupBuyMasterPass = &frame.root->gameObject();
  frame.root->gameObject().SetActive(false);
}

}  // namespace

PopupShop2& BuildPopupShop2(engine::Context& context, engine::Transform& parent) {
  namespace id = product_ids;
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupShop2", "Shop", kPanelSize, {0, 10});
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& shop = root.AddComponent<PopupShop2>();
  engine::RectTransform& viewport = kit::AddRect(context, "View", frame.content->transform(), kit::Sized(kViewSize));
  // The image gives the mask its shape, and the mask clips the lists to this rectangle while they
  // scroll.
  viewport.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kInset;
  viewport.gameObject().AddComponent<engine::Mask>();
  auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
  scroll.viewport = &viewport;
  scroll.movementType = engine::MovementType::kClamped;
  shop.scrollView = &scroll;

  // The featured view: the pass, remove ads, the starter pack, then further packs; two of them show.
  const kit::Column featured = AddList(context, viewport, "Featured");
  auto& start = featured.rect().gameObject().AddComponent<ShopContentStart>();
  engine::Ref<ShopContentStart> handlers = &start;
  // The order must match the index tests in SetUp: a pack inserted at the front would take over
  // the pass's rule. Braces evaluate from left to right, so the cards are also created, and
  // stacked, in this order.
  shop.obj_pre_packs = {&PassEntry(context, featured, [handlers] { if (handlers) handlers->Btn_openPopupBuyMasterPass(); }),
                        &FeaturedPack(context, featured, handlers, "RemoveAds", "No ads pack", packs::kRemoveAds, id::kRemoveAdsPack),
                        &FeaturedPack(context, featured, handlers, "Starter", "Starter pack", packs::kStarter, id::kStarter),
                        &FeaturedPack(context, featured, handlers, "Trainee", "Trainee pack", packs::kTrainee, id::kTrainee),
                        &FeaturedPack(context, featured, handlers, "Carpenter", "Carpenter pack", packs::kCarpenter, id::kCarpenter)};
  // Indices 3 and 4, the Trainee and Carpenter packs, start hidden; SetUp switches one on when its
  // loop gets that far.
  for (std::size_t i = kFeatured + 1; i < shop.obj_pre_packs.size(); ++i) shop.obj_pre_packs[i]->SetActive(false);
  engine::Ref<PopupShop2> owner = &shop;
  kit::AddTermButton(context, featured, {"MoreOffers", "shop_more_offers", kit::ButtonStyle::Secondary,
                                         kit::ButtonBadge::None, 0, kit::Sized(kMoreSize)})
      .button->onClick.AddListener([owner] { if (owner) owner->Btn_showMoreOffer(); });
  shop.pre_content = &featured.rect();
  scroll.content = &featured.rect();

  const FullList full = AddFullList(context, viewport, shop, true, shop.allVipCards);
  shop.full_content = full.rect;
  shop.obj_removeAds_start = full.removeAds;
  shop.obj_masterPass_start = full.pass;
  const FullList noStarter = AddFullList(context, viewport, shop, false, shop.allVipCards_2);
  shop.full_content_noStarter = noStarter.rect;
  shop.obj_removeAds_noStart = noStarter.removeAds;
  shop.obj_masterPass_noStart = noStarter.pass;

  AddPassPanel(context, frame.root->transform(), shop);
  // Must come after AddPassPanel, which sets this ref; copied earlier it would be empty and the
  // featured pass button would open nothing.
  start.popupBuyMasterPass = shop.obj_popupBuyMasterPass;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  root.SetActive(false);
  return shop;
}

}  // namespace game
