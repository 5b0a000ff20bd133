/*
 * Runs purchases from the button press to the granted goods. InitializeStore hands the catalogue
 * to the store and routes its reports to OnPurchased and OnNotPurchased; ClickPurchase queues a
 * take with the caller's actions and asks the store. OnPurchased sorts out repeated reports and
 * passes the rest to TakeOffer, where Grant finds the offer's handler by id, the handler changes
 * the save record, and the record is saved before the store is told that the transaction is
 * finished. `purchasing_`, `takes_` and `restoring_` carry state between these steps, so their
 * order matters.
 */
#include "game/store/iap_manager.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/appsflyer_event_register.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_capping_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/qa_manager.h"

namespace game {
namespace {

constexpr const char* kShopPlace = "iap_shop";
constexpr const char* kEndlessPlace = "endless";
// The highest value EventPackProgress lets `index_crazysummer2024` reach.
constexpr std::int32_t kLastEventPack = 3;
// Days of each VIP pass by the index Grant hands to VipPassSuccess: 0 is `vipPass3`, 1 is
// `vipPass7`, 2 is `vipPass30`.
constexpr std::int32_t kPassDays[] = {3, 7, 30};
// Hours without ads by limited offer index: index 1 gives 48 * 3600 = 172800 seconds.
constexpr std::int32_t kBundleHours[] = {24, 48, 72};
// Skin of the reward chest by VIP index; limited offers pass an empty one.
constexpr const char* kChestSkins[] = {"01", "02", "03"};

// Can be null, so callers test the result before they use it.
GameManager* Central() { return GameManager::instance.get(); }

// Sends four events even when a count is 0, unlike AddEndless, which leaves out what a pack lacks.
void EarnBoosters(const char* place, std::int32_t unscrew, std::int32_t key, std::int32_t undo, std::int32_t hammer) {
  Analytics().booster_earn(place, "unscrew", unscrew);
  Analytics().booster_earn(place, "key", key);
  Analytics().booster_earn(place, "undo", undo);
  Analytics().booster_earn(place, "hammer", hammer);
}

}  // namespace

void IAPManager::Awake() {
  // A later object leaves `Ins` as it is and, unlike a second AdsManager, is not destroyed.
  if (Ins.exists() && Ins.get() != this) return;
  Ins = this;
}

void IAPManager::Start() { StartRoutine(InitializeStore()); }

engine::Routine IAPManager::InitializeStore() {
  // A transaction the store delivers is saved with its grant: the record must be there to take it.
  co_await engine::WaitUntil{[] { return DataManager::Exists() && DataManager::instance->isLoaded; }};
  auto* store = context().GetSubsystem<platform::Store>();
  // Without a store `inited` stays false, and ClickPurchase then refuses every id.
  if (!store) co_return;
  std::vector<platform::Product> catalogue;
  for (const CatalogueProduct& product : CatalogueProducts())
    catalogue.push_back({product.id, product.type, DollarPriceText(product.price), product.price, "USD"});
  // The callbacks reach the manager through this reference and test it at each call, so a store
  // event that arrives after the object is gone does nothing.
  engine::Ref<IAPManager> self = this;
  platform::StoreListener listener;
  listener.purchased = [self](const platform::Transaction& transaction) {
    if (IAPManager* manager = self.get()) manager->OnPurchased(transaction);
  };
  listener.notPurchased = [self](const std::string& id, platform::PurchaseOutcome outcome) {
    if (IAPManager* manager = self.get()) manager->OnNotPurchased(id, outcome);
  };
  store->Initialize(std::move(catalogue), std::move(listener), [self, store] {
    IAPManager* manager = self.get();
    if (!manager) return;
    // From here on ClickPurchase accepts presses; it is set before the restore, which may report
    // transactions of its own.
    manager->inited = true;
    // Owned products come back to a record that lost them (a new install).
    store->RestorePurchases({});
  });
}

bool IAPManager::Known(const std::string& id) const {
  const auto& products = CatalogueProducts();
  return std::any_of(products.begin(), products.end(), [&](const CatalogueProduct& p) { return p.id == id; });
}

std::string IAPManager::GetLocalPrice(const std::string& id) const {
  const auto* store = context().GetSubsystem<platform::Store>();
  // The price comes from the store's own entry, not from the dollar catalogue. A missing store or
  // an unknown id gives an empty text.
  const platform::Product* product = store ? store->FindProduct(id) : nullptr;
  return product ? product->priceText : "";
}

double IAPManager::GetLocalPriceNum(const std::string& id) const {
  const auto* store = context().GetSubsystem<platform::Store>();
  const platform::Product* product = store ? store->FindProduct(id) : nullptr;
  // An unknown product gives 0, the same as a free one would, so callers cannot tell the two apart
  // by this number.
  return product ? product->price : 0;
}

std::string IAPManager::GetCurrencyCode(const std::string& id) const {
  const auto* store = context().GetSubsystem<platform::Store>();
  const platform::Product* product = store ? store->FindProduct(id) : nullptr;
  return product ? product->currency : "";
}

void IAPManager::ClickPurchase(const std::string& id, Action completeAction, Action closeSuccessAction, bool isLose_) {
  auto* store = context().GetSubsystem<platform::Store>();
  // Tested before anything changes: a refused press queues no take, and neither of the caller's
  // actions runs.
  if (!store || !inited || !Known(id)) {
    engine::log::Warning("No product {} to buy", id);
    return;
  }
  // One purchase sheet at a time: a second press while the first is open buys nothing more.
  if (purchasing_) return;
  // Stays set until the store answers: OnNotPurchased clears it for each outcome, OnPurchased when
  // it finds the waiting take.
  purchasing_ = true;
  autoRestore = false;
  isLose = isLose_;
  Analytics().button_press("btn_" + PackId(id), "scene_shop", "iap");
  if (SaveData* data = DataManager::LiveData()) {
    if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) {
      // Balances as they stood before the purchase. The key booster is kept in `tl_punching`, so
      // that field goes under "currentKey".
      prefs->SetInt("currentgold", data->gold);
      prefs->SetInt("currentUndo", data->tl_undo);
      prefs->SetInt("currentKey", data->tl_punching);
      prefs->SetInt("currentHammer", data->tl_hammer);
      prefs->SetInt("currentUnscrew", data->tl_unscrew);
      prefs->Save();
    }
  }
  // The take has to be queued before the store is asked. If the store answered within the call,
  // OnPurchased would otherwise find no take and handle the purchase as one not made by the
  // button.
  takes_.push_back({id, std::move(completeAction), std::move(closeSuccessAction), isLose_});
  store->Purchase(id);
}

