#include "game/progression/zidud_skin_characters.h"

#include <string>

#include "engine/animation/skeleton_data.h"
#include "game/progression/zidud_skin_manager.h"

namespace game {
namespace {

constexpr std::string_view kAddressPrefix = "ZidudSkin_";

struct SkinDef {
  std::int32_t id;
  const char* name;
  ZidudSkinRarity rarity;
  ZidudSkinUnlockType unlock;
  std::int32_t v1, v2;
  std::uint32_t balloon;
};

// Skin 0 is everyone's first; the event skin belongs to event 2.
constexpr SkinDef kSkins[] = {
    {0, "Classic", ZidudSkinRarity::Common, ZidudSkinUnlockType::Free, 0, 0, 0xC9CED6},
    {1, "Copper", ZidudSkinRarity::Uncommon, ZidudSkinUnlockType::Gold, 2000, 0, 0xC98F4E},
    {2, "Sky", ZidudSkinRarity::Uncommon, ZidudSkinUnlockType::Level, 20, 0, 0x3D8BE0},
    {3, "Ruby", ZidudSkinRarity::Rare, ZidudSkinUnlockType::DailyLogin, 7, 0, 0xE5484D},
    {4, "Sun", ZidudSkinRarity::Rare, ZidudSkinUnlockType::WinStreak, 10, 0, 0xF2C230},
    {5, "Star", ZidudSkinRarity::Epic, ZidudSkinUnlockType::DailyChallenger, 5, 0, 0x8E5BD6},
    {6, "Frost", ZidudSkinRarity::Legendary, ZidudSkinUnlockType::EventPack, 2, 500, 0xDDF6FF},
};

// A screw standing on its tip: the shaft, the head on it and two arms; it bobs in "Idle" and jumps in "Win".
std::shared_ptr<const engine::SkeletonData> Character(std::string name) {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = name;
  data->bones = {{"shaft", "", {0, -50}, 90, {1, 1}, 70},
                 {"head", "shaft", {70, 0}, 0, {1, 1}, 30},
                 {"armL", "shaft", {45, 0}, 70, {1, 1}, 28},
                 {"armR", "shaft", {45, 0}, -70, {1, 1}, 28}};
  data->skins = {std::move(name)};
  engine::SkeletonAnimationDef idle{"Idle", 1.2f, {}, {}};
  idle.timelines = {{"shaft", {{0, {0, 0}, 0, {1, 1}}, {0.6f, {0, 4}, 0, {1, 1.04f}}, {1.2f, {0, 0}, 0, {1, 1}}}}};
  engine::SkeletonAnimationDef win{"Win", 0.8f, {}, {}};
  win.timelines = {
      {"shaft", {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 24}, 0, {1, 1}}, {0.8f, {0, 0}, 0, {1, 1}}}},
      {"armL", {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 0}, -60, {1, 1}}, {0.8f, {0, 0}, 0, {1, 1}}}},
      {"armR", {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 0}, 60, {1, 1}}, {0.8f, {0, 0}, 0, {1, 1}}}},
  };
  data->animations = {idle, win};
  return data;
}

const SkinDef* FindDef(std::int32_t id) {
  for (const SkinDef& def : kSkins)
    if (def.id == id) return &def;
  return nullptr;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> LoadZidudCharacter(std::string_view address) {
  if (!address.starts_with(kAddressPrefix)) return nullptr;
  const std::string number(address.substr(kAddressPrefix.size()));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6)
    return nullptr;
  const SkinDef* def = FindDef(std::stoi(number));
  return def ? Character(def->name) : nullptr;
}

void FillZidudSkinCatalogue(ZidudSkinManager& manager) {
  manager.originZidudDataScript.clear();
  manager.zidudSkinUnlockLocal.clear();
  for (const SkinDef& def : kSkins) {
    ZidudSkinData skin;
    skin.zidudId = def.id;
    skin.zidudName = def.name;
    skin.zidudSpr = "screw_head";
    skin.zidudLockSpr = "screw_head";
    skin.balloonColor = engine::Color::FromRgb(def.balloon);
    skin.zidudSkinRarity = def.rarity;
    // The first skin's character ships with the game; the others load when first shown.
    if (def.id == 0)
      skin.zidudAnimAsset = Character(def.name);
    else
      skin.zidudAnimAddress = std::string(kAddressPrefix) + std::to_string(def.id);
    manager.originZidudDataScript.push_back(std::move(skin));
    ZidudSkinUnlockData rule;
    rule.id = def.id;
    rule.t = def.unlock;
    rule.v1 = def.v1;
    rule.v2 = def.v2;
    rule.ads = def.unlock == ZidudSkinUnlockType::Gold;
    rule.v3 = rule.ads ? 5 : 0;
    manager.zidudSkinUnlockLocal.push_back(rule);
  }
}

}  // namespace game
