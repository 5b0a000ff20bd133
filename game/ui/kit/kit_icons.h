#pragma once
// The icons of every reward kind, drawn in one style (flat shapes with a dark
// outline, about 1 x 1 sprite unit), and the kit's other sprites.

#include <optional>
#include <string_view>

#include "engine/fwd.h"
#include "game/progression/bonus_items.h"

namespace game::kit {

/// What an icon stands for: the rewards, boosters and currencies, then Home's features and tabs.
enum class IconKind {
  Gold,
  Life,
  Hammer,
  AddHoleKey,
  Unscrew,
  Undo,
  Lightning,
  Hourglass,
  Wood,
  Chest,
  CardPack,
  Ticket,
  Star,
  Wheel,
  UnlimitedLightning,
  UnlimitedHourglass,
  SilverTicket,
  Clock,
  NoAds,
  Quest,
  Calendar,
  Pass,
  Lava,
  Vault,
  EventPack,
  Trophy,
  Gift,
  ScrewTreasure,
  Prism,
  Shop,
  Home,
  Settings,
  Mail,
  Rocket,
  Vip,
};

/// Every kind, in declaration order.
inline constexpr IconKind kAllIcons[] = {
    IconKind::Gold,     IconKind::Life,      IconKind::Hammer,    IconKind::AddHoleKey, IconKind::Unscrew,
    IconKind::Undo,     IconKind::Lightning, IconKind::Hourglass, IconKind::Wood,       IconKind::Chest,
    IconKind::CardPack, IconKind::Ticket,    IconKind::Star,      IconKind::Wheel,      IconKind::UnlimitedLightning,
    IconKind::UnlimitedHourglass, IconKind::SilverTicket, IconKind::Clock, IconKind::NoAds, IconKind::Quest,
    IconKind::Calendar, IconKind::Pass, IconKind::Lava, IconKind::Vault, IconKind::EventPack, IconKind::Trophy,
    IconKind::Gift, IconKind::ScrewTreasure, IconKind::Prism, IconKind::Shop, IconKind::Home, IconKind::Settings,
    IconKind::Mail, IconKind::Rocket, IconKind::Vip,
};

/// The sprite name of a kind's icon ("kit_icon_gold", ...).
std::string_view IconSprite(IconKind kind);
/// The same icon greyed (a booster not yet unlocked).
std::string_view IconSpriteGreyed(IconKind kind);

/// The icon a reward kind is shown with (NONE shows a chest: something to open).
IconKind RewardIcon(RewardType type);

/// The icon of a Home button by the button's name ("Spin", "Quest", "Shop", ...); none for a name without one.
std::optional<IconKind> FeatureIcon(std::string_view button);

/// The close button's cross.
inline constexpr std::string_view kCrossSprite = "kit_cross";
/// The play triangle of the ad badge.
inline constexpr std::string_view kAdSprite = "kit_ad";
/// A prize wheel's face of eight slices, with no pointer (it turns).
inline constexpr std::string_view kWheelFaceSprite = "kit_wheel_face";
/// A star not chosen: the star's shape, greyed (the rating's unlit stars).
inline constexpr std::string_view kStarOffSprite = "kit_star_off";
/// A letter, sealed and opened (the inbox's messages).
inline constexpr std::string_view kMailClosedSprite = "kit_mail_closed";
inline constexpr std::string_view kMailOpenSprite = "kit_mail_open";

/// Registers every icon and kit sprite.
void RegisterKitSprites(engine::SpriteRegistry& registry);

}  // namespace game::kit