void IAPManager::OnNotPurchased(const std::string& id, platform::PurchaseOutcome outcome) {
  // Cleared for a pending purchase too, so the player can buy something else while an approval is
  // awaited.
  purchasing_ = false;
  if (outcome == platform::PurchaseOutcome::Pending) {
    // The store grants it later (an approval to wait for): the take stays for then.
    engine::log::Info("Purchase of {} is pending", id);
    return;
  }
  // Removes all takes with this id, and their actions are dropped without running.
  std::erase_if(takes_, [&](const Take& take) { return take.id == id; });
  isPopup = isQuit = false;
  ShowFail();
}

void IAPManager::OnPurchased(const platform::Transaction& transaction) {
  auto* store = context().GetSubsystem<platform::Store>();
  SaveData* data = DataManager::LiveData();
  // Without a record to save the grant in, the transaction stays with the store for a later launch.
  if (!store || !data) return;
  const auto& granted = data->iapGrantedTransactions;
  // Transaction ids are compared, not product ids, so a consumable can be bought and granted again
  // under a new transaction.
  const bool grantedBefore =
      std::find(granted.begin(), granted.end(), transaction.transactionId) != granted.end();
  // A restore of what the record already holds is the same purchase told again.
  const bool held = transaction.restored && data->isNoAds;
  // Nothing is granted in either case, but the transaction is still finished with the store.
  if (grantedBefore || held) {
    store->FinishTransaction(transaction.transactionId);
    return;
  }
  // A purchase without a waiting take, such as one delivered at a later launch, is granted with
  // empty actions and counts as no loss offer.
  Take take{transaction.productId, {}, {}, false};
  const auto waiting = std::find_if(takes_.begin(), takes_.end(),
                                    [&](const Take& t) { return t.id == transaction.productId; });
  // A restored transaction never counts as the button's, even when a take for the same product is
  // waiting; that take stays in the queue.
  const bool byButton = waiting != takes_.end() && !transaction.restored;
  if (byButton) {
    // Moved out before the erase, which makes `waiting` invalid.
    take = std::move(*waiting);
    takes_.erase(waiting);
    purchasing_ = false;
  }
  // Holds just for the TakeOffer call. RemoveAdsSuccess reads it to tell a restore from a new
  // purchase.
  restoring_ = transaction.restored;
  TakeOffer(transaction, std::move(take), byButton);
  restoring_ = false;
  isPopup = isQuit = false;
}

