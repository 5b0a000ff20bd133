/*
 * Sells boosters on the level screen: three for gold, or one for a rewarded ad. Open selects the
 * booster's panel and sizes the frame by whether an ad is on offer; the buttons then lead to
 * BuyForGold or, through BuyForAd, to AdReward. Both roads raise the saved stock, report the gain,
 * refresh the challenge offer and the HUD, and close the popup, but the ad road also starts the
 * booster straight away. Panels, ad buttons, titles and handlers are all indexed by booster
 * number.
 */
#include "game/ui/level/popup_buy_booster.h"

#include <string>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics/analytics_service.h"
#include "game/board/remote_booster_manager.h"
#include "game/board/undo_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/level/booster_catalogue.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

// Null outside a level screen and when the HUD has no challenge offer, so callers need a single
// check.
PopupBoosterChallenge* ChallengeOffer() {
  const FormGame_2* hud = LevelHud();
  return hud ? hud->popupBoosterChallenge.get() : nullptr;
}

// Tells OnDisable whether the challenge offer still needs the clock stopped.
bool ChallengePopupShowing() {
  const PopupBoosterChallenge* offer = ChallengeOffer();
  return offer && offer->gameObject().activeSelf();
}

// The challenge's offer under this popup shows the new stock.
void RefreshChallengeOffer() {
  if (PopupBoosterChallenge* offer = ChallengeOffer()) offer->CheckTichLuyBooster();
}

// The place is the popup's name for gold and the ad placement for an ad, which keeps the two
// sources apart in the reports.
void Earned(const std::string& place, std::int32_t booster, std::int32_t value) {
  Analytics().booster_earn(place, Booster(booster).name, value);
}

}  // namespace

// The array follows the booster numbers; a number out of range gives null instead of reading past
// its end.
engine::GameObject* PopupBuyBooster::Panel(std::int32_t booster) const {
  const engine::Ref<engine::GameObject>* panels[] = {&obj_unscrew, &obj_key, &obj_undo, &obj_hammer};
  return booster >= 0 && booster < kBoosterCount ? panels[booster]->get() : nullptr;
}

engine::GameObject* PopupBuyBooster::AdButton(std::int32_t booster) const {
  const engine::Ref<engine::GameObject>* buttons[] = {&btnAdsUnZidud, &btnAdsKey, &btnAdsUndo, &btnAdsHammer};
  return booster >= 0 && booster < kBoosterCount ? buttons[booster]->get() : nullptr;
}

// Stores the index, shows that booster's panel, and then decides on the ad. The ad button appears
// when the remote settings give this booster's type a count above 0 and it is not the undo.
void PopupBuyBooster::Open(std::int32_t boosterIndex) {
  index = boosterIndex;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  ShowLevelPopup(gameObject());
  for (std::int32_t b = 0; b < kBoosterCount; ++b)
    if (engine::GameObject* panel = Panel(b)) panel->SetActive(b == index);
  BlockLevelPlay(true);
  PauseLevelClock(true);
  // The rest concerns the ad button and the frame's height; the panel is already chosen and the
  // level already paused.
  if (!btnAdsUndo || !frameRect) return;
  for (std::int32_t b = 0; b < kBoosterCount; ++b)
    if (engine::GameObject* button = AdButton(b)) button->SetActive(false);
  // The ad buttons were all switched off above, so without the remote settings the popup sells for
  // gold alone.
  const RemoteBoosterManager* remote = RemoteBoosterManager::instance.get();
  if (!remote) return;
  // The undo is never sold for an ad.
  const bool ad = index != FormGame_2::kUndo &&
                  remote->CheckBoosterAds(static_cast<BoosterType>(Booster(index).boosterType)) > 0;
  if (engine::GameObject* button = ad ? AdButton(index) : nullptr) button->SetActive(true);
  // The frame is taller when the ad button needs room beneath the price button.
  SetHeight(ad ? kHeightWithAd : kHeight);
}

