/*
 * Builds the card collection from fixed tables and overlays remote data on a copy of it. Remote
 * cards, categories and pack odds each go through their own check, which returns a reason for
 * refusal or nothing; a refused field is logged and the built-in one stays. The lookups rely on
 * the card list being ordered by card index, an order that both the local build and the merge
 * establish. Category models and pack rules are found by searching for their id or kind instead.
 */
#include "game/progression/card_catalogue.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string_view>

#include "engine/util/log.h"

namespace game {
namespace {

struct LocalCategory {
  std::string_view name;
  std::array<std::string_view, kCardsPerCategory> cards;
};

// Every category runs from common to rare: the card's place gives its rating.
constexpr std::array<std::int32_t, kCardsPerCategory> kStarsByPlace = {1, 1, 1, 2, 2, 3, 3, 4, 5};

// Position is identity here: the row number becomes the category and a name's place becomes the
// card's id. Moving a row or a name therefore changes the card index it belongs to, and moving a
// name can also change its stars.
constexpr LocalCategory kLocalCategories[kCardCategories] = {
    {"Screws",
     {"Flat Head", "Cross Head", "Star Drive", "Hex Socket", "Square Drive", "Twin Slot", "Copper Screw", "Ruby Screw",
      "Royal Screw"}},
    {"Gears",
     {"Tiny Cog", "Spur Gear", "Twin Gears", "Clock Gear", "Crown Gear", "Star Gear", "Copper Gear", "Silver Gear",
      "Grand Gear"}},
    {"Nuts",
     {"Hex Nut", "Wing Nut", "Cap Nut", "Lock Nut", "Square Nut", "Flange Nut", "Eye Nut", "Golden Nut", "Titan Nut"}},
    {"Planks",
     {"Pine Plank", "Oak Plank", "Birch Plank", "Cherry Plank", "Walnut Plank", "Maple Plank", "Cedar Plank",
      "Ebony Plank", "Rainbow Plank"}},
    {"Keys",
     {"Brass Key", "Iron Key", "Old Key", "Twin Key", "Heart Key", "Star Key", "Crystal Key", "Golden Key",
      "Master Key"}},
    {"Hammers",
     {"Claw Hammer", "Mallet", "Ball Hammer", "Sledge", "Tack Hammer", "Stone Hammer", "Rubber Mallet", "Golden Hammer",
      "Thunder Hammer"}},
    {"Sparks", {"Spark", "Flash", "Bolt", "Storm", "Zap", "Fork Bolt", "Twin Spark", "Sky Bolt", "Super Storm"}},
    {"Stars",
     {"Little Star", "Bright Star", "Twin Stars", "North Star", "Shooting Star", "Morning Star", "Blue Star",
      "Star Cluster", "Supernova"}},
    {"Planets",
     {"Moon", "Red Planet", "Ice Planet", "Ringed Planet", "Gas Giant", "Twin Moons", "Comet", "Sun", "Galaxy"}},
    {"Fish", {"Minnow", "Goldfish", "Clownfish", "Pufferfish", "Angelfish", "Swordfish", "Ray", "Whale", "Golden Koi"}},
    {"Flowers", {"Daisy", "Tulip", "Rose", "Poppy", "Sunflower", "Lily", "Orchid", "Lotus", "Crystal Rose"}},
    {"Fruits", {"Apple", "Orange", "Lemon", "Cherry", "Plum", "Peach", "Melon", "Grapes", "Golden Apple"}},
    {"Houses", {"Hut", "Cottage", "Barn", "Tower", "Lighthouse", "Windmill", "Treehouse", "Castle", "Palace"}},
    {"Boats", {"Raft", "Canoe", "Rowboat", "Sailboat", "Tugboat", "Ferry", "Steamer", "Galleon", "Royal Yacht"}},
    {"Crowns",
     {"Tin Crown", "Iron Crown", "Copper Crown", "Silver Crown", "Laurel", "Tiara", "Jewel Crown", "Golden Crown",
      "Star Crown"}},
};

// The columns are the kind, the card count, the layout row and the odds of the five tiers. Each
// row's odds sum to 100. Remote odds can only adjust kinds listed here, not add new ones.
const std::vector<CardPackRule> kLocalPacks = {
    {RewardChestType::packCard_2, 2, 0, {64, 20, 10, 5, 1}},
    {RewardChestType::packCard_3, 3, 1, {49, 25, 15, 7, 4}},
    {RewardChestType::packCard_4, 4, 2, {37, 30, 20, 10, 3}},
    {RewardChestType::packCard_6, 6, 3, {20, 35, 25, 15, 5}},
    {RewardChestType::packCard_6new, 6, 3, {20, 35, 25, 15, 5}},
};

CardCatalogue BuildLocal() {
  CardCatalogue catalogue;
  for (std::int32_t c = 0; c < kCardCategories; ++c) {
    CardCollectionTypeModel model;
    model.id = c;
    model.name = kLocalCategories[c].name;
    catalogue.cardCollectionTypeModels.push_back(model);
    // The nested loops append cards in index order, which GetCardInfoNoSprite needs. Category 2,
    // place 4 is \"Square Nut\": it lands at 2 * 9 + 4 = 22 and gets 2 stars.
    for (std::int32_t i = 0; i < kCardsPerCategory; ++i) {
      Card_data card;
      card.category = c;
      card.id = i;
      card.star = kStarsByPlace[i];
      card.card_name = kLocalCategories[c].cards[i];
      catalogue.cardsNoSprites.push_back(card);
    }
  }
  catalogue.packs = kLocalPacks;
  return catalogue;
}

constexpr std::string_view kRemoteKey = "card_collection_config";

// Why the remote cards cannot stand, or nothing.
std::optional<std::string> CardsFault(const std::vector<Card_data>& cards) {
  std::set<std::int32_t> seen;
  std::array<std::int32_t, kCardCategories> perCategory{};
  for (const Card_data& card : cards) {
    // The range check comes first because the card index is only unique for values in range:
    // category 0 with id 12 would give 12, the same as category 1 with id 3. It also keeps the
    // perCategory access below within its array.
    if (card.category < 0 || card.category >= kCardCategories || card.id < 0 || card.id >= kCardsPerCategory)
      return "card " + std::to_string(card.category) + "/" + std::to_string(card.id) + " is outside the collection";
    if (card.star < 1 || card.star > kStarTiers)
      return "card " + std::to_string(card.idOf135()) + " has " + std::to_string(card.star) + " stars";
    if (!seen.insert(card.idOf135()).second) return "card " + std::to_string(card.idOf135()) + " comes twice";
    ++perCategory[card.category];
  }
  // Checked before the total so that the log names a category that is wholly absent instead of
  // giving just a count.
  for (std::int32_t c = 0; c < kCardCategories; ++c)
    if (perCategory[c] == 0) return "category " + std::to_string(c) + " is empty";
  // The indexes seen are distinct and in range, so reaching 135 of them proves that every slot is
  // filled exactly once.
  if (seen.size() != static_cast<std::size_t>(kCollectionCardCount))
    return std::to_string(seen.size()) + " cards of " + std::to_string(kCollectionCardCount);
  return std::nullopt;
}

std::optional<std::string> CategoriesFault(const std::vector<CardCollectionTypeModel>& categories) {
  std::set<std::int32_t> seen;
  for (const CardCollectionTypeModel& model : categories) {
    if (model.id < 0 || model.id >= kCardCategories) return "category " + std::to_string(model.id) + " is unknown";
    if (model.name.empty()) return "category " + std::to_string(model.id) + " has no name";
    if (!seen.insert(model.id).second) return "category " + std::to_string(model.id) + " comes twice";
  }
  // As with the cards, distinct ids in range and a full count together mean that no category is
  // left out.
  if (seen.size() != static_cast<std::size_t>(kCardCategories))
    return std::to_string(seen.size()) + " categories of " + std::to_string(kCardCategories);
  return std::nullopt;
}

// Unlike the other two checks, this one asks for no full set: rows may cover just some of the
// packs.
std::optional<std::string> OddsFault(const std::vector<CardPackOdds>& odds, const CardCatalogue& local) {
  std::set<std::int32_t> seen;
  for (const CardPackOdds& row : odds) {
    const std::string pack = "pack " + std::to_string(row.pack);
    if (!local.PackRule(static_cast<RewardChestType>(row.pack))) return pack + " is no card pack";
    if (!seen.insert(row.pack).second) return pack + " comes twice";
    // The merge copies the whole row into a fixed array of five, so a longer row would write past
    // its end and a shorter one would leave old odds mixed in.
    if (row.odds.size() != static_cast<std::size_t>(kStarTiers))
      return pack + " has " + std::to_string(row.odds.size()) + " tiers";
    // Tested apart from the sum, since a row such as -5, 10, 0, 0, 0 sums to 5 and would pass the
    // next check.
    if (std::any_of(row.odds.begin(), row.odds.end(), [](std::int32_t w) { return w < 0; }))
      return pack + " has a negative tier";
    // The 64-bit start value makes the whole sum 64-bit, so large weights cannot overflow it.
    // After the negative check, only a row of zeros fails here.
    if (std::accumulate(row.odds.begin(), row.odds.end(), std::int64_t{0}) <= 0) return pack + "'s odds sum to nothing";
  }
  return std::nullopt;
}

void Refuse(std::string_view field, const std::string& why) {
  engine::log::Warning("{}: its {} are refused ({}): the built-in ones stand", kRemoteKey, field, why);
}

}  // namespace

void Card_data::VisitFields(engine::FieldVisitor& v) {
  v.Field("category", category);
  v.Field("id", id);
  v.Field("star", star);
  v.Field("card_name", card_name);
}

void CardCollectionTypeModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("name", name);
}

