/*
 * Builds the store's popups and buttons on Home, opens them on a press and brings the screen up to
 * date after a purchase. AddStoreToHome creates the popups, keeps them in the fields of FormHome_2
 * and adds a HomeStoreChecks component to the screen. When that component starts, it subscribes to
 * the events of IAPManager and waits in routines until the VIP and limited-offer settings are
 * ready. Press handlers and event handlers meet only through the fields of FormHome_2, which they
 * test before use, so a missing popup turns its action into nothing.
 */
#include "game/ui/home_store.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/store/iap_manager.h"
#include "game/store/offer_catalogue.h"
#include "game/store/offers/limited_offer_views.h"
#include "game/store/offers/pack_popups.h"
#include "game/store/offers/popup_shop2.h"
#include "game/store/offers/show_pack_session_start.h"
#include "game/store/offers/vip_pass_views.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_counters.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_purchase_result.h"
#include "game/ui/skins/profile_skin_views.h"

namespace game {
namespace {

constexpr engine::Vec2 kButtonSize{64, 44};
// Inside the button under its name: the gap below belongs to the next button.

void Set(engine::GameObject* object, bool shown) {
  // A null object is skipped, so callers can pass fields that were not filled.
  if (object) object->SetActive(shown);
}

// The entry's name comes from the static type T, so pass the concrete popup: a reference to a base
// class would list it under the base's name.
template <class T>
void Register(LoadPopupHomeManager& registry, T& popup) {
  registry.popupConfigModels.push_back({FullTypeName<T>(), &popup.gameObject()});
}

// A store button; Home puts it in a side column.
engine::GameObject& SideButton(engine::Context& context, engine::Transform& screen, const char* name, const char* label,
                               std::function<void()> press) {
  // The name does double duty: it names the object and picks the icon through FeatureIcon.
  kit::KitButton button = kit::AddIconButton(
      context, screen, {name, label, kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)},
      kit::FeatureIcon(name));
  button.button->onClick.AddListener(std::move(press));
  // Starts hidden. The VIP button is turned on by IECheckVipPack, the remove-ads button at the end
  // of AddStoreToHome.
  button.button->gameObject().SetActive(false);
  return button.button->gameObject();
}

// A clear face over a counter that takes its touch.
void TapArea(engine::Context& context, engine::Transform& counter, std::function<void()> press) {
  engine::RectTransform& area = kit::AddStretched(context, "OpenShop", counter);
  // Zero alpha keeps the counter underneath visible.
  area.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0);
  area.gameObject().AddComponent<engine::Button>().onClick.AddListener(std::move(press));
}

}  // namespace

// ---- Home's store buttons ----

void FormHome_2::OpenShop() {
  PopupShop2* shop = popupShop2.get();
  if (!shop) return;
  // Tab 0 stands for the shop and tab 1 for home; the shop's onClosed handler sets the same pair
  // back to 1. The shop is checked first so that the screen never slides to a tab with nothing on
  // it.
  ChangeRectHome(0);
  currentTab = 0;
  shop->CheckShopActive();
  shop->OpenShop();
}

// An empty id or a missing manager returns before the click sound and the vibration, so the player
// gets no feedback for a press that buys nothing.
void FormHome_2::Btn_purchase(const std::string& id) {
  IAPManager* iap = IAPManager::Ins.get();
  if (id.empty() || !iap) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  iap->ClickPurchase(id, nullptr, nullptr, false);
}

void FormHome_2::CheckEventPackAvailable() {
  const SaveData* data = DataManager::LiveData();
  engine::UiText* label = txt_timeEventPack.get();
  if (!data || !label) return;
  // With an index of 1 the label reads "2/3", or "2/2" when iapEventLastWeek is set.
  label->text = std::to_string(3 - data->index_crazysummer2024) + (data->iapEventLastWeek ? "/2" : "/3");
}

