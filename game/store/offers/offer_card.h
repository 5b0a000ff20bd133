#pragma once
// An offer as the shop and the offer popups draw it: a card with its title,
// what it holds (icon and amount, in rows) and its price button.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/store/offer_catalogue.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"

namespace engine {
class UiText;
}

namespace game {

class IAP_priceTxt;
struct OfferGrantData;

/// The labels of what a VIP pass or a bundle grants, as their cards show them.
struct OfferGrantLabels {
  engine::Ref<engine::UiText> purchaseGoldRwText, purchaseKeyRwText, purchaseHammerRwText, purchaseUndoRwText,
      purchaseUnscrewRwText, timeUnlimitedLiveText;

  /// Gold, "x" and each booster's count, the unlimited lives as a duration ("45m", "1h").
  void WriteGrant(const OfferGrantData& row);
};

/// The grant labels in a row, an icon above each.
void AddGrantLabels(engine::Context& context, engine::Transform& parent, OfferGrantLabels& labels);

/// A press anywhere hides the open note and forgets it (the offer popups' info notes).
void HideNoteOnPress(engine::Context& context, engine::Ref<engine::GameObject>& note);
/// Hides the open note, shows `next` and remembers it.
void OpenNote(engine::Ref<engine::GameObject>& open, engine::GameObject* next);

/// One thing an offer holds, as shown.
struct OfferItem {
  kit::IconKind icon;
  std::string amount;
};

/// What a fixed pack holds, gold first; unlimited time as its duration.
std::vector<OfferItem> ItemsOf(const PackContents& pack);
/// What a VIP pass or a bundle grants when taken.
std::vector<OfferItem> ItemsOf(const OfferGrantData& row);
/// Minutes as a short duration ("15m", "2h", "1h 30m").
std::string DurationText(std::int32_t minutes);

struct OfferCard {
  engine::RectTransform* rect = nullptr;
  /// The card's column: title, items, then the price button at the foot.
  engine::RectTransform* face = nullptr;
  IAP_priceTxt* price = nullptr;
};

/// A card of `size` with `title`, the items and a price button for `productId` (reported at `place`).
OfferCard AddOfferCard(engine::Context& context, engine::Transform& parent, std::string name, std::string title,
                       const std::vector<OfferItem>& items, std::string productId, std::string place,
                       engine::Vec2 size);

/// The items alone, in rows of `perRow`.
void AddOfferItems(engine::Context& context, engine::Transform& parent, const std::vector<OfferItem>& items,
                   int perRow);

}  // namespace game