void IAPManager::TakeOffer(const platform::Transaction& transaction, Take take, bool byButton) {
  // OnPurchased has already found the record, and the grant handlers rely on that too: they use
  // LiveData() without a test.
  SaveData& data = *DataManager::LiveData();
  const std::string& id = transaction.productId;
  isLose = take.lose;
  data.isIAP = true;
  // Comes before the grant and also applies to restored purchases: the interstitial pause starts
  // again from the rule's full length.
  if (AdsCappingManager* capping = AdsCappingManager::instance.get()) capping->ResetCappingTime();
  // Limited offers set `isIAP` but not `isIAPUser`.
  const bool limited = id == limitedOffer1.id || id == limitedOffer2.id || id == limitedOffer3.id;
  if (!limited) data.isIAPUser = true;
  if (byButton) {
    // Set before the event, so its listeners already see the success state as open.
    isOpenSuccess = true;
    OnTakenByButton.Invoke();
  }
  if (!Grant(id)) engine::log::Warning("Purchase {} matches no offer", id);
  // Saved with the grant: a second report of this transaction finds it and grants nothing.
  data.iapGrantedTransactions.push_back(transaction.transactionId);
  // Read before the flag is set on the next line; FirebaseSuccess needs the old value to report a
  // first purchase.
  const bool first = !data.isFirstPurchased;
  data.isFirstPurchased = true;
  // Runs before the save, so what the caller's action changes in the record is stored along with
  // the grant.
  if (take.complete) take.complete();
  // Kept until CloseSuccess runs it. A take without a close action leaves the stored one as it is.
  if (take.closeSuccess) closeSuccessAction_ = std::move(take.closeSuccess);
  if (byButton) ShowSuccess();
  // Saving comes before finishing. If the app stops before the save, the transaction is still open
  // with the store; if it stops between the two, the saved id makes OnPurchased grant nothing the
  // second time.
  if (DataManager::Exists()) DataManager::instance->SaveData();
  if (auto* store = context().GetSubsystem<platform::Store>()) store->FinishTransaction(transaction.transactionId);
  // Listeners hear of the grant after it has been saved and finished, so a screen that reacts
  // finds the record complete.
  OnGranted.Invoke(id);
  FirebaseSuccess(id, first);
  ProfileManager::Ins(context()).PushDataToServer();
}