void FormHome_2::Btn_openEventPack() {
  engine::GameObject* popup = obj_popupValentine.get();
  const SaveData* data = DataManager::LiveData();
  // FeaturePressed comes last, so it is asked only once the popup and the save are known to exist.
  if (!popup || !data || !FeaturePressed(false)) return;
  // The place is set before the popup is activated, so it is already there for whatever runs on
  // showing.
  if (auto* interaction = popup->GetComponent<PopupInteractionUI>()) interaction->SetPopupPlace("click");
  popup->SetActive(true);
  popup->transform().SetAsLastSibling();
  const char* ids[] = {product_ids::kEventNew1, product_ids::kEventNew2, product_ids::kEventNew3};
  // The index is clamped to the three ids: an index of 3 would read past the array and reports
  // kEventNew3 instead.
  Analytics().iap_popup(ids[std::clamp(data->index_crazysummer2024, 0, 2)], "popup_event_pack", "Home_Click");
}

// Either kind of ad is enough to let the popup open, and so is the lack of a campaign manager;
// only a campaign that shows neither stops it.
void FormHome_2::Btn_openRemoveAdsPack() {
  // A campaign without banners or interstitials has no ads to remove.
  if (const UserPropretyManager* campaign = UserPropretyManager::instance.get();
      campaign && !campaign->CheckShowBanner() && !campaign->CheckShowInterAds())
    return;
  if (!popup_noAds || !FeaturePressed(false)) return;
  if (auto* interaction = popup_noAds->GetComponent<PopupInteractionUI>()) interaction->SetPopupPlace("click");
  popup_noAds->SetActive(true);
  Analytics().iap_popup("removeadspack", "popup_remove_ads_pack_home", "Home_Inter_Count_Show");
  Analytics().button_press("btn_open_noads", "scene_home", "gameplay");
}

void FormHome_2::Btn_openVipPass(std::int32_t index) {
  PopupVipPass* vip = popupVipPass.get();
  if (!vip || !FeaturePressed(false)) return;
  // Set before activation, so the popup has its index when it appears.
  vip->openPopupIndex = index;
  vip->gameObject().SetActive(true);
}

void FormHome_2::Btn_openLimitedOffer() {
  if (!popupLimitedOffer || !FeaturePressed(false)) return;
  popupLimitedOffer->gameObject().SetActive(true);
}

// ---- Following the store while Home is up ----

void HomeStoreChecks::Start() {
  // Comes before the early return below, so grants are followed even when the save or the offer
  // settings are absent.
  FollowGrants();
  const SaveData* data = DataManager::LiveData();
  const QAManager* offers = QAManager::instance.get();
  if (!data || !offers) return;
  // The level is compared once, at the start. Below the threshold no routine runs and the button
  // stays hidden.
  if (data->level >= offers->vipPassDatas.vipPackOpenBtnLevel) StartRoutine(IECheckVipPack());
  if (data->level >= offers->limitedOfferDatas.limitedOfferOpenLevel) StartRoutine(IECheckLimitedOffer());
}

engine::Routine HomeStoreChecks::IECheckVipPack() {
  // The condition tests the instance too, so the wait simply goes on while there is no manager,
  // and the code after it can use the instance directly.
  co_await engine::WaitUntil{[] { return QAManager::instance && QAManager::instance->isVipReady; }};
  // Read after the wait, because Home may have gone in the meantime.
  FormHome_2* home = bar.get();
  if (!home) co_return;
  Set(home->obj_buttonVip.get(), true);
  Set(home->obj_vipNoti.get(), QAManager::instance->IsNotiVipPass());
}

engine::Routine HomeStoreChecks::IECheckLimitedOffer() {
  co_await engine::WaitUntil{[] { return QAManager::instance && QAManager::instance->isLimitedOfferReady; }};
  // Runs before the button is shown, and also when Home is no longer there.
  QAManager::instance->CheckLimitedOfferNextSession();
  if (FormHome_2* home = bar.get()) Set(home->obj_buttonLimitedOffer.get(), true);
}

