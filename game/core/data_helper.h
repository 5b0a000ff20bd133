#pragma once
// The one place where views and managers look up the editor-made catalogues:
// profile avatars, frames and themes, VIP icons, offer contents and country
// screws (the screw skins' catalogue is the skin manager's). Ids outside a
// catalogue fall back to a fixed entry, clamped to what the catalogue holds.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/singleton_component.h"
#include "game/core/vip_type.h"

namespace game {

struct SaveData;

/// A picture, by its name in the sprite registry.
using SpriteName = std::string;

enum class SkinProfileType : std::int32_t { NONE = 0, AVATAR = 1, FRAME = 2, THEME = 3 };

struct SkinProfile {
  std::int32_t skinID = 0;
  SkinProfileType skinType = SkinProfileType::NONE;
  SpriteName skinSpr;
  SpriteName skinSprUI;
  bool isBattlePass = false;
  bool isEvent = false;

  bool operator==(const SkinProfile&) const = default;
};

struct IAPPack {
  std::string id;
  std::string name;
  bool isInfiniti = false;
  bool isAds = false;
};

struct AssetZidud {
  std::string countryCode;
  SpriteName sprSkrew;
  engine::Color colorBalloon;
};

struct DataCountry {
  std::string Code;
  std::string Name;
};

/// The player's own profile as one display record.
struct ProfileData {
  SpriteName profileSkinFrame, profileSkinAvatar, profileSkinTheme;
  std::string profileUserName, profileID, profileJoinDate;
};

class DataHelper final : public SingletonComponent<DataHelper> {
 public:
  // Catalogues, set by the scene.
  std::vector<IAPPack> dataIAP;
  std::vector<AssetZidud> dataCountryZidud;
  std::vector<DataCountry> dataCountry;
  std::vector<SkinProfile> dataFrames, dataAvatar, dataTheme;
  std::array<SpriteName, 4> vipIcons;

  /// The picture of frame `id`; an id outside the catalogue gives entry 0.
  SpriteName GetFrameSprite(std::int32_t id) const { return SkinSprite(dataFrames, id); }
  SpriteName GetAvatarSprite(std::int32_t id) const { return SkinSprite(dataAvatar, id); }
  SpriteName GetThemeSprite(std::int32_t id) const { return SkinSprite(dataTheme, id); }
  // The same for the save record's chosen frame, avatar and theme.
  SpriteName GetProfileSkinFrame(const SaveData& data) const;
  SpriteName GetProfileSkinAvatar(const SaveData& data) const;
  SpriteName GetProfileSkinTheme(const SaveData& data) const;
  ProfileData GetUserProfileData(const SaveData& data) const;

  /// Whether frame `id` is the pass's; false outside the catalogue.
  bool IsBattleFrame(std::int32_t id) const;
  /// The first pass frame; else entry 5 (the last one in a shorter catalogue).
  const SkinProfile* GetBattleFrameSkin() const;
  SpriteName GetVipIcon(VipType type) const;
  const IAPPack* GetIapDataByID(std::string_view id) const;
  /// The first entry whose code contains `country`; else one of entries 0 to 4 at random.
  const AssetZidud* GetAssetZidudByCountry(std::string_view country) const;

 private:
  static SpriteName SkinSprite(const std::vector<SkinProfile>& catalogue, std::int32_t id);
};

/// The frames, avatars or themes the game ships, in id order.
std::vector<SkinProfile> ShippedSkins(SkinProfileType type);
/// The VIP icons the game ships: 3, 7 and 30 days, then no pass.
std::array<SpriteName, 4> ShippedVipIcons();

/// The catalogues the game ships: six frames (the last is the pass frame),
/// avatars, themes, VIP icons and five country screws.
void FillDefaultCatalogues(DataHelper& helper);

}  // namespace game