bool IAPManager::Grant(const std::string& id) {
  // Gold entries first; when an id stands twice, the later entry counts.
  const auto gold = std::find_if(gold_items.rbegin(), gold_items.rend(), [&](const ConsumableItem& g) { return g.id == id; });
  // A gold id ends the search here, so an offer below with the same id would not be reached.
  if (gold != gold_items.rend()) {
    SaveData& data = *DataManager::LiveData();
    const std::int32_t before = data.gold;
    if (GameManager* central = Central()) central->ChangeGold(gold->gold, kShopPlace);
    UpdateGold(before, data.gold);
    return true;
  }
  // The table is built at each call and holds references to the offers' ids, with handlers bound
  // to this object. The first match wins. The entry for `eventPack` has an empty handler: its id
  // counts as matched and causes no warning, but adds nothing. A new offer needs a row here, or
  // TakeOffer logs that it matches no offer.
  const std::pair<const std::string&, std::function<void()>> handlers[] = {
      {removeAds.id, [this] { RemoveAdsSuccess(); }},
      {removeAds_koPhaiPack.id, [this] { RemoveAds_khongPhaiPack_Success(); }},
      {starter.id, [this] { StarterSuccess(); }},
      {trainee.id, [this] { TraineeSuccess(); }},
      {carpenter.id, [this] { CarpenterSuccess(); }},
      {professional.id, [this] { ProfessionalSuccess(); }},
      {engineer.id, [this] { EngineerSuccess(); }},
      {master.id, [this] { MasterSuccess(); }},
      {legend.id, [this] { LegendSuccess(); }},
      {superSpin.id, [this] { SuperSpinSuccess(); }},
      {eventPack.id, [] {}},
      {masterPass.id, [this] { MasterPassSuccess(); }},
      {vipPass3.id, [this] { VipPassSuccess(0); }},
      {vipPass7.id, [this] { VipPassSuccess(1); }},
      {vipPass30.id, [this] { VipPassSuccess(2); }},
      {limitedOffer1.id, [this] { LimitedOfferSuccess(0); }},
      {limitedOffer2.id, [this] { LimitedOfferSuccess(1); }},
      {limitedOffer3.id, [this] { LimitedOfferSuccess(2); }},
      {offerLive.id, [this] { OfferLiveSuccess(); }},
      {eventNew1.id, [this] { EventNew1_Success(); }},
      {eventNew2.id, [this] { EventNew2_Success(); }},
      {eventNew3.id, [this] { EventNew3_Success(); }},
      {endless1.id, [this] { Endless1_Success(); }},
      {endless2.id, [this] { Endless2_Success(); }},
      {endless3.id, [this] { Endless3_Success(); }},
      {neverGiveUp1.id, [this] { NeverGiveUp1_Success(); }},
      {neverGiveUp2.id, [this] { NeverGiveUp2_Success(); }},
      {hotdeal.id, [this] { Hotdeal_Success(); }},
      {boosterPack.id, [this] { BoosterPack_Success(); }},
  };
  for (const auto& [entry, grant] : handlers) {
    if (entry != id) continue;
    grant();
    return true;
  }
  return false;
}

// ---- Contents ----

void IAPManager::AddBoosters(std::int32_t hammer, std::int32_t key, std::int32_t unscrew, std::int32_t undo) {
  // The order is hammer, key, unscrew, undo, while the analytics helpers take unscrew, key, undo,
  // hammer. The types are the same, so a swapped argument compiles without complaint.
  SaveData& data = *DataManager::LiveData();
  data.tl_hammer += hammer;
  data.tl_punching += key;
  data.tl_unscrew += unscrew;
  data.tl_undo += undo;
}

void IAPManager::AddLives(std::int32_t seconds) {
  // A pack without unlimited lives passes 0 and must not touch the countdown.
  if (seconds <= 0) return;
  DataManager::LiveData()->tl_live += seconds;
  if (GameManager* central = Central()) central->CoolDownLive();
}

void IAPManager::AddPack(const PackContents& pack, const char* goldPlace) {
  SaveData& data = *DataManager::LiveData();
  // Taken before the gold changes, so UpdateGold gets both ends of the change. It is called here
  // for a pack without gold too, unlike in AddEndless.
  const std::int32_t before = data.gold;
  if (GameManager* central = Central(); central && pack.gold > 0) central->ChangeGold(pack.gold, goldPlace);
  AddBoosters(pack.hammer, pack.key, pack.unscrew, pack.undo);
  AddLives(pack.liveSeconds);
  // Seconds of unlimited use go to the `_infinity` fields and start their countdown; single pieces
  // go to `tl_lightning` and `tl_hourGlass`, which AddEndless fills.
  if (pack.lightningSeconds > 0) {
    data.tl_lightning_infinity += pack.lightningSeconds;
    if (GameManager* central = Central()) central->CoolDownLightning();
  }
  if (pack.hourglassSeconds > 0) {
    data.tl_hourGlass_infinity += pack.hourglassSeconds;
    if (GameManager* central = Central()) central->CoolDownhourGlass();
  }
  UpdateGold(before, data.gold);
}

