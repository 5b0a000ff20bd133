/*
 * Shows the limited offer in two places: a small button with a countdown and a popup with three
 * bundle cards. Both take the remaining time from QAManager once a second and hide themselves when
 * it runs out. The builders create both hidden; activating them runs OnEnable, which starts the
 * countdown and, for the popup, refreshes the cards from the save. Card texts are filled at build
 * time from the configured rows, while the taken state is read at each opening.
 */
#include "game/store/offers/limited_offer_views.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/store/offer_catalogue.h"
#include "game/store/offer_config_records.h"
#include "game/store/offers/iap_price_txt.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

// Indexed by the card number, so the order must match the configured rows and the isLimited1 to
// isLimited3 flags.
constexpr const char* kBundleIds[] = {product_ids::kLimitedOffer1, product_ids::kLimitedOffer2,
                                      product_ids::kLimitedOffer3};
// Names used only for the popup's analytics; they differ from the product ids and from what PackId
// would return.
constexpr const char* kBundlePackIds[] = {"level_bundle_One", "level_bundle_two", "level_bundle_three"};
constexpr engine::Vec2 kCardSize{316, 138};

// Accepts null, so callers can pass a reference's get() without checking that the object still
// exists.
void Set(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const engine::Ref<engine::UiText>& label, std::string text) {
  if (engine::UiText* l = label.get()) l->text = std::move(text);
}

// Without a manager the time reads as 0, which ends both countdowns.
std::int32_t TimeLeft() {
  const QAManager* offers = QAManager::instance.get();
  return offers ? offers->timeLeftLimitedOffer : 0;
}

// No manager counts as everything taken, so the button does not stay up for offers that cannot be
// looked up.
bool AllTaken() {
  const QAManager* offers = QAManager::instance.get();
  return !offers || offers->DidBuyAllLimitedOffer();
}

}  // namespace

void LimitedOfferBtn::OnEnable() { StartRoutine(CountDown()); }

// Time and taken state are tested before each wait, so the button disappears within about a second
// of the last purchase, and at once if it is enabled with no time left.
engine::Routine LimitedOfferBtn::CountDown() {
  while (TimeLeft() > 0 && !AllTaken()) {
    Write(countTimeText, QAManager::ConvertSecToTime(TimeLeft()));
    co_await engine::WaitSeconds{1};
  }
  gameObject().SetActive(false);
}

void LimitedOfferCard::SetupLimitedOfferCard(const OfferGrantData& row) {
  WriteGrant(row);
  Write(timeRemoveAdsText, fmt::format("Remove forced ads {}h", row.timeRemoveAds));
}

// Without a save the card keeps whichever button it was showing.
void LimitedOfferCard::SetupLimitedOffer() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const bool taken[] = {data->isLimited1, data->isLimited2, data->isLimited3};
  // The range test must come before the array access; an index outside 0 to 2 counts as not taken.
  // The two calls below then leave exactly one of buy and claimed visible.
  const bool isTaken = limitedOfferIndex >= 0 && limitedOfferIndex < 3 && taken[limitedOfferIndex];
  Set(buyBtn.get(), !isTaken);
  Set(claimedBtn.get(), isTaken);
}

void PopupLimitedOffer::OnEnable() {
  // Each opening reports all three bundles, including those already taken.
  for (const char* pack : kBundlePackIds) Analytics().iap_popup(pack, "popup_limited_offer", "Popup_Enable");
  SetupAllLimitedOffer();
  // Stopping the earlier countdown keeps a reopened popup from running two at once.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

void PopupLimitedOffer::SetupAllLimitedOffer() {
  for (auto& card : allLimitedOfferCards)
    if (card) card->SetupLimitedOffer();
  const SaveData* data = DataManager::LiveData();
  const UserPropretyManager* campaign = UserPropretyManager::instance.get();
  // Ad-removal lines are pointless for a player who has no ads. For a campaign both kinds must be
  // off: with the banner off but interstitials on, the lines stay.
  const bool noAdsToRemove = (data && data->isNoAds) ||
                             (campaign && !campaign->CheckShowBanner() && !campaign->CheckShowInterAds());
  if (noAdsToRemove)
    for (auto& part : allAdsGO) Set(part.get(), false);
}

// Looks only at the time, unlike the button's countdown, so the popup stays open after the last
// bundle is taken.
engine::Routine PopupLimitedOffer::CountDown() {
  while (TimeLeft() > 0) {
    Write(countTimeText, "Time left: " + QAManager::ConvertSecToTime(TimeLeft()));
    co_await engine::WaitSeconds{1};
  }
  CloseBtn();
}

// The game:: qualifier is needed because the member of the same name hides the free function. Both
// this and Update work on currentNote, so one note is tracked at a time.
void PopupLimitedOffer::OpenNote(engine::GameObject& note) { game::OpenNote(currentNote, &note); }

void PopupLimitedOffer::Update() { HideNoteOnPress(context(), currentNote); }

void PopupLimitedOffer::CloseBtn() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  Set(popupGO.get(), false);
}

