// The pass screen's layout: the header with the tier, the woods or the bank
// and the season's time, the purchase line, the tier list, the purchase
// popup and the list preview, then the chest and the spin wheel over it.

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/pass/pass_data.h"
#include "game/store/iap_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/spin_master_pass.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/pass_cheat.h"
#endif

namespace game {
namespace {

namespace p = kit::palette;
namespace type = kit::type;

constexpr engine::Vec2 kPanelSize{350, 572};
// The panel sits above the banner's place.
constexpr engine::Vec2 kPanelOffset{0, 24};
// The width of the list, 24 less than the panel's 350.
constexpr float kWidth = 326;
constexpr engine::Vec2 kTierBadge{58, 58};
// Shared by the woods row and the bank row, so the header keeps its shape when one takes the
// other's place.
constexpr engine::Vec2 kBarSlot{150, 22};
constexpr engine::Vec2 kTimeSize{88, 22};
constexpr engine::Vec2 kListSize{kWidth, 322};
// The 12 matches the padding of 6 on either side that TierList gives the list: 326 - 12 = 314.
constexpr engine::Vec2 kCellSize{kWidth - 12, 70};
// Two sides and the tier column take 124 + 50 + 124 = 298, and the two gaps of 8 in Cell bring
// that to 314, the full width of a cell. Widening one part means narrowing another.
constexpr engine::Vec2 kSideSize{124, 64};
constexpr engine::Vec2 kTierColumn{50, 64};
constexpr engine::Vec2 kBuySize{190, 46};
constexpr engine::Vec2 kPreviewSize{170, 120};
// The 0.7 is the opacity, so a claimed reward can still be made out under the wash.
constexpr engine::Color kClaimedWash = engine::Color::FromRgb(0xF6EBD7, 0.7f);

// Returns the fill and not the track, since the fill is what the screen keeps and updates. It is 6
// smaller than the track both ways: a slot of 150 by 22 gets a fill of 144 by 16 with a rim of 3.
// Half the height as corner radius gives the track round ends.
engine::UiImage& Bar(engine::Context& context, engine::Transform& slot, engine::Vec2 size, engine::Color fill) {
  kit::RoundedBox& track = kit::AddBox(context, "Track", slot, kit::Sized(size), p::kInset, p::kPanelEdge, size.y / 2);
  engine::UiImage& bar = kit::AddImage(context, "Fill", track.transform(), kit::Sized(size - engine::Vec2{6, 6}), "");
  bar.color = fill;
  // The filled type is what lets `fillAmount` cut the bar; it starts empty and SetUp or
  // SetupProgressChung writes the real share.
  bar.type = engine::ImageType::kFilled;
  bar.fillAmount = 0;
  return bar;
}

// The woods row: the bar in its own slot (the walk-through lifts the bar out of it), its count over it.
engine::GameObject& WoodsRow(engine::Context& context, const kit::Column& column, PopupMasterPass& screen) {
  const kit::Row row = kit::AddRow(context, "Woods", column, {.spacing = 4});
  kit::AddImage(context, "Wood", row, kit::Sized({24, 24}), kit::IconSprite(kit::IconKind::Wood));
  // The slot is the row's own child and keeps the space, so the row does not close up while the
  // inner rect is away.
  engine::RectTransform& slot = kit::AddRect(context, "ProgressSlot", row, kit::Sized(kBarSlot));
  engine::RectTransform& progress = kit::AddRect(context, "Progress", slot.transform(), kit::Sized(kBarSlot));
  screen.img_progress = &Bar(context, progress.transform(), kBarSlot, p::kGreen);
  // A child of the inner rect and not of the slot, so the count moves together with the bar.
  screen.txt_progress = &kit::AddLabel(context, "Count", progress.transform(), kit::Sized(kBarSlot), "", type::kCaption);
  return row.rect().gameObject();
}

// Built to the same measures as the woods row, because the two stand in for each other:
// SetupProgressChung shows this one at the last tier and the woods row below it.
engine::GameObject& BankRow(engine::Context& context, const kit::Column& column, PopupMasterPass& screen) {
  const kit::Row row = kit::AddRow(context, "Bank", column, {.spacing = 4});
  kit::AddImage(context, "Gold", row, kit::Sized({24, 24}), kit::IconSprite(kit::IconKind::Gold));
  engine::RectTransform& slot = kit::AddRect(context, "BankSlot", row, kit::Sized(kBarSlot));
  screen.img_progressBank = &Bar(context, slot.transform(), kBarSlot, p::kGold);
  screen.txt_progressBank = &kit::AddLabel(context, "Count", slot.transform(), kit::Sized(kBarSlot), "", type::kCaption);
  return row.rect().gameObject();
}

// Builds the tier badge, the progress column and the time from left to right, and hands the parts
// that change to `screen`. Their texts are placeholders until the set-up and Update write them.
void Header(engine::Context& context, const kit::Column& content, PopupMasterPass& screen) {
  const kit::Row header = kit::AddRow(context, "Header", content, {.spacing = 8});
  kit::RoundedBox& badge = kit::AddBox(context, "Tier", header, kit::Sized(kTierBadge), p::kGold, p::kGoldEdge, 14);
  kit::AddLabel(context, "Caption", badge.transform(), {{0.5f, 1}, {0, -10}, {54, 16}}, kit::Term(context, "pass_tier"),
                type::kMinimum);
  screen.txt_level = &kit::AddLabel(context, "Number", badge.transform(), {{0.5f, 0.5f}, {0, -6}, {54, 30}}, "0", type::kHeading);
  const kit::Column middle = kit::AddColumn(context, "Progress", header, {.spacing = 2, .across = kit::Align::Start});
  // Both rows go into the same column and are active as built; the first set-up hides one of them.
  screen.obj_level = &WoodsRow(context, middle, screen);
  screen.obj_goldBank = &BankRow(context, middle, screen);
  screen.txt_bankLook = &kit::AddLabel(context, "BankLook", middle, kit::Sized({178, 30}), "", type::kMinimum, p::kInkSoft);
  const kit::Column time = kit::AddColumn(context, "Time", header, {.spacing = 0});
  kit::AddLabel(context, "Caption", time, kit::Sized(kTimeSize), kit::Term(context, "pass_ends_in"), type::kMinimum, p::kInkSoft);
  screen.txt_timeLeft = &kit::AddLabel(context, "Left", time, kit::Sized(kTimeSize), "", type::kCaption);
}

// The buy button and the "Activated" box are both made at kBuySize, and the set-up shows one of
// them depending on whether the pass is bought, so the line keeps its width.
void PurchaseLine(engine::Context& context, const kit::Column& content, PopupMasterPass& screen,
                  const engine::Ref<PopupMasterPass>& self) {
  const kit::Row line = kit::AddRow(context, "Purchase", content, {.spacing = 8});
  kit::KitButton buy = kit::AddButton(context, line, {"Activate", kit::Term(context, "pass_unlock"), kit::ButtonStyle::Purple,
                                                      kit::ButtonBadge::None, 0, kit::Sized(kBuySize)});
  // The listener outlives this call, so it captures `self` by value: that copies the Ref itself,
  // although the parameter is a reference. The same holds for the other listeners of this screen.
  buy.button->onClick.AddListener([self] { if (self) self->Btn_showPopupBuyMasterPass(); });
  screen.obj_buttonActivate = &buy.button->gameObject();
  kit::RoundedBox& bought = kit::AddBox(context, "Activated", line, kit::Sized(kBuySize), p::kPrimary, p::kPrimaryEdge, 14);
  kit::AddLabel(context, "Label", bought.transform(), kit::Sized(kBuySize - engine::Vec2{10, 8}),
                kit::Term(context, "pass_active"), type::kBody, p::kTextLight);
  screen.obj_btnActivated = &bought.gameObject();
  kit::KitButton info = kit::AddButton(context, line, {"Info", "?", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                                       kit::Sized({46, 46})});
  info.button->onClick.AddListener([self] { if (self) self->Btn_openTutorial(); });
}

// One side of a cell: the reward's face, its highlight behind and its marks over it, in a slot of its own.
PassRewardSide Side(engine::Context& context, const kit::Row& row, const char* name, bool vip,
                    engine::RectTransform*& area) {
  // Besides the side itself, `area` hands back the inner rect, which the struct has no field for.
  // Cell needs it for the button, the lock and the tutorial.
  PassRewardSide side;
  // The slot holds the place in the row while the area inside it can be lifted out with all that
  // it carries.
  engine::RectTransform& slot = kit::AddRect(context, name, row, kit::Sized(kSideSize));
  area = &kit::AddRect(context, "Area", slot.transform(), kit::Sized(kSideSize));
  // Added before the face so that it lies behind it, and 6 larger both ways, so a rim of 3 shows
  // around the reward when it can be claimed.
  kit::RoundedBox& glow = kit::AddBox(context, "CanClaim", area->transform(), kit::Sized(kSideSize + engine::Vec2{6, 6}),
                                      p::kPrimary, p::kPrimaryEdge, 14);
  side.obj_canClaim = &glow.gameObject();
  kit::RoundedBox& face = kit::AddBox(context, "Face", area->transform(), kit::Sized(kSideSize), vip ? p::kSand : p::kInset,
                                      p::kPanelEdge, 12);
  // Left without a sprite, like the empty label after it: SetupGift fills both once the table is
  // read.
  side.icon = &kit::AddImage(context, "Icon", face.transform(), {{0, 0.5f}, {30, 0}, {44, 44}}, "");
  side.txt_value = &kit::AddLabel(context, "Value", face.transform(), {{1, 0.5f}, {-34, 0}, {60, 28}}, "", type::kBody);
  // A claimed reward is washed out under a small pill.
  kit::RoundedBox& claimed = kit::AddBox(context, "Claimed", area->transform(), kit::Sized(kSideSize), kClaimedWash,
                                         kClaimedWash, 12);
  // A child of the wash, so showing or hiding `obj_claimed` takes the pill and its label along.
  kit::RoundedBox& pill = kit::AddBox(context, "Pill", claimed.transform(), {{0.5f, 0}, {0, 12}, {86, 22}}, p::kPrimary,
                                      p::kPrimaryEdge, 11);
  kit::AddLabel(context, "Label", pill.transform(), kit::Sized({80, 18}), kit::Term(context, "pass_claimed"), type::kMinimum,
                p::kTextLight);
  side.obj_claimed = &claimed.gameObject();
  // The face takes the touch.
  area->gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0);
  return side;
}

PassCell& Cell(engine::Context& context, engine::Transform& list, std::int32_t tier) {
  // This outer rect keeps the cell's size in the list, so the neighbours stay in place when the
  // body is switched off.
  engine::RectTransform& rect = kit::AddRect(context, "Tier" + std::to_string(tier), list, kit::Sized(kCellSize));
  auto& cell = rect.gameObject().AddComponent<PassCell>();
  // The body goes while the list shows the cell nowhere.
  engine::RectTransform& body = kit::AddStretched(context, "Body", rect.transform());
  const kit::Row row = kit::AsRow(body, {.spacing = 8, .along = kit::Align::Center, .size = kit::StackSize::Placed});
  // Side sets both pointers through its reference parameter, so they are valid only after the two
  // Side calls below.
  engine::RectTransform* freeArea = nullptr;
  engine::RectTransform* vipArea = nullptr;
  // The order of building is the order across the row: free side, tier column, pass side.
  cell.free = Side(context, row, "Free", false, freeArea);
  engine::RectTransform& column = kit::AddRect(context, "Tier", row, kit::Sized(kTierColumn));
  kit::AddBox(context, "Badge", column.transform(), {{0.5f, 0.5f}, {0, 6}, {38, 38}}, p::kWood, p::kWoodDark, 19);
  cell.txt_level = &kit::AddLabel(context, "Number", column.transform(), {{0.5f, 0.5f}, {0, 6}, {36, 24}},
                                  std::to_string(tier), type::kBody, p::kTextLight);
  engine::RectTransform& barSlot = kit::AddRect(context, "Bar", column.transform(), {{0.5f, 0.5f}, {0, -24}, {44, 10}});
  // The bar below the badge shows how far the woods have come to this tier; SetUp sets it to full,
  // partial or empty.
  cell.img_process = &Bar(context, barSlot.transform(), {44, 10}, p::kGreen);
  cell.vip = Side(context, row, "Vip", true, vipArea);
  // Added after Side has placed the face and the marks, so the lock covers all of them. It hangs
  // on the area and so moves with it.
  kit::RoundedBox& lock = kit::AddBox(context, "Lock", vipArea->transform(), kit::Sized(kSideSize),
                                      engine::Color::FromRgb(0x2B2F3A, 0.45f), engine::Color::FromRgb(0x2B2F3A, 0.45f), 12);
  kit::AddLabel(context, "Label", lock.transform(), {{1, 1}, {-30, -12}, {52, 18}}, kit::Term(context, "pass_locked"),
                type::kMinimum, p::kTextLight);
  cell.obj_lockVip = &lock.gameObject();
  cell.rewardFreeArea = freeArea;
  engine::Ref<PassCell> self = &cell;
  // Both areas take touches in every state, locked or claimed; Claim decides from the permission
  // flags whether a touch claims, previews or does nothing.
  freeArea->gameObject().AddComponent<engine::Button>().onClick.AddListener([self] { if (self) self->Btn_claimFree(); });
  vipArea->gameObject().AddComponent<engine::Button>().onClick.AddListener([self] { if (self) self->Btn_claimVip(); });
  return cell;
}

void TierList(engine::Context& context, const kit::Column& content, PopupMasterPass& screen) {
  const kit::Row titles = kit::AddRow(context, "Sides", content, {.spacing = 8});
  kit::AddLabel(context, "Free", titles, kit::Sized({kSideSize.x, 20}), kit::Term(context, "free"), type::kCaption);
  // An empty piece as wide as the tier column, with the same gaps of 8 as in a cell, puts each
  // title over its side.
  kit::AddSpace(context, titles, kTierColumn.x);
  kit::AddLabel(context, "Vip", titles, kit::Sized({kSideSize.x, 20}), kit::Term(context, "pass_side_pass"), type::kCaption);
  const kit::ScrollList list = kit::AddScrollList(context, "List", content, kit::Sized(kListSize), {6, 6, 6, 6}, 6, p::kInset);
  auto& culling = list.scroll->gameObject().AddComponent<kit::ScrollListCulling>();
  // The scroll object's own rect is the window against which the cells are tested, and `content`
  // is what moves behind it.
  culling.viewport = list.scroll->gameObject().GetComponent<engine::RectTransform>();
  culling.content = list.content;
  screen.shopScrollRect = list.scroll;
  screen.contentPanel = list.content;
  // Includes tier 0 and kLastPassTier itself. The cells are pushed in tier order, because SetUp
  // takes a cell's place in the vector as its tier and Claim then claims that tier.
  for (std::int32_t tier = 0; tier <= kLastPassTier; ++tier) screen.passCells.push_back(&Cell(context, list.content->transform(), tier));
}

void BuyPopup(engine::Context& context, engine::Transform& root, PopupMasterPass& screen,
              const engine::Ref<PopupMasterPass>& self) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, root, "PopupBuyMasterPass", kit::Term(context, "pass_buy_title"), {320, 360});
  // A new child lies over the earlier ones, so the dimmer is moved to the front of the order to
  // end up behind the panel.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  frame.closeButton->onClick.AddListener([self] { if (self) self->Btn_closePopupBuyMasterPass(); });
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 10, .padding = {10, 10, 10, 16}, .size = kit::StackSize::Placed});
  kit::AddImage(context, "Chest", content, kit::Sized({90, 90}), kit::IconSprite(kit::IconKind::Chest));
  kit::AddLabel(context, "Body", content, kit::Sized({290, 70}), kit::Term(context, "pass_buy_body"), type::kBody);
  const kit::Row time = kit::AddRow(context, "Time", content, {.spacing = 6});
  kit::AddLabel(context, "Caption", time, kit::Sized({120, 22}), kit::Term(context, "pass_ends_in"), type::kCaption, p::kInkSoft);
  screen.txt_timeLeft_popupBuy = &kit::AddLabel(context, "Left", time, kit::Sized({100, 22}), "", type::kCaption);
  // Takes up the spare height, which pushes the buy button to the bottom of the panel.
  kit::AddSpring(context, content);
  // The store's price as it shows it; the plain word until the store has the product.
  std::string price = kit::Term(context, "buy");
  if (const IAPManager* store = IAPManager::Ins.get())
    if (std::string shown = store->GetLocalPrice(IAPManager::kMasterPassId); !shown.empty()) price = std::move(shown);
  kit::KitButton buy = kit::AddButton(context, content, {"Buy", price, kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                                         kit::Sized({200, 56})});
  buy.button->onClick.AddListener([self] { if (self) self->Btn_iapMasterPass(); });
  // The root is kept and not the panel, so the dimmer comes and goes with the popup.
  screen.popupBuyMasterPass = &frame.root->gameObject();
  frame.root->gameObject().SetActive(false);
}