void IAPManager::AddEndless(const PackContents& pack) {
  // Endless packs give gold, boosters and single pieces. The timed fields of the contents, such as
  // `liveSeconds`, are not read here, so a value put there would have no effect.
  SaveData& data = *DataManager::LiveData();
  const std::int32_t before = data.gold;
  if (GameManager* central = Central(); central && pack.gold > 0) central->ChangeGold(pack.gold, kEndlessPlace);
  AddBoosters(pack.hammer, pack.key, pack.unscrew, pack.undo);
  data.tl_lightning += pack.lightningStock;
  data.tl_hourGlass += pack.hourglassStock;
  if (pack.gold > 0) UpdateGold(before, data.gold);
  // Only what the pack holds is reported.
  const std::pair<const char*, std::int32_t> earned[] = {{"unscrew", pack.unscrew}, {"key", pack.key},
                                                         {"undo", pack.undo},       {"hammer", pack.hammer},
                                                         {"lightning", pack.lightningStock},
                                                         {"hourglass", pack.hourglassStock}};
  for (const auto& [booster, value] : earned)
    if (value > 0) Analytics().booster_earn(kEndlessPlace, booster, value);
}

void IAPManager::NoAdsChanges() {
  // Callers write their no-ads fields before this call, so listeners of OnNoAds find the new
  // values in the record.
  if (AdsManager* ads = AdsManager::Ins.get()) ads->HideBanner();
  OnNoAds.Invoke();
}

void IAPManager::RemoveAdsSuccess() {
  SaveData& data = *DataManager::LiveData();
  // Set on a restore as well, since bringing this state back is what a restore is for.
  data.isNoAds = true;
  // An owned pack delivered again restores the no-ads state only.
  if (!restoring_) {
    AddPack(packs::kRemoveAds, kShopPlace);
    FirebaseEarnBooster(packs::kRemoveAds.unscrew, packs::kRemoveAds.key, packs::kRemoveAds.undo,
                        packs::kRemoveAds.hammer);
  }
  NoAdsChanges();
}

void IAPManager::RemoveAds_khongPhaiPack_Success() {
  // Sets a flag and adds no goods, so a repeated run leaves the record the same and needs no test
  // of `restoring_`.
  DataManager::LiveData()->isNoAds = true;
  NoAdsChanges();
}

void IAPManager::StarterSuccess() {
  AddPack(packs::kStarter, kShopPlace);
  DataManager::LiveData()->isStarterPack = true;
  // The reported counts here are written out and not taken from the pack. The same holds for the
  // methods from TraineeSuccess to BoosterPack_Success, so a change to the boosters of one of
  // those packs needs its call changed too.
  FirebaseEarnBooster(1, 1, 1, 1);
}

void IAPManager::TraineeSuccess() {
  AddPack(packs::kTrainee, kShopPlace);
  FirebaseEarnBooster(1, 1, 1, 1);
}

void IAPManager::CarpenterSuccess() {
  AddPack(packs::kCarpenter, kShopPlace);
  FirebaseEarnBooster(2, 2, 2, 2);
}

void IAPManager::ProfessionalSuccess() {
  AddPack(packs::kProfessional, kShopPlace);
  FirebaseEarnBooster(4, 4, 4, 4);
}

void IAPManager::EngineerSuccess() {
  AddPack(packs::kEngineer, kShopPlace);
  FirebaseEarnBooster(10, 10, 10, 10);
}

void IAPManager::MasterSuccess() {
  AddPack(packs::kMaster, kShopPlace);
  FirebaseEarnBooster(20, 20, 20, 20);
}

void IAPManager::LegendSuccess() {
  AddPack(packs::kLegend, kShopPlace);
  FirebaseEarnBooster(25, 25, 25, 25);
}

