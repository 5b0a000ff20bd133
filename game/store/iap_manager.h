#pragma once
// The offer catalogue and its grants: buys a product through the platform
// store and, once the store reports the transaction, grants what the offer
// holds, runs the steps common to every offer (interstitial pause, success
// popup, save, analytics, profile backup) and only then finishes the
// transaction with the store. A transaction is saved with its grant, so one
// the store reports again (after a crash or twice) grants once. Screens hear
// of grants through the events below; the store never reaches into them.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/progression/reward_chest_type.h"
#include "game/store/offer_catalogue.h"
#include "platform/store/store.h"

namespace game {

struct OfferGrantData;
struct SaveData;

/// What the reward-chest popup reveals after a VIP pass or a limited-offer bundle.
struct OfferReward {
  /// The chest's skin ("01", "02", "03"); empty keeps the popup's.
  std::string skin;
  std::vector<std::pair<RewardChestType, std::int32_t>> tiles;
  /// The limited-offer popup comes back once the reward is claimed.
  bool backToLimitedOffer = false;
};

class IAPManager final : public engine::Component {
 public:
  using Action = std::function<void()>;

  static inline engine::Ref<IAPManager> Ins;

  static constexpr const char* kStarterId = product_ids::kStarter;
  static constexpr const char* kTraineeId = product_ids::kTrainee;
  static constexpr const char* kMasterPassId = product_ids::kMasterPass;
  static constexpr const char* kSuperSpinId = product_ids::kSuperSpin;

  /// The catalogue's offers and their price texts are available.
  bool inited = false;
  /// No offer was taken by a button in this run yet: a grant now is a silent re-grant.
  bool autoRestore = true;
  std::vector<ConsumableItem> gold_items = GoldItems();
  NonConsumableItem removeAds{product_ids::kRemoveAdsPack};
  NonConsumableItem removeAds_koPhaiPack{product_ids::kRemoveAds};
  ConsumableItem starter{product_ids::kStarter};
  ConsumableItem trainee{product_ids::kTrainee};
  ConsumableItem carpenter{product_ids::kCarpenter};
  ConsumableItem professional{product_ids::kProfessional};
  ConsumableItem engineer{product_ids::kEngineer};
  ConsumableItem master{product_ids::kMaster};
  ConsumableItem legend{product_ids::kLegend};
  ConsumableItem superSpin{product_ids::kSuperSpin};
  ConsumableItem eventPack{product_ids::kEventPack};
  ConsumableItem masterPass{product_ids::kMasterPass};
  ConsumableItem vipPass3{product_ids::kVipPass3};
  ConsumableItem vipPass7{product_ids::kVipPass7};
  ConsumableItem vipPass30{product_ids::kVipPass30};
  ConsumableItem limitedOffer1{product_ids::kLimitedOffer1};
  ConsumableItem limitedOffer2{product_ids::kLimitedOffer2};
  ConsumableItem limitedOffer3{product_ids::kLimitedOffer3};
  ConsumableItem offerLive{product_ids::kOfferLive};
  ConsumableItem eventNew1{product_ids::kEventNew1};
  ConsumableItem eventNew2{product_ids::kEventNew2};
  ConsumableItem eventNew3{product_ids::kEventNew3};
  ConsumableItem endless1{product_ids::kEndless1};
  ConsumableItem endless2{product_ids::kEndless2};
  ConsumableItem endless3{product_ids::kEndless3};
  ConsumableItem neverGiveUp1{product_ids::kNeverGiveUp1};
  ConsumableItem neverGiveUp2{product_ids::kNeverGiveUp2};
  ConsumableItem hotdeal{product_ids::kHotdeal};
  ConsumableItem boosterPack{product_ids::kBoosterPack};
  /// The offer in flight was taken from the lose popup, from a popup, from the quit confirmation.
  bool isLose = false;
  bool isPopup = false;
  bool isQuit = false;
  /// The purchase-success popup is open.
  bool isOpenSuccess = false;
  /// The analytics place of the last price button pressed.
  std::string place;

  /// A product was granted and saved (its id): the features it unlocks follow from here.
  engine::Event<const std::string&> OnGranted;
  /// An offer was taken by a button in this run: the home rotation offers nothing more this visit.
  engine::Event<> OnTakenByButton;
  /// The gold counters count from the old amount to the new.
  engine::Event<std::int32_t, std::int32_t> OnGoldCount;
  /// Ads went away (remove ads, a VIP pass, a limited-offer bundle): the screens drop their ad parts.
  engine::Event<> OnNoAds;
  /// A VIP pass or a bundle was granted: its reward chest, to show once the success popup is closed.
  engine::Event<const OfferReward&> OnOfferReward;