void CardPackOdds::VisitFields(engine::FieldVisitor& v) {
  v.Field("pack", pack);
  v.Field("odds", odds);
}

void RemoteCardCatalogue::VisitFields(engine::FieldVisitor& v) {
  v.Field("cards", cards);
  v.Field("categories", categories);
  v.Field("packOdds", packOdds);
}

const Card_data* CardCatalogue::GetCardInfoNoSprite(std::int32_t index) const {
  // The negative test must precede the cast, which would turn -1 into a huge unsigned number.
  if (index < 0 || static_cast<std::size_t>(index) >= cardsNoSprites.size()) return nullptr;
  return &cardsNoSprites[index];
}

// Category 3 reads indexes 27 to 35. A category outside the collection finds no cards and gives an
// empty list. The pointers refer into this catalogue's own vector, so they hold only while that
// vector is unchanged.
std::vector<const Card_data*> CardCatalogue::GetListCardDataNoSprite(std::int32_t category) const {
  std::vector<const Card_data*> cards;
  for (std::int32_t i = 0; i < kCardsPerCategory; ++i)
    if (const Card_data* card = GetCardInfoNoSprite(category * kCardsPerCategory + i)) cards.push_back(card);
  return cards;
}

const CardCollectionTypeModel* CardCatalogue::GetCardData(std::int32_t category) const {
  for (const CardCollectionTypeModel& model : cardCollectionTypeModels)
    if (model.id == category) return &model;
  return nullptr;
}