// Takes a height in unscaled layout units and applies kLayoutScale, as the builder does for the
// first size. The width is left as it is.
void PopupBuyBooster::SetHeight(float newHeight) {
  if (engine::RectTransform* frame = frameRect.get())
    frame->SetSizeDelta({frame->sizeDelta().x, newHeight * FormGame_2::kLayoutScale});
}

void PopupBuyBooster::Hide() {
  gameObject().SetActive(false);
  BlockLevelPlay(false);
}

// Opened over the challenge offer, this popup must not restart the clock when it closes: the offer
// is still up and restarts it from its own OnDisable.
void PopupBuyBooster::OnDisable() {
  if (!ChallengePopupShowing()) PauseLevelClock(false);
}

void PopupBuyBooster::Btn_close() {
  PlayClickFeedback();
  Hide();
}

// The price is checked before anything changes, and a gold amount equal to the price is enough: at
// a price of 100, 100 gold buys and 99 opens the shop.
void PopupBuyBooster::BuyForGold(std::int32_t booster) {
  PlayClickFeedback();
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  const BoosterInfo& info = Booster(booster);
  if (!data || !central) return;
  // Too little gold buys nothing: the shop opens over the popup, which stays.
  if (data->gold < info.price) {
    if (FormGame_2* hud = LevelHud()) hud->Btn_openShop();
    return;
  }
  // Must agree with the " x3" on the panel's label and with the amount reported below.
  BoosterStock(*data, booster) += 3;
  central->ChangeGold(-info.price, "popup_buy_booster", std::string("buy_") + info.name);
  Earned("popup_buy_booster", booster, 3);
  RefreshChallengeOffer();
  if (FormGame_2* hud = LevelHud()) {
    // Relies on ChangeGold having already lowered the saved gold: adding the price back gives the
    // old amount. With 500 gold and a price of 200 the label counts from 500 to 300.
    hud->TweenGold(data->gold + info.price, data->gold);
    hud->CheckStatusBooster();
  }
  Hide();
}

// Gives nothing by itself; the stock grows in AdReward, once the ad has paid out.
void PopupBuyBooster::BuyForAd(std::int32_t booster) {
  PlayClickFeedback();
  AdsManager* ads = AdsManager::Ins.get();
  if (!ads) return;
  const char* placement = Booster(booster).adPlacement;
  ads->ShowRewardedAd(placement, placement, engine::BoundTo(*this, [this, booster] { AdReward(booster); }));
}

void PopupBuyBooster::AdReward(std::int32_t booster) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // Added before the booster button is pressed below, so that press finds at least one in stock.
  ++BoosterStock(*data, booster);
  Earned(Booster(booster).adPlacement, booster, 1);
  RefreshChallengeOffer();
  FormGame_2* hud = LevelHud();
  if (hud) hud->CheckStatusBooster();
  // Closes first, so the board is no longer blocked when the booster starts.
  Hide();
  if (hud) {
    switch (booster) {
      case FormGame_2::kUndo:
        // With no move to take back the undo is not started, and the one just earned stays in
        // stock.
        if (UndoManager::Ins.exists() && UndoManager::Ins->CheckCanUndo()) hud->Btn_Undo(false);
        break;
      case FormGame_2::kAddHole: hud->Btn_boosterPunching(false); break;
      case FormGame_2::kUnscrew: hud->Btn_boosterUnZidud(false); break;
      default: hud->Btn_boosterHammer(false); break;
    }
  }
  // Tells the remote manager that this ad offer was taken; it runs even when there is no HUD to
  // start the booster.
  if (RemoteBoosterManager* remote = RemoteBoosterManager::instance.get())
    remote->UsedBooster(static_cast<BoosterType>(Booster(booster).boosterType));
}

// ---- Layout ----

