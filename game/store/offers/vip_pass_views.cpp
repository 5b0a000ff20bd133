/*
 * Builds the VIP pass cards and two home popups, and runs what their buttons do. QAManager holds
 * the pass clocks and pays the daily gold, SaveData holds the unclaimed days; a card polls both
 * once a second and picks its look from them. A claim goes from the card to QAManager, after which
 * the reward popup is filled, activated and plays a timed reveal. Both popups read their fields in
 * OnEnable, so callers set openPopupIndex, or the skin and the tiles, before activating them.
 * Tiers are numbered 0, 1 and 2, and that number indexes the tables below, the configuration rows
 * and allVipCards.
 */
#include "game/store/offers/vip_pass_views.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/store/offer_catalogue.h"
#include "game/store/offer_config_records.h"
#include "game/store/offers/iap_price_txt.h"
#include "game/store/offers/offer_card.h"
#include "game/store/qa_manager.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"

namespace game {
namespace {

// These five tables share one order: 3, 7, then 30 days. A new tier needs an entry in each of
// them, and the loops that stop at 3, here and in QAManager, need the new count.
constexpr const char* kVipIds[] = {product_ids::kVipPass3, product_ids::kVipPass7, product_ids::kVipPass30};
constexpr const char* kVipPackIds[] = {"vip3days", "vip7days", "vip30days"};
constexpr const char* kVipTitles[] = {"3-day VIP", "7-day VIP", "30-day VIP"};
constexpr const char* kVipTabs[] = {"3 days", "7 days", "30 days"};
constexpr const char* kChestSkins[] = {"01", "02", "03"};
constexpr engine::Vec2 kCardSize{316, 236};
constexpr engine::Vec2 kLineSize{290, 22};
constexpr engine::Vec2 kButtonSize{200, 48};
// The hourglass time a VIP tile is handed; its kinds never show it.
constexpr std::int32_t kVipHourglassSeconds = 900;
// Counted from one frame after the chest starts to pop. The pop takes 0.6 s of it, so about 1 s of
// stillness is left before the first tile.
constexpr float kRevealSeconds = 1.6f;
// The reward chest's opening: the popup fades in, the chest pops, the tiles' icons grow out one by one.
constexpr float kFadeSeconds = 0.5f;
constexpr float kChestOpenSeconds = 0.6f;
constexpr float kTileSeconds = 0.8f;
// Shorter than kTileSeconds, so neighbouring icons grow at the same time: the second starts while
// the first still has 0.65 s to go.
constexpr float kBetweenTiles = 0.15f;
constexpr float kIconStartScale = 0.3f;

void Set(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const engine::Ref<engine::UiText>& label, std::string text) {
  if (engine::UiText* l = label.get()) l->text = std::move(text);
}

void Click(SOUND_TYPE sound = SOUND_TYPE::UI_CLICK) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

// Can be negative for a pass that had already run out when its timer was set up, so callers
// compare with <= 0 and not with == 0.
std::int32_t SecondsLeft(const QAManager& offers, std::int32_t tier) {
  return tier == 0 ? offers.timeEndVip3 : tier == 1 ? offers.timeEndVip7 : offers.timeEndVip30;
}

bool Active(const QAManager& offers, std::int32_t tier) {
  return tier == 0 ? offers.isVip3 : tier == 1 ? offers.isVip7 : offers.isVip30;
}

std::int32_t RewardRemain(const SaveData& data, std::int32_t tier) {
  return tier == 0 ? data.vip3RewardRemain : tier == 1 ? data.vip7RewardRemain : data.vip30RewardRemain;
}

// Null without a QAManager, and for a tier the configuration has no row for: a remote list may be
// shorter than three. The pointer leads into the live configuration, which a remote read replaces,
// so use it at once and don't keep it.
const VipPassData* RowOf(std::int32_t tier) {
  const QAManager* offers = QAManager::instance.get();
  if (!offers || tier < 0 || tier >= static_cast<std::int32_t>(offers->vipPassDatas.allVipPassData.size())) return nullptr;
  return &offers->vipPassDatas.allVipPassData[tier];
}

PopupVipReward* RewardPopup() {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry ? registry->CheckInstancePopupPrebab<PopupVipReward>() : nullptr;
}

}  // namespace

// ---- The card ----

void VipPassCard::SetupVipPassCard(const VipPassData& row) {
  // The labels are a snapshot of the row; a changed configuration shows up on the card after
  // another call.
  WriteGrant(row);
  Write(timeRemoveAdsText, std::to_string(row.timeRemoveAds) + " days");
  // timeBonus is a multiplier and the label shows just the gain: 1.2 gives 1.2 * 100 - 100 = 20,
  // written "20%". The g format drops trailing zeros and hides small float errors.
  Write(timePlayExtraText, fmt::format("{:g}%", row.timeBonus * 100.0f - 100.0f));
  Write(dailyGoldRwText, std::to_string(row.dailyGold));
  Write(totalGoldRwText, std::to_string(row.totalGold));
  // Kept for ClaimDailyReward, which hands it to QAManager as the pay per day, so the player gets
  // the amount the card displays.
  dailyGold = row.dailyGold;
}

void VipPassCard::OnEnable() { SetupVip(); }

void VipPassCard::SetupVip() {
  engine::log::Info("Setup Vip Card {}", vipPassId == 0 ? 3 : vipPassId == 1 ? 7 : 30);
  // A hidden card does nothing here; its OnEnable calls this again when it comes into view.
  if (!gameObject().activeInHierarchy()) return;
  // The old loop goes first, because SetupVip can be called while one is running and two loops
  // would refresh the card side by side.
  StopRoutine(refresh_);
  refresh_ = StartRoutine(RefreshEverySecond());
}

engine::Routine VipPassCard::RefreshEverySecond() {
  // Starts from the owned look, which Refresh turns back to the buy look if the pass isn't owned.
  // The loop ends at that point, so a purchase made later needs a new SetupVip to bring the claim
  // button back.
  Set(buyBtn.get(), false);
  Set(claimBtn.get(), true);
  while (Refresh()) co_await engine::WaitSeconds{1};
}

bool VipPassCard::Refresh() {
  QAManager* offers = QAManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  if (!offers || !data) return false;
  const std::int32_t secondsLeft = SecondsLeft(*offers, vipPassId);
  const std::int32_t remain = RewardRemain(*data, vipPassId);
  // Both conditions are needed: days left unclaimed outlast the pass time, so an expired pass with
  // remain 2 still shows the claim button.
  if (secondsLeft <= 0 && remain == 0) {
    Set(buyBtn.get(), true);
    Set(claimBtn.get(), false);
    Write(vipStatus, "Not purchased");
    return false;
  }
  // One less than the claimable days, so -1 means nothing to claim. Three claimable days give
  // dayLeft 2 and the text "Claim 3 days"; one gives 0 and "Claim 1 day".
  dayLeft = offers->VipDaysToClaim(vipPassId) - 1;
  // With no days left to pay, the button serves as a clock for the rest of the pass.
  // VipDaysToClaim is capped by remain, so dayLeft is -1 here and the button is disabled below.
  if (remain == 0) Write(claimBtnText, QAManager::ConvertSecToTime(secondsLeft));
  else if (dayLeft < 0) Write(claimBtnText, "Next claim in\n" + offers->GetTimeVipRewardRemainStr(vipPassId));
  else Write(claimBtnText, fmt::format("Claim {} {}", dayLeft + 1, dayLeft == 0 ? "day" : "days"));
  if (auto* button = claimBtn ? claimBtn->GetComponent<engine::Button>() : nullptr) button->interactable = dayLeft >= 0;
  Write(vipStatus, Active(*offers, vipPassId) ? QAManager::ConvertSecToTime(secondsLeft) : "00:00:00");
  return true;
}

void VipPassCard::ClaimDailyReward() {
  QAManager* offers = QAManager::instance.get();
  if (!offers || dayLeft < 0) return;
  // The gold is added and saved in this call. What follows is display, so a reward popup that
  // can't be found costs the player nothing.
  const std::int32_t gold = offers->ClaimVipDailyGold(vipPassId, dailyGold);
  if (gold <= 0) return;
  Click();
  if (PopupVipReward* reward = RewardPopup()) {
    reward->skin = kChestSkins[vipPassId];
    // Restarts the tile count so that the gold lands in the first tile. Skin, count and tile have
    // to be in place before SetActive, since the popup's OnEnable writes the skin and starts the
    // reveal, which reads the count.
    reward->soLuongQua = 0;
    reward->SetUpReward(RewardChestType::gold, gold);
    // No popup to return to: Btn_claim then just closes the chest.
    reward->prevGO = nullptr;
    reward->gameObject().SetActive(true);
  }
  // The VIP popup gives way to the chest.
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  if (PopupVipPass* vip = registry ? registry->CheckInstancePopupPrebab<PopupVipPass>() : nullptr)
    vip->gameObject().SetActive(false);
  // Refreshes at once instead of at the next tick, so dayLeft drops to -1 and a second press finds
  // nothing to claim.
  Refresh();
}

// Builds one card and wires its buttons. The handlers hold a Ref and test it on each click instead
// of keeping a bare pointer to the card. Called twice per tier by BuildPopupVipPass, so two cards
// can show the same pass; they agree because both read QAManager and the save.
VipPassCard& AddVipPassCard(engine::Context& context, engine::Transform& parent, std::int32_t tier,
                            std::function<void(VipPassCard&)> openNote) {
  kit::RoundedBox& box = kit::AddBox(context, fmt::format("VipCard{}", tier), parent, kit::Sized(kCardSize),
                                     kit::palette::kPanel, kit::palette::kGoldEdge);
  auto& card = box.gameObject().AddComponent<VipPassCard>();
  card.vipPassId = tier;
  card.openNote = std::move(openNote);
  const kit::Column face = kit::AsColumn(box.rectTransform(), {.spacing = 3, .padding = {6, 6, 6, 8}, .size = kit::StackSize::Placed});
  const kit::Row head = kit::AddRow(context, "Head", face, {.spacing = 6});
  kit::AddLabel(context, "Title", head, kit::Sized({196, 28}), kVipTitles[tier], kit::type::kHeading);
  engine::Ref<VipPassCard> owner = &card;
  kit::AddButton(context, head, {"Info", "i", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({36, 32})})
      .button->onClick.AddListener([owner] { if (owner && owner->openNote) owner->openNote(*owner); });
  // What taking it gives, one label each.
  AddGrantLabels(context, face, card);
  const kit::Row perks = kit::AddRow(context, "Perks", face, {.spacing = 4});
  kit::AddLabel(context, "NoAds", perks, kit::Sized({60, 20}), "No ads", kit::type::kCaption);
  card.timeRemoveAdsText = &kit::AddLabel(context, "NoAdsDays", perks, kit::Sized({60, 20}), "", kit::type::kCaption);
  kit::AddLabel(context, "Time", perks, kit::Sized({96, 20}), "Level time +", kit::type::kCaption);
  card.timePlayExtraText = &kit::AddLabel(context, "TimeBonus", perks, kit::Sized({50, 20}), "", kit::type::kCaption);
  const kit::Row daily = kit::AddRow(context, "Daily", face, {.spacing = 4});
  kit::AddLabel(context, "DailyLabel", daily, kit::Sized({110, 20}), "Gold every day", kit::type::kCaption);
  card.dailyGoldRwText = &kit::AddLabel(context, "DailyGold", daily, kit::Sized({50, 20}), "", kit::type::kCaption);
  kit::AddLabel(context, "TotalLabel", daily, kit::Sized({50, 20}), "Total", kit::type::kCaption);
  card.totalGoldRwText = &kit::AddLabel(context, "TotalGold", daily, kit::Sized({60, 20}), "", kit::type::kCaption);
  card.vipStatus = &kit::AddLabel(context, "Status", face, kit::Sized(kLineSize), "Not purchased", kit::type::kCaption);
  kit::AddSpring(context, face);
  card.buyBtn = &AddPriceButton(context, face, "Buy", kVipIds[tier], "vip_shop", kit::Sized(kButtonSize)).gameObject();
  kit::KitButton claim = kit::AddButton(context, face, {"Claim", "Claim", kit::ButtonStyle::Secondary,
                                                        kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  card.claimBtn = &claim.button->gameObject();
  card.claimBtnText = claim.label;
  // The three numbered claim methods do the same thing; the tier comes from vipPassId, so this one
  // serves the 7-day and 30-day cards too.
  claim.button->onClick.AddListener([owner] { if (owner) owner->ClaimDailyReward3(); });
  card.claimBtn->SetActive(false);
  // The note: what the pass gives, laid over the card's top.
  kit::RoundedBox& note = kit::AddBox(context, "Note", box.transform(), {{0.5f, 1}, {0, -70}, {280, 60}},
                                      kit::palette::kToast, kit::palette::kToast, 10);
  kit::Free(note.rectTransform());
  kit::AddLabel(context, "Text", note.transform(), kit::Sized({264, 52}),
                "No forced ads, more level time and gold every day of the pass", kit::type::kCaption,
                kit::palette::kTextLight);
  card.noteGO = &note.gameObject();
  note.gameObject().SetActive(false);
  // Without a row the card stays usable but its amounts stay blank, and dailyGold keeps its
  // default of 50.
  if (const VipPassData* row = RowOf(tier)) card.SetupVipPassCard(*row);
  return card;
}

// ---- The VIP popup ----

void PopupVipPass::OpenNote(VipPassCard& card) { game::OpenNote(currentNote, card.noteGO.get()); }

// Hides the four views first and then shows the one openPopupIndex names, so nothing remains from
// the last opening. Index 2, for example, shows triggers[1], the 7-day view, and reports
// "vip7days". The general view sends no such event.
void PopupVipPass::OnEnable() {
  Set(popupGeneral.get(), false);
  engine::GameObject* triggers[] = {popupTriggerVip3.get(), popupTriggerVip7.get(), popupTriggerVip30.get()};
  for (engine::GameObject* trigger : triggers) Set(trigger, false);
  if (openPopupIndex == 0) {
    Set(popupGeneral.get(), true);
    // Called for the three cards, but just the one on the open tab passes the visibility test in
    // SetupVip; the others start when ShowTier activates them.
    for (auto& card : allVipCards)
      if (card) card->SetupVip();
  } else if (openPopupIndex >= 1 && openPopupIndex <= 3) {
    Set(triggers[openPopupIndex - 1], true);
    Analytics().iap_popup(kVipPackIds[openPopupIndex - 1], "popup_vip_pass", "Popup_Enable");
  }
}

// Runs each frame while the popup is active. currentNote is shared with OpenNote, which passes it
// along with the card's own note.
void PopupVipPass::Update() { HideNoteOnPress(context(), currentNote); }

// Relies on allVipCards being filled in tier order. A tier outside 0-2 matches no card and hides
// them all.
void PopupVipPass::ShowTier(std::int32_t tier) {
  for (std::size_t i = 0; i < allVipCards.size(); ++i)
    if (allVipCards[i]) allVipCards[i]->gameObject().SetActive(static_cast<std::int32_t>(i) == tier);
}

void PopupVipPass::CloseBtn() {
  Click();
  Set(popupVipPass.get(), false);
  // Called after the popup is hidden, so the listener sees it already closed.
  if (onClosed) onClosed();
}

PopupVipPass& BuildPopupVipPass(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupVipPass", "VIP pass", {340, 400});
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupVipPass>();
  popup.popupVipPass = &root;
  engine::Ref<PopupVipPass> owner = &popup;
  auto note = [owner](VipPassCard& card) { if (owner) owner->OpenNote(card); };
  // The general view: a tab per tier over that tier's card.
  const kit::Column general = kit::AddColumn(context, "General", frame.content->transform(), {.spacing = 8, .padding = {0, 0, 6, 0}});
  kit::Free(general.rect());
  general.rect().SetAnchoredPosition({0, 0});
  popup.thisRectTf = &general.rect();
  popup.popupGeneral = &general.rect().gameObject();
  const kit::Row tabs = kit::AddRow(context, "Tabs", general, {.spacing = 6});
  engine::RectTransform& cards = kit::AddRect(context, "Cards", general, kit::Sized(kCardSize));
  // Addresses of the popup's three fields, so that the loop below can fill each by its tier.
  engine::Ref<engine::GameObject>* triggers[] = {&popup.popupTriggerVip3, &popup.popupTriggerVip7, &popup.popupTriggerVip30};
  for (std::int32_t tier = 0; tier < 3; ++tier) {
    VipPassCard& card = AddVipPassCard(context, cards.transform(), tier, note);
    card.gameObject().SetActive(tier == 0);
    // These cards alone go into allVipCards. The second card of each tier, under its trigger view,
    // is left out and starts its refresh from its own OnEnable.
    popup.allVipCards.push_back(&card);
    kit::AddButton(context, tabs, {fmt::format("Tab{}", tier), kVipTabs[tier], kit::ButtonStyle::Secondary,
                                   kit::ButtonBadge::None, 0, kit::Sized({100, 40})})
        .button->onClick.AddListener([owner, tier] { if (owner) owner->ShowTier(tier); });
    engine::RectTransform& single = kit::AddRect(context, fmt::format("Trigger{}", tier), frame.content->transform(),
                                                 kit::Sized(kCardSize));
    AddVipPassCard(context, single.transform(), tier, note);
    *triggers[tier] = &single.gameObject();
    single.gameObject().SetActive(false);
  }
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->CloseBtn(); });
  return popup;
}

// ---- The reward chest ----

void PopupVipReward::SetUpReward(RewardChestType type, std::int32_t amount) {
  // The count before this call is the slot to fill: the first call after a reset takes slot 0 and
  // leaves soLuongQua at 1. Whoever fills the popup starts from a count of 0, which Btn_claim
  // restores.
  const std::size_t slot = static_cast<std::size_t>(soLuongQua);
  ++soLuongQua;
  switch (type) {
    // Set rather than added, so a second gold reward replaces the first. It is recorded before the
    // slot test below, so Btn_claim reports the gold even if no tile was free for it.
    case RewardChestType::gold: goldValue = amount; break;
    case RewardChestType::unscrew:
    case RewardChestType::key:
    case RewardChestType::undo:
    case RewardChestType::hammer:
    case RewardChestType::live: break;
    default: return;
  }
  if (slot >= rewards.size() || !rewards[slot]) return;
  // The amount is the count, the gold or the lives' seconds, whichever the kind shows.
  rewards[slot]->Setup(type, amount, amount, amount, amount, amount, amount, kVipHourglassSeconds, 1, 1, 0);
}

float PopupVipReward::IconScale(std::int32_t tiles) { return tiles <= 1 ? 1.1f : tiles == 2 ? 1.f : 0.8f; }

// Puts the popup back to its unopened state, so each opening plays the reveal from the start.
// soLuongQua is left alone, because the tiles were filled before the popup was activated.
void PopupVipReward::OnEnable() {
  for (const engine::Ref<rewardChest>& tile : rewards) {
    if (!tile) continue;
    tile->gameObject().SetActive(false);
    if (engine::RectTransform* icon = tile->currentReward.get()) icon->transform().SetLocalScale({kIconStartScale, kIconStartScale, 1});
  }
  Set(obj_buttonClaim.get(), false);
  Set(chest.get(), false);
  if (canvasGroup) canvasGroup->alpha = 0;
  if (tilesGroup) tilesGroup->alpha = 0;
  Write(txt_skin, "VIP " + skin);
  StartRoutine(Reveal());
}

// Runs in fixed steps: fade, chest, pause, tiles one by one, claim button. For a single tile that
// is 0.5 + 1.6 + 0.15 + 1 = 3.25 s plus one frame before the claim button appears; each further
// tile adds 0.15 s.
engine::Routine PopupVipReward::Reveal() {
  engine::Ref<engine::CanvasGroup> fade = canvasGroup;
  context().tweens().Float(0, 1, kFadeSeconds, [fade](float a) { if (fade) fade->alpha = a; }).SetTarget(*this);
  co_await engine::WaitSeconds{kFadeSeconds};
  if (engine::GameObject* box = chest.get()) {
    box->SetActive(true);
    box->transform().SetLocalScale({0.6f, 0.6f, 1});
    engine::DOScale(box->transform(), 1, kChestOpenSeconds).SetEase(engine::Ease::OutBack).SetTarget(*this);
  }
  co_await engine::NextFrame{};
  // Nothing shows yet, since the tiles themselves are still inactive; each appears when the loop
  // below activates it.
  if (tilesGroup) tilesGroup->alpha = 1;
  co_await engine::WaitSeconds{kRevealSeconds};
  // The count can run past the tiles that exist, as SetUpReward raises it before looking for a
  // slot; the cap keeps the loop inside rewards.
  const std::int32_t used = std::min<std::int32_t>(soLuongQua, static_cast<std::int32_t>(rewards.size()));
  const float scale = IconScale(used);
  for (std::int32_t i = 0; i < used; ++i) {
    rewardChest* tile = rewards[i].get();
    if (!tile) continue;
    tile->gameObject().SetActive(true);
    if (engine::RectTransform* icon = tile->currentReward.get())
      engine::DOScale(icon->transform(), scale, kTileSeconds).SetEase(engine::Ease::OutBack).SetTarget(*this);
    co_await engine::WaitSeconds{kBetweenTiles};
  }
  // The last icon started 0.15 s earlier and needs 0.8 s, so it has landed before the claim button
  // appears.
  co_await engine::WaitSeconds{1};
  Set(obj_buttonClaim.get(), true);
}

// Adds no gold itself, it just hands the amount to onClaimed. The state is copied and cleared
// before any other popup opens, so the next reward starts with no gold, no tiles and no return
// target left over.
void PopupVipReward::Btn_claim() {
  const std::int32_t gold = goldValue;
  goldValue = 0;
  if (onClaimed) onClaimed(gold);
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  engine::GameObject* back = prevGO.get();
  prevGO = nullptr;
  soLuongQua = 0;
  gameObject().SetActive(false);
  if (!back) return;
  const QAManager* offers = QAManager::instance.get();
  PopupVipPass* vip = registry ? registry->CheckInstancePopupPrebab<PopupVipPass>() : nullptr;
  if (vip && back == &vip->gameObject()) {
    // Has to precede SetActive, because PopupVipPass::OnEnable picks its view from this index; a
    // purchase made in a single-tier view thus returns to the general one. ShowTier follows, as it
    // switches cards inside that view.
    vip->openPopupIndex = 0;
    back->SetActive(true);
    // Back on the pass just bought, its daily gold ready to claim.
    if (offers && offers->lastVipBuy >= 0) vip->ShowTier(offers->lastVipBuy);
  } else if (offers && !offers->DidBuyAllLimitedOffer()) {
    back->SetActive(true);
    Analytics().iap_offer_show("PopupLimitedOffer", "offer_vip", "home");
  }
}

PopupVipReward& BuildPopupVipReward(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupVipReward", "Your rewards", {320, 480});
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupVipReward>();
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 6, 12}, .size = kit::StackSize::Placed});
  // The chest keeps its place in the column while it waits to open.
  engine::RectTransform& chestSlot = kit::AddRect(context, "ChestSlot", content, kit::Sized({72, 72}));
  popup.chest = &kit::AddImage(context, "Chest", chestSlot.transform(), kit::Sized({72, 72}),
                               kit::IconSprite(kit::IconKind::Chest)).gameObject();
  // Takes the frame's own group if it has one, so the root doesn't get a second; Reveal fades the
  // popup through it.
  popup.canvasGroup = root.GetComponent<engine::CanvasGroup>();
  if (!popup.canvasGroup) popup.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
  popup.txt_skin = &kit::AddLabel(context, "Skin", content, kit::Sized({120, 20}), "", kit::type::kCaption);
  // Six tiles at most (a pass or a bundle), three to a row.
  const kit::Column tiles = kit::AddColumn(context, "Tiles", content, {.spacing = 4});
  popup.tilesGroup = &tiles.rect().gameObject().AddComponent<engine::CanvasGroup>();
  for (int r = 0; r < 2; ++r) {
    const kit::Row row = kit::AddRow(context, "Row", tiles, {.spacing = 6});
    for (int c = 0; c < 3; ++c) popup.rewards.push_back(&AddRewardChest(context, row, "Tile"));
  }
  kit::AddSpring(context, content);
  engine::Ref<PopupVipReward> owner = &popup;
  kit::KitButton claim = kit::AddButton(context, content, {"Claim", "Claim", kit::ButtonStyle::Primary,
                                                           kit::ButtonBadge::None, 0, kit::Sized({180, 50})});
  claim.button->onClick.AddListener([owner] { if (owner) owner->Btn_claim(); });
  popup.obj_buttonClaim = &claim.button->gameObject();
  // With the close button hidden, the player leaves through Btn_claim, which does the clean-up and
  // the return to the earlier popup.
  frame.closeButton->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
