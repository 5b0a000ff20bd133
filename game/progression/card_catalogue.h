#pragma once
// What the card collection is made of: 135 cards in 15 categories of 9, each
// card with its star rating, the category names, and each pack's card count,
// layout row and duplicate-tier odds. The built-in catalogue stands unless a
// remote one passes every check of the field it sends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "game/progression/reward_chest_type.h"

namespace game {

/// Cards of one category.
inline constexpr std::int32_t kCardsPerCategory = 9;
/// Categories of the collection.
inline constexpr std::int32_t kCardCategories = 15;
/// Cards of the collection.
inline constexpr std::int32_t kCollectionCardCount = kCardsPerCategory * kCardCategories;
/// Star tiers a card can have (1..5).
inline constexpr std::int32_t kStarTiers = 5;

/// One card, without its art.
struct Card_data : engine::Record {
  std::int32_t category = 0;
  /// The card's place in its category, 0..8.
  std::int32_t id = 0;
  /// 1..5: the rating, and the star points a duplicate pays.
  std::int32_t star = 1;
  std::string card_name;

  std::int32_t idOf135() const { return id + category * kCardsPerCategory; }
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One category: its number and display name.
struct CardCollectionTypeModel : engine::Record {
  std::int32_t id = 0;
  std::string name;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The odds of the five duplicate tiers of one pack kind, in percent (or any weights).
struct CardPackOdds : engine::Record {
  std::int32_t pack = 0;
  std::vector<std::int32_t> odds;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// How a pack kind opens: its cards, its layout row on the opening popup, its duplicate-tier odds.
struct CardPackRule {
  RewardChestType kind;
  std::int32_t cards;
  std::int32_t layoutRow;
  std::array<std::int32_t, kStarTiers> odds;
};

/// The catalogue in use.
struct CardCatalogue {
  /// Every card by card index.
  std::vector<Card_data> cardsNoSprites;
  /// The 15 category models, in category order.
  std::vector<CardCollectionTypeModel> cardCollectionTypeModels;
  /// The five pack kinds.
  std::vector<CardPackRule> packs;

  /// The card of an index, or null beyond the catalogue.
  const Card_data* GetCardInfoNoSprite(std::int32_t index) const;
  /// The cards of a category in order, missing ones left out.
  std::vector<const Card_data*> GetListCardDataNoSprite(std::int32_t category) const;
  /// The first model of a category, or null.
  const CardCollectionTypeModel* GetCardData(std::int32_t category) const;
  /// The rule of a pack kind, or null for a kind that is no pack.
  const CardPackRule* PackRule(RewardChestType kind) const;
};

/// The catalogue built into the game.
const CardCatalogue& LocalCardCatalogue();

/// The remote form of the catalogue; any field may be left out.
struct RemoteCardCatalogue : engine::Record {
  std::vector<Card_data> cards;
  std::vector<CardCollectionTypeModel> categories;
  std::vector<CardPackOdds> packOdds;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The local catalogue with each field of `remote` that passes its checks in place of the local one: cards (all
/// 135, each once, ratings 1..5, no category empty), categories (all 15, each once, named), pack odds (five tiers
/// of a known pack, none negative, summing to more than 0). A field refused is logged with why.
CardCatalogue MergeRemoteCatalogue(const RemoteCardCatalogue& remote);

}  // namespace game
