#pragma once
// The fixed side of the offer catalogue: each product's id, price as the
// store stand-in is given it, and the contents of the offers whose contents
// do not come from remote configuration.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.h"

namespace game {

/// Catalogue entry that can be taken again and again.
struct ConsumableItem {
  std::string id;
  /// Gold granted; used only by the plain gold entries.
  std::int32_t gold = 0;
};

/// Entry owned once.
struct NonConsumableItem {
  std::string id;
};

/// What a fixed-content offer adds. Timers are seconds of unlimited time; stocks are boosts to use.
struct PackContents {
  std::int32_t gold = 0;
  std::int32_t hammer = 0;
  std::int32_t key = 0;
  std::int32_t unscrew = 0;
  std::int32_t undo = 0;
  std::int32_t liveSeconds = 0;
  std::int32_t lightningSeconds = 0;
  std::int32_t hourglassSeconds = 0;
  std::int32_t lightningStock = 0;
  std::int32_t hourglassStock = 0;
};

/// The contents of the fixed packs, by catalogue field.
namespace packs {
inline constexpr PackContents kRemoveAds{1500, 1, 1, 1, 2};
inline constexpr PackContents kStarter{1000, 1, 1, 1, 1, 900};
inline constexpr PackContents kTrainee{2000, 1, 1, 1, 1, 900};
inline constexpr PackContents kCarpenter{5000, 2, 2, 2, 2, 2700, 3600, 3600};
inline constexpr PackContents kProfessional{10000, 4, 4, 4, 4, 10800, 10800, 10800};
inline constexpr PackContents kEngineer{25000, 10, 10, 10, 10, 21600, 43200, 43200};
inline constexpr PackContents kMaster{50000, 20, 20, 20, 20, 43200, 86400, 86400};
inline constexpr PackContents kLegend{65000, 25, 25, 25, 25, 64800, 180000, 180000};
inline constexpr PackContents kHotdeal{3000, 3, 3, 3, 3, 3600, 3600, 3600};
inline constexpr PackContents kBoosterPack{1000, 4, 4, 4, 4};
inline constexpr PackContents kOfferLive{1000, 0, 0, 0, 0, 3600};
inline constexpr PackContents kEventNew1{2000, 1, 1, 1, 1, 1800};
inline constexpr PackContents kEventNew2{6000, 1, 1, 1, 1, 3600, 7200};
inline constexpr PackContents kEventNew3{10000, 3, 3, 3, 3, 10800, 21600};
inline constexpr PackContents kNeverGiveUp1{2500, 1, 1, 1, 0, 900};
inline constexpr PackContents kNeverGiveUp2{3000, 1, 1, 1, 1, 1800};
inline constexpr PackContents kEndless1{2000, 0, 0, 0, 1, 0, 0, 0, 1, 0};
inline constexpr PackContents kEndless2{0, 1, 1, 1, 1, 0, 0, 0, 0, 2};
inline constexpr PackContents kEndless3{5000, 0, 0, 0, 2, 0, 0, 0, 0, 2};
}  // namespace packs

/// Product ids of the catalogue's entries.
namespace product_ids {
inline constexpr const char* kRemoveAdsPack = "zav.edoru.removeadspack";
inline constexpr const char* kRemoveAds = "zav.edoru.removeads";
inline constexpr const char* kStarter = "zav.edoru.starter";
inline constexpr const char* kTrainee = "zav.edoru.trainee";
inline constexpr const char* kCarpenter = "zav.edoru.carpenter";
inline constexpr const char* kProfessional = "zav.edoru.professional";
inline constexpr const char* kEngineer = "zav.edoru.engineer";
inline constexpr const char* kMaster = "zav.edoru.master";
inline constexpr const char* kLegend = "zav.edoru.legend";
inline constexpr const char* kSuperSpin = "zar.urazo.ruzevazur";
inline constexpr const char* kEventPack = "zav.edoru.eventpack";
inline constexpr const char* kMasterPass = "zav.edoru.woodpass";
inline constexpr const char* kVipPass3 = "zav.edoru.vippass3";
inline constexpr const char* kVipPass7 = "zav.edoru.vippass7";
inline constexpr const char* kVipPass30 = "zav.edoru.vippass30";
inline constexpr const char* kLimitedOffer1 = "zav.edoru.limitedoffer1";
inline constexpr const char* kLimitedOffer2 = "zav.edoru.limitedoffer2";
inline constexpr const char* kLimitedOffer3 = "zav.edoru.limitedoffer3";
inline constexpr const char* kOfferLive = "zav.edoru.offerlive";
inline constexpr const char* kEventNew1 = "zav.edoru.eventnew1";
inline constexpr const char* kEventNew2 = "zav.edoru.eventnew2";
inline constexpr const char* kEventNew3 = "zav.edoru.eventnew3";
inline constexpr const char* kEndless1 = "zav.edoru.endless1";
inline constexpr const char* kEndless2 = "zav.edoru.endless2";
inline constexpr const char* kEndless3 = "zav.edoru.endless3";
inline constexpr const char* kNeverGiveUp1 = "zav.edoru.neverGiveUpIap1";
inline constexpr const char* kNeverGiveUp2 = "zav.edoru.neverGiveUpIap2";
inline constexpr const char* kHotdeal = "zav.edoru.hotdeal";
inline constexpr const char* kBoosterPack = "voz.ozavo.zeruzizodad";
}  // namespace product_ids

/// The plain gold offers.
std::vector<ConsumableItem> GoldItems();

/// One product as the store is told of it.
struct CatalogueProduct {
  std::string id;
  platform::ProductType type = platform::ProductType::Consumable;
  /// US dollars.
  double price = 0;
};

/// Every product the game sells, with its price.
const std::vector<CatalogueProduct>& CatalogueProducts();

/// The price text the store shows for a dollar price ("$4.99").
std::string DollarPriceText(double price);

/// The analytics pack id of a product: the last dot-separated word of its id.
std::string PackId(std::string_view productId);

}  // namespace game