void IAPManager::Hotdeal_Success() {
  AddPack(packs::kHotdeal, kShopPlace);
  FirebaseEarnBooster(3, 3, 3, 3);
}

void IAPManager::BoosterPack_Success() {
  AddPack(packs::kBoosterPack, kShopPlace);
  DataManager::LiveData()->countBoosterPack += 1;
  FirebaseEarnBooster(4, 4, 4, 4);
}

void IAPManager::OfferLiveSuccess() {
  // The lives come before the gold here.
  AddLives(packs::kOfferLive.liveSeconds);
  // The balance is read after the lives are added and covers the gold step alone. This offer
  // bypasses AddPack, so boosters put into its contents would not be granted.
  SaveData& data = *DataManager::LiveData();
  const std::int32_t before = data.gold;
  if (GameManager* central = Central()) central->ChangeGold(packs::kOfferLive.gold, "offer_live");
  UpdateGold(before, data.gold);
}

void IAPManager::EventPackProgress(const PackContents& contents) {
  SaveData& data = *DataManager::LiveData();
  data.iapEventThisWeek = true;
  // Moves one step per purchase, whichever of the three packs was bought: 0 to 1, 1 to 2, 2 to 3,
  // and then it stays at 3.
  data.index_crazysummer2024 = std::min(data.index_crazysummer2024 + 1, kLastEventPack);
  AddPack(contents, kShopPlace);
  FirebaseEarnBooster(contents.unscrew, contents.key, contents.undo, contents.hammer);
}

void IAPManager::EventNew1_Success() { EventPackProgress(packs::kEventNew1); }
void IAPManager::EventNew2_Success() { EventPackProgress(packs::kEventNew2); }
void IAPManager::EventNew3_Success() { EventPackProgress(packs::kEventNew3); }

void IAPManager::NeverGiveUp(const PackContents& pack, std::int32_t next) {
  AddPack(pack, kShopPlace);
  // The first pack leaves 1 here and the second sets it back to 0, so the value does not grow with
  // further purchases.
  DataManager::LiveData()->iapNeverGiveUp = next;
  // Lives in the GameManager and not in the save record, so this handler's mark is not part of
  // what TakeOffer saves.
  if (GameManager* central = Central()) central->buyNeverGiveUpThisLevel = true;
  FirebaseEarnBooster(pack.unscrew, pack.key, pack.undo, pack.hammer);
}

void IAPManager::NeverGiveUp1_Success() { NeverGiveUp(packs::kNeverGiveUp1, 1); }
void IAPManager::NeverGiveUp2_Success() { NeverGiveUp(packs::kNeverGiveUp2, 0); }

void IAPManager::Endless1_Success() { AddEndless(packs::kEndless1); }
void IAPManager::Endless2_Success() { AddEndless(packs::kEndless2); }
void IAPManager::Endless3_Success() { AddEndless(packs::kEndless3); }

// The pass screen activates itself on hearing the grant.
void IAPManager::MasterPassSuccess() { DataManager::LiveData()->boughtMasterPass = true; }

// The super spin's popup spins on hearing the grant, or by the close action it passed.
void IAPManager::SuperSpinSuccess() {}

// Describes the goods for the reward display and grants nothing; the calling handler adds them
// itself. The row gives unlimited lives in minutes and the reward takes seconds, so 30 becomes
// 1800. Amounts of 0 are listed too.
OfferReward IAPManager::RewardOf(const OfferGrantData& row, std::string skin) const {
  return {std::move(skin),
          {{RewardChestType::gold, row.purchaseGold},
           {RewardChestType::hammer, row.purchaseHammer},
           {RewardChestType::key, row.purchaseKey},
           {RewardChestType::unscrew, row.purchaseUnscrew},
           {RewardChestType::undo, row.purchaseUndo},
           {RewardChestType::live, row.timeUnlimitedLive * 60}},
          false};
}