  /// Takes the offer `id`: once the store reports it, grants it, runs `completeAction`, shows the success popup,
  /// whose close runs `closeSuccessAction`. `isLose`: taken from the lose popup. A purchase that does not go
  /// through changes nothing and shows the purchase-fail popup.
  void ClickPurchase(const std::string& id, Action completeAction, Action closeSuccessAction, bool isLose);
  /// The offer's price text, price amount and currency code as the store supplies them ("" and 0 unknown).
  std::string GetLocalPrice(const std::string& id) const;
  double GetLocalPriceNum(const std::string& id) const;
  std::string GetCurrencyCode(const std::string& id) const;
  /// The success popup closed.
  void CloseSuccess();
  /// Counts the gold counters of the screens from `oldGold` to `newGold`.
  void UpdateGold(std::int32_t oldGold, std::int32_t newGold) { OnGoldCount.Invoke(oldGold, newGold); }

  // The grants, one per catalogue entry.
  void RemoveAdsSuccess();
  void RemoveAds_khongPhaiPack_Success();
  void StarterSuccess();
  void TraineeSuccess();
  void CarpenterSuccess();
  void ProfessionalSuccess();
  void EngineerSuccess();
  void MasterSuccess();
  void LegendSuccess();
  void Hotdeal_Success();
  void BoosterPack_Success();
  void OfferLiveSuccess();
  void EventNew1_Success();
  void EventNew2_Success();
  void EventNew3_Success();
  void NeverGiveUp1_Success();
  void NeverGiveUp2_Success();
  void Endless1_Success();
  void Endless2_Success();
  void Endless3_Success();
  void MasterPassSuccess();
  void SuperSpinSuccess();
  /// Bundle 0, 1, 2.
  void LimitedOfferSuccess(std::int32_t limitedOfferIndex);
  /// Pass 0, 1, 2 (3, 7, 30 days).
  void VipPassSuccess(std::int32_t vipIndex);

  /// booster_earn for unscrew, key, undo, hammer, at "iap_shop", "limited_offer" or "vip_shop".
  static void FirebaseEarnBooster(std::int32_t unscrew, std::int32_t key, std::int32_t undo, std::int32_t hammer);
  static void FirebaseEarnBoosterLimitedOffer(std::int32_t unscrew, std::int32_t key, std::int32_t undo,
                                              std::int32_t hammer);
  static void FirebaseEarnBoosterVip(std::int32_t unscrew, std::int32_t key, std::int32_t undo, std::int32_t hammer);

  void Awake() override;
  void Start() override;

 private:
  /// The caller's side of an offer being taken.
  struct Take {
    std::string id;
    Action complete;
    Action closeSuccess;
    bool lose = false;
  };

  engine::Routine InitializeStore();
  void OnPurchased(const platform::Transaction& transaction);
  void OnNotPurchased(const std::string& id, platform::PurchaseOutcome outcome);
  /// Taking an offer: the grant and the steps common to every offer, saved with the transaction.
  void TakeOffer(const platform::Transaction& transaction, Take take, bool byButton);
  /// The grant handler of `id`; false for an id the catalogue has not.
  bool Grant(const std::string& id);
  bool Known(const std::string& id) const;
  void FirebaseSuccess(const std::string& id, bool firstPurchase);
  /// A fixed pack's contents in the common order; gold at `goldPlace`.
  void AddPack(const PackContents& pack, const char* goldPlace);
  void AddBoosters(std::int32_t hammer, std::int32_t key, std::int32_t unscrew, std::int32_t undo);
  void AddLives(std::int32_t seconds);
  void AddEndless(const PackContents& pack);
  void EventPackProgress(const PackContents& contents);
  void NeverGiveUp(const PackContents& pack, std::int32_t next);
  void NoAdsChanges();
  OfferReward RewardOf(const OfferGrantData& row, std::string skin) const;
  void ShowSuccess();
  void ShowFail();

  Action closeSuccessAction_;
  /// The offer in flight, and those left pending by the store (their grant comes later).
  std::vector<Take> takes_;
  bool purchasing_ = false;
  /// The grant in progress came from a restore (an owned product delivered again).
  bool restoring_ = false;
};

}  // namespace game
