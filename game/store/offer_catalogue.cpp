/*
 * Builds the list of products and prices the store is told of, and derives two texts from it: a
 * dollar price and an analytics pack id. The list is made on the first call of CatalogueProducts,
 * with the gold offers from GoldItems appended after the others, and the same list is returned
 * from then on.
 */
#include "game/store/offer_catalogue.h"

#include <fmt/format.h>

namespace game {

// The order matters: CatalogueProducts pairs each entry with the price at the same position.
std::vector<ConsumableItem> GoldItems() {
  return {{"zav.edoru.gold1", 1000},  {"zav.edoru.gold2", 3000},  {"zav.edoru.gold3", 6500},
          {"zav.edoru.gold4", 14000}, {"zav.edoru.gold5", 30000}, {"zav.edoru.gold6", 80000}};
}

const std::vector<CatalogueProduct>& CatalogueProducts() {
  using platform::ProductType;
  namespace id = product_ids;
  // A function-local static is initialised once, even with several threads calling, so the
  // returned reference stays valid and the list does not change between calls.
  static const std::vector<CatalogueProduct> products = [] {
    // Only the two ad-removal products are non-consumable; passes and packs are consumable so that
    // they can be bought again.
    std::vector<CatalogueProduct> all = {
        {id::kRemoveAdsPack, ProductType::NonConsumable, 4.99},
        {id::kRemoveAds, ProductType::NonConsumable, 2.99},
        {id::kStarter, ProductType::Consumable, 1.99},
        {id::kTrainee, ProductType::Consumable, 4.99},
        {id::kCarpenter, ProductType::Consumable, 9.99},
        {id::kProfessional, ProductType::Consumable, 19.99},
        {id::kEngineer, ProductType::Consumable, 49.99},
        {id::kMaster, ProductType::Consumable, 79.99},
        {id::kLegend, ProductType::Consumable, 99.99},
        {id::kSuperSpin, ProductType::Consumable, 2.99},
        {id::kEventPack, ProductType::Consumable, 2.99},
        {id::kMasterPass, ProductType::Consumable, 9.99},
        {id::kVipPass3, ProductType::Consumable, 2.99},
        {id::kVipPass7, ProductType::Consumable, 5.99},
        {id::kVipPass30, ProductType::Consumable, 19.99},
        {id::kLimitedOffer1, ProductType::Consumable, 1.99},
        {id::kLimitedOffer2, ProductType::Consumable, 4.99},
        {id::kLimitedOffer3, ProductType::Consumable, 9.99},
        {id::kOfferLive, ProductType::Consumable, 0.99},
        {id::kEventNew1, ProductType::Consumable, 1.99},
        {id::kEventNew2, ProductType::Consumable, 4.99},
        {id::kEventNew3, ProductType::Consumable, 9.99},
        {id::kEndless1, ProductType::Consumable, 1.99},
        {id::kEndless2, ProductType::Consumable, 2.99},
        {id::kEndless3, ProductType::Consumable, 4.99},
        {id::kNeverGiveUp1, ProductType::Consumable, 1.99},
        {id::kNeverGiveUp2, ProductType::Consumable, 2.99},
        {id::kHotdeal, ProductType::Consumable, 4.99},
        {id::kBoosterPack, ProductType::Consumable, 1.99},
    };
    // One price per entry of GoldItems, by position: the fourth, 14000 gold, costs 9.99. A new
    // gold entry needs its price here too, or the loop would read past the end of this array.
    const double goldPrices[] = {0.99, 2.99, 4.99, 9.99, 19.99, 49.99};
    const std::vector<ConsumableItem> gold = GoldItems();
    for (std::size_t i = 0; i < gold.size(); ++i) all.push_back({gold[i].id, ProductType::Consumable, goldPrices[i]});
    return all;
  }();
  return products;
}

// Two decimals are kept even for round prices, so 5 gives "$5.00".
std::string DollarPriceText(double price) { return fmt::format("${:.2f}", price); }

// "zav.edoru.starter" gives "starter"; an id without a dot is returned whole.
std::string PackId(std::string_view productId) {
  const auto dot = productId.rfind('.');
  return std::string(dot == std::string_view::npos ? productId : productId.substr(dot + 1));
}

}  // namespace game