const CardPackRule* CardCatalogue::PackRule(RewardChestType kind) const {
  for (const CardPackRule& rule : packs)
    if (rule.kind == kind) return &rule;
  return nullptr;
}

const CardCatalogue& LocalCardCatalogue() {
  // Built on the first call and shared by all later ones. The first call has to come after this
  // file's globals are initialised, because the pack list it copies is one of them.
  static const CardCatalogue local = BuildLocal();
  return local;
}

CardCatalogue MergeRemoteCatalogue(const RemoteCardCatalogue& remote) {
  // Work starts on a full copy, and each field is judged alone, so a refused card list does not
  // block valid names or odds. An empty list counts as not sent and is skipped without a warning.
  CardCatalogue merged = LocalCardCatalogue();
  if (!remote.cards.empty()) {
    if (const std::optional<std::string> fault = CardsFault(remote.cards)) {
      Refuse("cards", *fault);
    } else {
      // Remote cards may arrive in any order; each is put at its own index. The check above
      // guarantees that no slot keeps a default card and none is written twice.
      std::vector<Card_data> byIndex(kCollectionCardCount);
      for (const Card_data& card : remote.cards) byIndex[card.idOf135()] = card;
      merged.cardsNoSprites = std::move(byIndex);
    }
  }
  if (!remote.categories.empty()) {
    if (const std::optional<std::string> fault = CategoriesFault(remote.categories)) {
      Refuse("categories", *fault);
    } else {
      merged.cardCollectionTypeModels = remote.categories;
      // Restores category order whatever order was sent. The ids are already known to be distinct,
      // so the result is fully determined.
      std::sort(merged.cardCollectionTypeModels.begin(), merged.cardCollectionTypeModels.end(),
                [](const auto& a, const auto& b) { return a.id < b.id; });
    }
  }
  if (!remote.packOdds.empty()) {
    // The packs in the merged copy are still the built-in ones at this point, so the rows are
    // checked against the built-in kinds.
    if (const std::optional<std::string> fault = OddsFault(remote.packOdds, merged)) {
      Refuse("pack odds", *fault);
    } else {
      // Only the odds are replaced. A row for the two-card pack changes its tier weights, while
      // its card count of 2 and its layout row stay; packs without a row keep their built-in odds.
      for (const CardPackOdds& row : remote.packOdds)
        for (CardPackRule& rule : merged.packs)
          if (static_cast<std::int32_t>(rule.kind) == row.pack)
            std::copy(row.odds.begin(), row.odds.end(), rule.odds.begin());
    }
  }
  return merged;
}

}  // namespace game