void IAPManager::VipPassSuccess(std::int32_t vipIndex) {
  QAManager* offers = QAManager::instance.get();
  // The index is checked against the loaded rows. It also reads `kPassDays` and `kChestSkins`,
  // which have three entries; Grant passes 0 to 2.
  if (!offers || vipIndex < 0 || vipIndex >= static_cast<std::int32_t>(offers->vipPassDatas.allVipPassData.size())) {
    engine::log::Warning("No VIP pass {} to grant", vipIndex);
    return;
  }
  const VipPassData& row = offers->vipPassDatas.allVipPassData[vipIndex];
  SaveData& data = *DataManager::LiveData();
  AddBoosters(row.purchaseHammer, row.purchaseKey, row.purchaseUnscrew, row.purchaseUndo);
  if (GameManager* central = Central(); central && row.purchaseGold > 0) central->ChangeGold(row.purchaseGold, "vip_shop");
  // Minutes in the row, seconds in the record: 60 gives 3600.
  AddLives(row.timeUnlimitedLive * 60);
  offers->lastVipBuy = vipIndex;
  FirebaseEarnBoosterVip(row.purchaseUnscrew, row.purchaseKey, row.purchaseUndo, row.purchaseHammer);
  // The GameManager's local time is preferred; the device's wall clock stands in when there is no
  // GameManager.
  const engine::DateTime now = Central() ? Central()->GetTimeLocal() : engine::DateTime::Now(context().wallClock());
  // The end is stored as a day number with the time of day as its fraction: a 7-day pass bought at
  // 45000.5 ends at 45007.5.
  const double end = now.AddDays(kPassDays[vipIndex]).ToOADate();
  const std::int32_t today = GameConst::DaysSinceOriginal(now);
  // A new pass of the same length replaces the end: the days left are not added to.
  switch (vipIndex) {
    case 0:
      data.timeEndRemoveAdsVip3 = end;
      data.vip3RewardRemain = kPassDays[0];
      data.vip3StartRewardDay = today;
      offers->SetupTimeVip3();
      break;
    case 1:
      data.timeEndRemoveAdsVip7 = end;
      data.vip7RewardRemain = kPassDays[1];
      data.vip7StartRewardDay = today;
      offers->SetupTimeVip7();
      break;
    default:
      data.timeEndRemoveAdsVip30 = end;
      data.vip30RewardRemain = kPassDays[2];
      data.vip30StartRewardDay = today;
      offers->SetupTimeVip30();
      break;
  }
  NoAdsChanges();
  // Sent last, when the goods and the pass are already in the record.
  OnOfferReward.Invoke(RewardOf(row, kChestSkins[vipIndex]));
}

void IAPManager::LimitedOfferSuccess(std::int32_t limitedOfferIndex) {
  QAManager* offers = QAManager::instance.get();
  // Without the loaded rows there is nothing to grant, so the handler leaves before it marks the
  // offer as taken.
  if (!offers || limitedOfferIndex < 0 ||
      limitedOfferIndex >= static_cast<std::int32_t>(offers->limitedOfferDatas.allLimitedOfferData.size())) {
    engine::log::Warning("No limited offer {} to grant", limitedOfferIndex);
    return;
  }
  const LimitedOfferData& row = offers->limitedOfferDatas.allLimitedOfferData[limitedOfferIndex];
  SaveData& data = *DataManager::LiveData();
  AddBoosters(row.purchaseHammer, row.purchaseKey, row.purchaseUnscrew, row.purchaseUndo);
  if (GameManager* central = Central(); central && row.purchaseGold > 0)
    central->ChangeGold(row.purchaseGold, "limited_offer");
  AddLives(row.timeUnlimitedLive * 60);
  FirebaseEarnBoosterLimitedOffer(row.purchaseUnscrew, row.purchaseKey, row.purchaseUndo, row.purchaseHammer);
  // The flags and hours exist for three offers. A row beyond the third would give its goods but
  // neither a taken mark nor time without ads.
  if (limitedOfferIndex < 3) {
    bool* taken[] = {&data.isLimited1, &data.isLimited2, &data.isLimited3};
    *taken[limitedOfferIndex] = true;
    const engine::DateTime now = Central() ? Central()->GetTimeLocal() : engine::DateTime::Now(context().wallClock());
    // A period still running is extended from its end; a lapsed one runs from now.
    const double from = std::max(data.timeEndLimitedOfferNoAds, now.ToOADate());
    // Example for index 1: with 10 hours left the new end is 10 + 48 = 58 hours from now; after a
    // lapse it is 48 hours from now.
    data.timeEndLimitedOfferNoAds = engine::DateTime::FromOADate(from).AddSeconds(kBundleHours[limitedOfferIndex] * 3600.0).ToOADate();
    offers->SetupLimitedOfferNoAds();
  }
  NoAdsChanges();
  // The reward starts as a plain one, and the next line marks it as coming from a limited offer,
  // which VIP rewards do not do.
  OfferReward reward = RewardOf(row, "");
  reward.backToLimitedOffer = true;
  OnOfferReward.Invoke(reward);
}