namespace {

struct BuyButtons {
  void (PopupBuyBooster::*gold)();
  void (PopupBuyBooster::*ad)();
};

// Row order is the booster number, which the builder's listeners use as the index.
constexpr BuyButtons kButtons[kBoosterCount] = {
    {&PopupBuyBooster::Btn_buyUnscrew, &PopupBuyBooster::Btn_buyUnscrewAds},
    {&PopupBuyBooster::Btn_buyKey, &PopupBuyBooster::Btn_buyKeyAds},
    {&PopupBuyBooster::Btn_buyUndo, &PopupBuyBooster::Btn_buyUndoAds},
    {&PopupBuyBooster::Btn_buyHammer, &PopupBuyBooster::Btn_buyHammerAds},
};

const char* const kTitles[kBoosterCount] = {"Unscrew", "Extra hole", "Undo", "Hammer"};

constexpr float kWidth = 300;
constexpr float kIconSize = 76;
// The label keeps 20 units free on either side: 300 - 40 = 260.
constexpr engine::Vec2 kCountSize{kWidth - 40, 30};
constexpr engine::Vec2 kBuySize{230, kit::measure::kButtonHeight};
constexpr engine::Vec2 kAdSize{230, 52};
// Below the header, and above the frame's foot.
constexpr engine::RectOffset kPadding{0, 0, kit::measure::kHeaderHeight + 10, 14};

}  // namespace

// Starts at the height without an ad; Open changes it through frameRect.
PopupBuyBooster& BuildPopupBuyBooster(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame =
      AddLevelPopupFrame(context, parent, "PopupBuyBooster", "Boosters",
                         {kWidth, PopupBuyBooster::kHeight * FormGame_2::kLayoutScale});
  auto& popup = frame.root->gameObject().AddComponent<PopupBuyBooster>();
  popup.frameRect = frame.panel;
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_close(); });
  // These two arrays must stay in booster order, like the ones in Panel and AdButton, or a press
  // would open another booster's panel.
  engine::Ref<engine::GameObject>* panels[] = {&popup.obj_unscrew, &popup.obj_key, &popup.obj_undo, &popup.obj_hammer};
  engine::Ref<engine::GameObject>* ads[] = {&popup.btnAdsUnZidud, &popup.btnAdsKey, &popup.btnAdsUndo,
                                            &popup.btnAdsHammer};
  for (std::int32_t b = 0; b < kBoosterCount; ++b) {
    const BoosterInfo& info = Booster(b);
    // Each booster's panel fills the frame, whose height follows the ad button: the ad sits at its foot.
    engine::RectTransform& panel = kit::AddStretched(context, std::string(info.name), frame.panel->transform());
    *panels[b] = &panel.gameObject();
    const kit::Column at = kit::AsColumn(panel, {.spacing = 6, .padding = kPadding, .size = kit::StackSize::Placed});
    kit::AddImage(context, "Icon", at, kit::Sized({kIconSize, kIconSize}), kit::IconSprite(info.icon));
    // The count is fixed text, so a change to the amount in BuyForGold needs a change here too.
    kit::AddLabel(context, "Count", at, kit::Sized(kCountSize), std::string(kTitles[b]) + " x3", kit::type::kHeading);
    kit::KitButton buy = kit::AddButton(context, at,
                                        {"Buy", "Buy", kit::ButtonStyle::Primary, kit::ButtonBadge::Price, info.price,
                                         kit::Sized(kBuySize)});
    // The number is captured by value, since the loop variable is gone by the time of a press.
    buy.button->onClick.AddListener([&popup, b] { (popup.*kButtons[b].gold)(); });
    kit::AddSpring(context, at);
    kit::KitButton ad = kit::AddButton(context, at,
                                       {"Ad", "+1 Free", kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad, 0,
                                        kit::Sized(kAdSize)});
    ad.button->onClick.AddListener([&popup, b] { (popup.*kButtons[b].ad)(); });
    // Hidden until Open finds that this booster has an ad on offer.
    ad.button->gameObject().SetActive(false);
    *ads[b] = &ad.button->gameObject();
  }
  return popup;
}

}  // namespace game