// Started by the OnOfferReward handler once the reward popup is filled. With no purchase success
// open, or no IAPManager, the wait ends at once.
engine::Routine HomeStoreChecks::IEOpenReward() {
  // The chest waits for the player to close the purchase's success.
  co_await engine::WaitWhile{[] { return IAPManager::Ins && IAPManager::Ins->isOpenSuccess; }};
  if (FormHome_2* home = bar.get(); home && home->popupVipReward) home->popupVipReward->gameObject().SetActive(true);
}

// Each handler captures Home as a Ref and tests it when called, since a purchase can finish after
// the screen has gone.
void HomeStoreChecks::FollowGrants() {
  IAPManager* iap = IAPManager::Ins.get();
  if (!iap) return;
  engine::Ref<FormHome_2> home = bar;
  iap->OnGoldCount.Add(this, [home](std::int32_t oldGold, std::int32_t newGold) {
    if (home) home->UpdateGold(oldGold, newGold);
  });
  iap->OnTakenByButton.Add(this, [home] {
    if (home && home->showPackSessionStart) home->showPackSessionStart->countShow = 4;
  });
  iap->OnNoAds.Add(this, [home] {
    if (!home) return;
    if (home->popupShop2) home->popupShop2->ReloadShopAfferIAP();
    Set(home->popup_noAds.get(), false);
    Set(home->obj_buttonPackRemoveAds.get(), false);
    // Ads may remain after this event; the menu bar is laid out anew only when HasAds says there
    // are none.
    if (!FormHome_2::HasAds()) home->SetUpMenuBarNoAds();
  });
  // The handler starts a routine on this component, so it holds a reference it can test first.
  engine::Ref<HomeStoreChecks> self = this;
  iap->OnOfferReward.Add(this, [home, self](const OfferReward& reward) {
    PopupVipReward* popup = home ? home->popupVipReward.get() : nullptr;
    if (!popup || !self) return;
    // Reset before the tiles are added, so that nothing from an earlier reward carries over into
    // this one.
    popup->soLuongQua = 0;
    if (!reward.skin.empty()) popup->skin = reward.skin;
    for (const auto& [type, amount] : reward.tiles) popup->SetUpReward(type, amount);
    if (reward.backToLimitedOffer && home->popupLimitedOffer) {
      home->popupLimitedOffer->gameObject().SetActive(false);
      // prevGO names the popup to go back to after the claim; the limited offer itself is hidden
      // while the reward shows.
      popup->prevGO = &home->popupLimitedOffer->gameObject();
    } else {
      // A pass bought from the VIP popup returns to it once its rewards are claimed.
      engine::GameObject* vip = home->popupVipPass ? &home->popupVipPass->gameObject() : nullptr;
      // Must be read before the next line hides the VIP popup; in the other order prevGO would
      // always be null and the player would not return to the pass.
      popup->prevGO = vip && vip->activeSelf() ? vip : nullptr;
      if (vip) vip->SetActive(false);
    }
    self->StartRoutine(self->IEOpenReward());
  });
  // Chooses by product id which popups to refresh or close. An id that matches no branch changes
  // nothing here.
  iap->OnGranted.Add(this, [home](const std::string& id) {
    const SaveData* data = DataManager::LiveData();
    if (!home || !data) return;
    namespace ids = product_ids;
    if (id == ids::kStarter || id == ids::kMasterPass) {
      if (home->popupShop2) home->popupShop2->ReloadShopAfferIAP();
      if (id == ids::kStarter) Set(home->obj_popupStarter.get(), false);
    } else if (id == ids::kHotdeal || id == ids::kBoosterPack) {
      // The popup stays open while countBoosterPack is 1 and closes from 2 on. The carousel is set
      // up again in either case, as it is after a hot deal.
      if (id == ids::kBoosterPack && data->countBoosterPack > 1) Set(home->obj_popupBoosterPack.get(), false);
      if (home->popupStarterPack) home->popupStarterPack->SetUp();
    } else if (id == ids::kOfferLive) {
      // The life popup belongs to FormHome, so it is reached through that form, with each step
      // tested.
      if (home->formHome && home->formHome->popupLife) home->formHome->popupLife->gameObject().SetActive(false);
    } else if (id == ids::kEventNew1 || id == ids::kEventNew2 || id == ids::kEventNew3) {
      PopupEventPack* packs = home->popupEventPack.get();
      // The skin won with the pack shows in its detail, with its claim, once the purchase popup closes.
      if (packs && packs->BuyEventPackSuccess())
        if (HomeProfileSkinUI* look = HomeProfileSkinUI::instance.get()) look->ShowSkinDetail(packs->zidudID, true);
      // After the third pack the popup and its button go away; after the first or second the popup
      // moves on and the button's count is rewritten.
      if (id == ids::kEventNew3) {
        Set(home->obj_popupValentine.get(), false);
        Set(home->obj_buttonValentine.get(), false);
      } else {
        if (home->popupEventPack) home->popupEventPack->CheckPack();
        home->CheckEventPackAvailable();
      }
    }
  });
}