void IAPManager::FirebaseEarnBooster(std::int32_t unscrew, std::int32_t key, std::int32_t undo, std::int32_t hammer) {
  // This helper and the next two differ in the place they report, so goods from the shop, the
  // limited offers and the VIP passes stay apart in the analytics.
  EarnBoosters(kShopPlace, unscrew, key, undo, hammer);
}

void IAPManager::FirebaseEarnBoosterLimitedOffer(std::int32_t unscrew, std::int32_t key, std::int32_t undo,
                                                 std::int32_t hammer) {
  EarnBoosters("limited_offer", unscrew, key, undo, hammer);
}

void IAPManager::FirebaseEarnBoosterVip(std::int32_t unscrew, std::int32_t key, std::int32_t undo,
                                        std::int32_t hammer) {
  EarnBoosters("vip_shop", unscrew, key, undo, hammer);
}

// ---- Analytics ----

void IAPManager::FirebaseSuccess(const std::string& id, bool firstPurchase) {
  const std::string pack = PackId(id);
  AnalyticsService& analytics = Analytics();
  // `isLose` is the value TakeOffer copied from the take, so a purchase that finishes late is
  // reported with the state it was started in.
  analytics.fb_iap_purchase(pack, pack, isLose);
  analytics.fb_iap_purchase_ingame(pack, pack);
  analytics.iap_click(pack, "success", place);
  // Price and currency are asked from the store again here; if it does not know the product they
  // are 0 and an empty text.
  AppsflyerEventRegister::af_Purchase_xeo(context(), fmt::format("{}", GetLocalPriceNum(id)), GetCurrencyCode(id), "1",
                                          id);
  // `isPopup` and `isQuit` still hold the values of this purchase, because OnPurchased clears them
  // after TakeOffer has returned. Clearing them earlier would make this event report false for
  // both.
  analytics.fb_iap_purchase_confirmed(pack, pack, isLose, isPopup, isQuit, place);
  if (firstPurchase) analytics.fb_iap_firstpurchased(pack);
}

// ---- Result popups ----

void IAPManager::ShowSuccess() {
  engine::GameObject* popup = GameManager::Exists() ? GameManager::instance->popupPurchaseSuccess.get() : nullptr;
  // With a popup the close action waits until CloseSuccess is called. Without one it runs at once,
  // so the caller's flow does not stop.
  if (popup) popup->SetActive(true);
  else CloseSuccess();
}

void IAPManager::ShowFail() {
  // A missing popup needs no replacement here, since OnNotPurchased has already dropped the take
  // and no action is waiting.
  if (engine::GameObject* popup = GameManager::Exists() ? GameManager::instance->popupPurchaseFail.get() : nullptr)
    popup->SetActive(true);
}

void IAPManager::CloseSuccess() {
  isOpenSuccess = false;
  // Moved to a local and the member emptied before the call, so an action that itself leads to
  // CloseSuccess or sets a new close action does not run twice or get wiped. The explicit reset is
  // needed because a moved-from std::function is not guaranteed to be empty.
  Action close = std::move(closeSuccessAction_);
  closeSuccessAction_ = {};
  if (close) close();
}

}  // namespace game
