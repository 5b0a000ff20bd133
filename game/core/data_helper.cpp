/*
 * Looks up pictures and catalogue rows for the views, and fills the catalogues with the shipped
 * set. An id is used as a position in its vector, so the skin catalogues have to stay in id order,
 * as ShippedSkins builds them. The ids chosen in the save record pass through SkinSprite, which
 * falls back to entry 0. Pointers returned here point into the catalogue vectors, so refilling or
 * growing a catalogue invalidates them.
 */
#include "game/core/data_helper.h"

#include <algorithm>

#include "game/core/save_data.h"

namespace game {
namespace {

template <class T>
const T* At(const std::vector<T>& list, std::size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

SpriteName DataHelper::SkinSprite(const std::vector<SkinProfile>& catalogue, std::int32_t id) {
  // With six entries, id 6 or -1 finds nothing and the next line takes entry 0. An empty catalogue
  // fails that lookup too and yields an empty name.
  const SkinProfile* entry = id >= 0 ? At(catalogue, static_cast<std::size_t>(id)) : nullptr;
  if (!entry) entry = At(catalogue, 0);
  return entry ? entry->skinSpr : SpriteName{};
}

SpriteName DataHelper::GetProfileSkinFrame(const SaveData& data) const { return GetFrameSprite(data.userFrame); }
SpriteName DataHelper::GetProfileSkinAvatar(const SaveData& data) const { return GetAvatarSprite(data.userAvatar); }
SpriteName DataHelper::GetProfileSkinTheme(const SaveData& data) const { return GetThemeSprite(data.userTheme); }

ProfileData DataHelper::GetUserProfileData(const SaveData& data) const {
  // The order must match the fields of ProfileData. They are all strings, so a swapped pair would
  // still compile and show the wrong value.
  return {GetProfileSkinFrame(data), GetProfileSkinAvatar(data), GetProfileSkinTheme(data),
          data.userName,             data.userID,               data.userJoinDate};
}

bool DataHelper::IsBattleFrame(std::int32_t id) const {
  // No fallback to entry 0 here, unlike SkinSprite: an unknown id must not pass as the pass frame.
  const SkinProfile* entry = id >= 0 ? At(dataFrames, static_cast<std::size_t>(id)) : nullptr;
  return entry && entry->isBattlePass;
}

const SkinProfile* DataHelper::GetBattleFrameSkin() const {
  for (const auto& frame : dataFrames)
    if (frame.isBattlePass) return &frame;
  // Entry 5 by design; a shorter catalogue gives its last entry rather than none.
  if (dataFrames.empty()) return nullptr;
  // Six frames give index 5, three give index 2. The empty check above keeps size() - 1 from
  // wrapping around.
  return &dataFrames[std::min<std::size_t>(5, dataFrames.size() - 1)];
}

SpriteName DataHelper::GetVipIcon(VipType type) const {
  switch (type) {
    case VipType::VIP3: return vipIcons[0];
    case VipType::VIP7: return vipIcons[1];
    case VipType::VIP30: return vipIcons[2];
    default: return vipIcons[3];
  }
}

const IAPPack* DataHelper::GetIapDataByID(std::string_view id) const {
  for (const auto& pack : dataIAP)
    if (pack.id == id) return &pack;
  return nullptr;
}

const AssetZidud* DataHelper::GetAssetZidudByCountry(std::string_view country) const {
  // This is a substring test, so one row can serve several codes held in its countryCode. An empty
  // `country` matches the first row.
  for (const auto& asset : dataCountryZidud)
    if (asset.countryCode.find(country) != std::string::npos) return &asset;
  if (dataCountryZidud.empty()) return nullptr;
  // One of the first five, drawn from what the catalogue has.
  const int choices = static_cast<int>(std::min<std::size_t>(5, dataCountryZidud.size()));
  // The draw is repeated on each call, so the same unlisted country can get different rows; a
  // caller that needs a steady look must keep the result.
  return &dataCountryZidud[static_cast<std::size_t>(context().random().Range(0, choices))];
}

std::vector<SkinProfile> ShippedSkins(SkinProfileType type) {
  // Position and skinID are both `i`, which keeps id lookups valid. For frames, i = 5 gives
  // "frame_5", "frame_5_ui" and the pass flag; a passIndex of -1 flags no entry.
  auto skins = [type](const char* prefix, int count, int passIndex) {
    std::vector<SkinProfile> out;
    for (int i = 0; i < count; ++i) {
      const std::string name = std::string(prefix) + std::to_string(i);
      out.push_back({i, type, name, name + "_ui", i == passIndex, false});
    }
    return out;
  };
  switch (type) {
    case SkinProfileType::FRAME: return skins("frame_", 6, 5);
    case SkinProfileType::AVATAR: return skins("avatar_", 6, -1);
    case SkinProfileType::THEME: return skins("theme_", 4, -1);
    case SkinProfileType::NONE: break;
  }
  return {};
}

// The order is tied to the indexes used in GetVipIcon.
std::array<SpriteName, 4> ShippedVipIcons() { return {"vip_icon_3", "vip_icon_7", "vip_icon_30", "vip_icon_none"}; }

void FillDefaultCatalogues(DataHelper& helper) {
  helper.dataFrames = ShippedSkins(SkinProfileType::FRAME);
  helper.dataAvatar = ShippedSkins(SkinProfileType::AVATAR);
  helper.dataTheme = ShippedSkins(SkinProfileType::THEME);
  helper.vipIcons = ShippedVipIcons();
  helper.dataCountryZidud = {{"US", "screw_us", engine::Color::FromRgb(0x3B6FD8)},
                             {"VN", "screw_vn", engine::Color::FromRgb(0xD83B3B)},
                             {"GB", "screw_gb", engine::Color::FromRgb(0x2A3F8F)},
                             {"DE", "screw_de", engine::Color::FromRgb(0xE0B020)},
                             {"JP", "screw_jp", engine::Color::FromRgb(0xF2F2F2)}};
}

}  // namespace game