// ---- Building ----

void AddStoreToHome(engine::Context& context, engine::Transform& root, engine::Transform& screen, FormHome_2& bar,
                    LoadPopupHomeManager& registry) {
  // The handlers below capture this reference, not `bar`, so they can tell when Home has gone.
  engine::Ref<FormHome_2> home = &bar;
  // What a purchase ends in shows over everything on Home too.
  AddPurchaseResultPopups(context);
  // The shop from the shop tab and the gold counter; closing it brings the home tab back.
  PopupShop2& shop = BuildPopupShop2(context, root);
  shop.onClosed = [home] {
    if (!home) return;
    home->ChangeRectHome(1);
    home->currentTab = 1;
  };
  bar.popupShop2 = &shop;
  Register(registry, shop);
  // The gold counter must already exist when this runs; without one no tap area is made over it.
  if (kit::GoldCounter* gold = bar.txt_gold.get()) TapArea(context, gold->transform(), [home] { if (home) home->OpenShop(); });

  PopupStarterPack& carousel = BuildPopupStarterPack(context, root);
  bar.popupStarterPack = &carousel;
  Register(registry, carousel);
  PopupHotDeal& hotDeal = BuildPopupHotDeal(context, root);
  bar.obj_popupHotdeal = &hotDeal.gameObject();
  Register(registry, hotDeal);
  PopupBoosterPack& boosterPack = BuildPopupBoosterPack(context, root);
  bar.obj_popupBoosterPack = &boosterPack.gameObject();
  Register(registry, boosterPack);
  PopupEventPack& eventPack = BuildPopupEventPack(context, root);
  eventPack.FollowEventSkin();
  // Btn_openEventPack looks for this component to record how the popup was opened.
  eventPack.gameObject().AddComponent<PopupInteractionUI>();
  bar.popupEventPack = &eventPack;
  // The same popup is kept twice: typed for pack calls such as CheckPack, and as a plain object
  // for showing and hiding.
  bar.obj_popupValentine = &eventPack.gameObject();
  Register(registry, eventPack);
  PopupOfferLive& offerLive = BuildPopupOfferLive(context, root);
  bar.popupOfferLive = &offerLive;
  Register(registry, offerLive);
  // This popup and the starter below are not put in the registry; they are reached through their
  // fields in `bar`.
  bar.popup_noAds = &BuildPopupRemoveAdsPack(context, root);
  bar.obj_popupStarter = &BuildPopupStarter(context, root);
  PopupLimitedOffer& limited = BuildPopupLimitedOffer(context, root);
  bar.popupLimitedOffer = &limited;
  Register(registry, limited);
  PopupVipPass& vip = BuildPopupVipPass(context, root);
  bar.popupVipPass = &vip;
  Register(registry, vip);
  // What the player did in the pass can change whether it has something to tell, so the dot is
  // worked out again on closing.
  vip.onClosed = [home] {
    if (home && QAManager::instance) Set(home->obj_vipNoti.get(), QAManager::instance->IsNotiVipPass());
  };
  PopupVipReward& reward = BuildPopupVipReward(context, root);
  bar.popupVipReward = &reward;
  Register(registry, reward);
  reward.onClaimed = [home](std::int32_t gold) {
    const SaveData* data = DataManager::LiveData();
    if (!home || !data) return;
    home->hasGift = false;
    if (gold > 0) {
      home->PlayFxGold();
      // The save must already include the claimed gold. With 500 saved and 200 claimed, the
      // counter runs from 300 to 500.
      home->TweenGold(data->gold - gold, data->gold);
    }
    if (home->popupShop2)
      for (auto* cards : {&home->popupShop2->allVipCards, &home->popupShop2->allVipCards_2})
        for (auto& card : *cards)
          if (card) card->SetupVip();
  };

  // The side buttons: the VIP pass with its red dot, the limited offer, the remove-ads pack.
  bar.obj_buttonVip = &SideButton(context, screen, "Vip", "VIP", [home] { if (home) home->Btn_openVipPass(0); });
  // A radius of 7 on a box of 14 by 14 makes the dot round.
  kit::RoundedBox& dot = kit::AddBox(context, "Noti", bar.obj_buttonVip->transform(), {{1, 1}, {-4, -4}, {14, 14}},
                                     kit::palette::kClose, kit::palette::kCloseEdge, 7);
  bar.obj_vipNoti = &dot.gameObject();
  dot.gameObject().SetActive(false);
  LimitedOfferBtn& limitedButton = AddLimitedOfferButton(context, screen);
  limitedButton.GetComponent<engine::Button>()->onClick.AddListener([home] { if (home) home->Btn_openLimitedOffer(); });
  bar.obj_buttonLimitedOffer = &limitedButton.gameObject();
  bar.obj_buttonPackRemoveAds =
      &SideButton(context, screen, "RemoveAdsPack", "No ads", [home] { if (home) home->Btn_openRemoveAdsPack(); });
  // Needs a loaded save without the no-ads purchase and a game that has ads; the OnNoAds handler
  // hides the button later.
  if (const SaveData* data = DataManager::LiveData(); data && !data->isNoAds && FormHome_2::HasAds())
    bar.obj_buttonPackRemoveAds->SetActive(true);

  // The event button has to be in place before this runs. Without it the label stays unset and
  // CheckEventPackAvailable returns early.
  if (engine::GameObject* packs = bar.obj_buttonValentine.get())
    bar.txt_timeEventPack = &kit::AddIconButtonStatus(context, *packs, "PacksLeft");

  // The rotation takes its objects from `bar` here, so it must be added after the popups above are
  // built; fields filled later would not reach it.
  auto& rotation = screen.gameObject().AddComponent<ShowPackSessionStart>();
  rotation.obj_popupValentine = bar.obj_popupValentine;
  rotation.obj_buttonValentine = bar.obj_buttonValentine;
  rotation.obj_popupBoosterPack = bar.obj_popupBoosterPack;
  rotation.obj_popupHotdeal = bar.obj_popupHotdeal;
  rotation.popup_noAds = bar.popup_noAds;
  rotation.popupLimitedOffer = &limited.gameObject();
  // LavaQuest goes to Home itself, other names to home->openFeature. That function is looked up at
  // each call, so the wrapper PlaceTreasures puts around it later is used as well.
  rotation.openFeature = [home](std::string_view feature) {
    if (home && feature == "LavaQuest") return home->OpenLavaQuestPopup();
    if (home && home->openFeature) home->openFeature(feature);
  };
  // PlaceTreasures hands its treasure popups to the rotation through this field, so it has to run
  // after this function.
  bar.showPackSessionStart = &rotation;
  // `bar` is set as soon as the component is added, because Start copies it into the grant
  // handlers; if it were still empty then, they would do nothing.
  screen.gameObject().AddComponent<HomeStoreChecks>().bar = &bar;
}

}  // namespace game