LimitedOfferBtn& AddLimitedOfferButton(engine::Context& context, engine::Transform& parent) {
  kit::RoundedBox& box = kit::AddBox(context, "LimitedOffer", parent, kit::Sized({64, 56}),
                                     kit::palette::kSecondary, kit::palette::kSecondaryEdge, 12);
  const kit::Column face = kit::AsColumn(box.rectTransform(), {.size = kit::StackSize::Placed});
  kit::AddLabel(context, "Label", face, kit::Sized({60, 22}), "Offer", kit::type::kCaption, kit::palette::kTextLight);
  auto& button = box.gameObject().AddComponent<LimitedOfferBtn>();
  button.countTimeText = &kit::AddLabel(context, "Time", face, kit::Sized({64, 20}), "", kit::type::kCaption,
                                        kit::palette::kTextLight);
  box.gameObject().AddComponent<engine::Button>();
  // Activating the box later is what starts its countdown, through OnEnable. The engine button
  // added above gets no listener in this function.
  box.gameObject().SetActive(false);
  return button;
}

PopupLimitedOffer& BuildPopupLimitedOffer(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupLimitedOffer", "Limited offer", {340, 580});
  // First among its siblings, the dimmer is drawn behind the panel's content instead of over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  // Deactivated before the component is added, so that OnEnable, with its analytics and countdown,
  // waits until the popup is shown with its cards in place.
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupLimitedOffer>();
  popup.popupGO = &root;
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 6, .padding = {0, 0, 4, 8}, .size = kit::StackSize::Placed});
  popup.countTimeText = &kit::AddLabel(context, "Time", content, kit::Sized({260, 24}), "", kit::type::kBody);
  engine::Ref<PopupLimitedOffer> owner = &popup;
  const QAManager* offers = QAManager::instance.get();
  for (std::int32_t i = 0; i < 3; ++i) {
    kit::RoundedBox& box = kit::AddBox(context, fmt::format("Bundle{}", i + 1), content, kit::Sized(kCardSize),
                                       kit::palette::kPanel, kit::palette::kPanelEdge);
    auto& card = box.gameObject().AddComponent<LimitedOfferCard>();
    card.limitedOfferIndex = i;
    const kit::Column face = kit::AsColumn(box.rectTransform(), {.spacing = 2, .padding = {6, 6, 4, 6}, .size = kit::StackSize::Placed});
    AddGrantLabels(context, face, card);
    card.timeRemoveAdsText = &kit::AddLabel(context, "NoAds", face, kit::Sized({280, 20}), "", kit::type::kCaption);
    // Collected so that SetupAllLimitedOffer can hide the ad line on all cards together.
    popup.allAdsGO.push_back(&card.timeRemoveAdsText->gameObject());
    kit::AddSpring(context, face);
    card.buyBtn = &AddPriceButton(context, face, "Buy", kBundleIds[i], "limited_offer", kit::Sized({170, 44})).gameObject();
    card.claimedBtn = &kit::AddLabel(context, "Taken", face, kit::Sized({170, 44}), "Taken", kit::type::kHeading).gameObject();
    // Only the initial state; SetupLimitedOffer chooses between the two buttons when the popup
    // opens.
    card.claimedBtn->SetActive(false);
    // The configuration may hold fewer than three rows: with two, the third card is still built
    // but gets no grant texts. Rows are read only here, so a later change does not reach a popup
    // already built.
    if (offers && i < static_cast<std::int32_t>(offers->limitedOfferDatas.allLimitedOfferData.size()))
      card.SetupLimitedOfferCard(offers->limitedOfferDatas.allLimitedOfferData[i]);
    popup.allLimitedOfferCards.push_back(&card);
  }
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->CloseBtn(); });
  return popup;
}

}  // namespace game