// The bubble hangs on the screen's root and not on a cell, so one bubble serves every tier and
// does not scroll with the list. That is why OpenPreview has to convert the cell's position.
void Preview(engine::Context& context, engine::Transform& root, PopupMasterPass& screen) {
  kit::RoundedBox& bubble = kit::AddBox(context, "Preview", root, kit::Sized(kPreviewSize), p::kToast, p::kToast, 12);
  // 12 less than the bubble both ways, 158 by 108, which leaves a margin of 6 around the text.
  screen.txt_xemTruoc = &kit::AddLabel(context, "Text", bubble.transform(), kit::Sized(kPreviewSize - engine::Vec2{12, 12}),
                                       "", type::kCaption, p::kTextLight);
  screen.obj_xemTruoc = &bubble.rectTransform();
  // Stays hidden until OpenPreview has set its text and its place.
  bubble.gameObject().SetActive(false);
}

}  // namespace

// Builds the content column from top to bottom, then the layers over it. Later children of the
// root lie over earlier ones, so the purchase popup covers the preview, and the chest and the
// wheel cover both.
PopupMasterPass& BuildPopupMasterPass(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupMasterPass", kit::Term(context, "pass_title"), kPanelSize,
                                               kPanelOffset);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& screen = root.AddComponent<PopupMasterPass>();
  // The button listeners share this Ref and test it, so a click does nothing once the screen is
  // gone.
  engine::Ref<PopupMasterPass> self = &screen;
  frame.closeButton->onClick.AddListener([self] { if (self) self->Btn_close(); });
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 6, .padding = {6, 6, 4, 8}, .size = kit::StackSize::Placed});
  Header(context, content, screen);
  PurchaseLine(context, content, screen, self);
  TierList(context, content, screen);
  Preview(context, frame.root->transform(), screen);
  BuyPopup(context, frame.root->transform(), screen, self);
  screen.popupPassChest = &BuildPopupPassChest(context, frame.root->transform());
  // The same place that ShowClaim names when it opens a lone card pack, so chest rewards and
  // single packs count as coming from one source.
  screen.popupPassChest->place = MasterPassManager::kRewardPlace;
  screen.spinMasterPass = &BuildSpinMasterPass(context, frame.root->transform());
  // Has to be called here, while building: the root is hidden a few steps later, and a grant must
  // reach the screen even if it is never shown.
  screen.FollowPassPurchase();
#if NEMBRIX_MARKETING_BUILD
  PlacePassCheat(context, frame.root->transform(), screen);
#endif
  // Hidden only after every part is in place, the same state that Btn_close returns it to.
  root.SetActive(false);
  return screen;
}

}  // namespace game
