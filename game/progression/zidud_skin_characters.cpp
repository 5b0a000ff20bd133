/*
 * Turns one table of skins into sprites, skeletons and the skin manager's lists.
 * FillZidudSkinCatalogue gives the manager sprite names and addresses, RegisterZidudSkinSprites
 * registers drawings under those names, and LoadZidudCharacter turns an address back into a table
 * row and builds its skeleton. The name helpers are shared by both sides, so a name in the
 * catalogue matches the one registered. The skeletons differ just in name and head sprite; bones,
 * body, arms and animations are common to the skins.
 */
#include "game/progression/zidud_skin_characters.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "game/board/board_sprites.h"
#include "game/progression/zidud_skin_manager.h"

namespace game {
namespace {

constexpr std::string_view kAddressPrefix = "ZidudSkin_";

// One row of the table that feeds the sprites, the skeletons and the catalogue. Row order becomes
// the collection order.
struct SkinDef {
  // Saved in the player's record and written into sprite names and addresses, so renumbering a
  // skin would change what an existing save owns.
  std::int32_t id;
  const char* name;
  ZidudSkinRarity rarity;
  ZidudSkinUnlockType unlock;
  // Their meaning follows `unlock`: Copper's 2000 is a gold price, Sky's 20 a level, and Frost's 2
  // and 500 an event id and the gold price after that event.
  std::int32_t v1, v2;
  std::uint32_t balloon;
  /// How the skin's screws look on the board (skin 0 wears the plain head).
  ScrewHeadLook head;
};

using engine::Color;

// Skin 0 is everyone's first; the event skin belongs to event 2.
constexpr SkinDef kSkins[] = {
    {0, "Classic", ZidudSkinRarity::Common, ZidudSkinUnlockType::Free, 0, 0, 0xC9CED6, kPlainScrewHead},
    {1, "Copper", ZidudSkinRarity::Uncommon, ZidudSkinUnlockType::Gold, 2000, 0, 0xC98F4E,
     {Color::FromRgb(0xD9924F), Color::FromRgb(0x7A4520), Color::FromRgb(0x4A2A12), ScrewDrive::Cross}},
    {2, "Sky", ZidudSkinRarity::Uncommon, ZidudSkinUnlockType::Level, 20, 0, 0x3D8BE0,
     {Color::FromRgb(0x5AA6F0), Color::FromRgb(0x1F5A9E), Color::FromRgb(0x123A66), ScrewDrive::Hex}},
    {3, "Ruby", ZidudSkinRarity::Rare, ZidudSkinUnlockType::DailyLogin, 7, 0, 0xE5484D,
     {Color::FromRgb(0xE5484D), Color::FromRgb(0x8C1D22), Color::FromRgb(0xFFD6D6), ScrewDrive::Star}},
    {4, "Sun", ZidudSkinRarity::Rare, ZidudSkinUnlockType::WinStreak, 10, 0, 0xF2C230,
     {Color::FromRgb(0xF2C230), Color::FromRgb(0xB07A0B), Color::FromRgb(0x7A4E00), ScrewDrive::Triangle, true}},
    {5, "Star", ZidudSkinRarity::Epic, ZidudSkinUnlockType::DailyChallenger, 5, 0, 0x8E5BD6,
     {Color::FromRgb(0x8E5BD6), Color::FromRgb(0x4B2785), Color::FromRgb(0xFFD23F), ScrewDrive::Star, true}},
    {6, "Frost", ZidudSkinRarity::Legendary, ZidudSkinUnlockType::EventPack, 2, 500, 0xDDF6FF,
     {Color::FromRgb(0xDDF6FF), Color::FromRgb(0x5FA8C8), Color::FromRgb(0x2D6F8E), ScrewDrive::Square, true}},
};

// The skin's head, and its dark silhouette on a locked card.
std::string HeadSprite(const SkinDef& def) {
  // Skin 0 shares the board's own head sprite; skin 4, for example, gets "zidud_skin_4".
  return def.id == 0 ? std::string(sprites::kScrewHead) : "zidud_skin_" + std::to_string(def.id);
}
std::string LockedSprite(const SkinDef& def) { return "zidud_skin_" + std::to_string(def.id) + "_locked"; }
// The dark look shared by the locked cards; RegisterZidudSkinSprites replaces its cut with the
// skin's own, so a locked skin can still be told by its cut.
constexpr ScrewHeadLook kSilhouette{Color::FromRgb(0x3C4048), Color::FromRgb(0x24272D), Color::FromRgb(0x15171C),
                                    ScrewDrive::Slot};

// The character's own parts are drawn upright in skeleton units; each skin's head goes on top.
constexpr Color kInk = Color::FromRgb(0x23262E);
constexpr Color kEyeWhite = Color::FromRgb(0xFFFFFF);

// The threaded body standing on its point, with the face on its upper end.
void DrawBody(engine::SpriteCanvas& c) {
  // Later shapes cover earlier ones, so the order matters: the point goes first and the shaft
  // hides its upper edge.
  const engine::Vec2 point[] = {{-11, 4}, {11, 4}, {0, -11}};
  c.FillPolygon(point, board_palette::kScrewRim);
  c.StrokePolyline(point, 2, kInk, true);
  // The ink shape is 2 units larger on each side than the fill that follows, which leaves an
  // outline of that width.
  c.FillRoundedRect({-15, -1}, {15, 67}, 9, kInk);
  c.FillRoundedRect({-13, 1}, {13, 65}, 7, board_palette::kScrewHead);
  c.FillRect({-13, 1}, {-6, 65}, board_palette::kScrewRim.WithAlpha(0.45f));
  // Four slanted threads, starting at y = 6, 13, 20 and 27 and each rising 5 units, which keeps
  // them below the face.
  for (float y = 6; y < 32; y += 7) {
    const engine::Vec2 thread[] = {{-13, y}, {13, y + 5}};
    c.StrokePolyline(thread, 2.2f, board_palette::kScrewSlot, false);
  }
  for (float side : {-1.f, 1.f}) {
    c.FillCircle({side * 6.5f, 51}, 5.5f, kInk);
    c.FillCircle({side * 6.5f, 51}, 4.3f, kEyeWhite);
    // The pupils sit at 5.8 rather than 6.5 from the middle, so both eyes look slightly inward.
    c.FillCircle({side * 5.8f, 50.5f}, 2.3f, kInk);
  }
  std::vector<engine::Vec2> smile;
  for (int i = 0; i <= 6; ++i) {
    // Seven points on an arc of radius 6 from 200 to 340 degrees. With y upward that is the lower
    // part of the circle: the middle point, at 270 degrees, is {0, 37}, so the mouth curves up at
    // its ends.
    const float a = (200 + 140.f * i / 6) * 3.14159265f / 180;
    smile.push_back({6 * std::cos(a), 43 + 6 * std::sin(a)});
  }
  c.StrokePolyline(smile, 2, kInk, false);
}

// An arm along its bone, ending in a round glove.
void DrawArm(engine::SpriteCanvas& c) {
  const engine::Vec2 arm[] = {{0, 0}, {26, 0}};
  c.StrokePolyline(arm, 6.5f, kInk, false);
  c.StrokePolyline(arm, 3.5f, board_palette::kScrewHead, false);
  c.FillCircle({28, 0}, 6, kInk);
  c.FillCircle({28, 0}, 4.6f, kEyeWhite);
}

// A screw standing on its tip: the body on the shaft, the skin's head on it and two arms; it bobs in "Idle"
// and cheers in "Win".
std::shared_ptr<const engine::SkeletonData> Character(const SkinDef& def) {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = def.name;
  data->bones = ZidudCharacterBones();
  data->skins = {def.name};
  data->attachments = ZidudCharacterParts(HeadSprite(def));
  engine::SkeletonAnimationDef idle{"Idle", 1.2f, {}, {}};
  // A key holds a time, an offset, a turn and a scale. The first and last keys are equal, so a
  // repeat joins without a jump; halfway the shaft is 4 units higher and slightly stretched.
  idle.timelines = {{"shaft", {{0, {0, 0}, 0, {1, 1}}, {0.6f, {0, 4}, 0, {1, 1.04f}}, {1.2f, {0, 0}, 0, {1, 1}}}}};
  engine::SkeletonAnimationDef win{"Win", 0.8f, {}, {}};
  // The arms rest at 125 and -125 degrees from the upright shaft, so they point down and outward.
  // The turns of -90 and 90 at 0.4 seconds bring them to 35 and -35, raised beside the head at the
  // top of the jump.
  win.timelines = {
      {"shaft", {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 24}, 0, {1, 1}}, {0.8f, {0, 0}, 0, {1, 1}}}},
      {"armL", {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 0}, -90, {1, 1}}, {0.8f, {0, 0}, 0, {1, 1}}}},
      {"armR", {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 0}, 90, {1, 1}}, {0.8f, {0, 0}, 0, {1, 1}}}},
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

// Positions are relative to the parent bone. The shaft starts at y = -50 and is turned 90 degrees,
// so its x axis points up: the head at x = 70 lands at y = 20. Timelines and attachments refer to
// these bones by name, so a rename has to be made there too.
std::vector<engine::BoneDef> ZidudCharacterBones() {
  // The arms hang from the middle of the body.
  return {{"root", "", {0, 0}, 0, {1, 1}, 10},         {"shaft", "root", {0, -50}, 90, {1, 1}, 70},
          {"head", "shaft", {70, 0}, 0, {1, 1}, 30},   {"armL", "shaft", {32, 0}, 125, {1, 1}, 28},
          {"armR", "shaft", {32, 0}, -125, {1, 1}, 28}};
}

// The first string of each part names the bone that carries it. The arms need no turn because
// their sprite is already drawn along the bone's x axis.
std::vector<engine::AttachmentDef> ZidudCharacterParts(const std::string& headSprite) {
  // The parts drawn upright are turned back from the shaft's quarter turn.
  return {{"armL", "", kZidudArmSprite},
          {"armR", "", kZidudArmSprite},
          {"shaft", "", kZidudBodySprite, {0, 0}, -90},
          {"head", "", headSprite, {16, 0}, -90, {84, 84}}};
}

// Builds a new skeleton on each successful call. "ZidudSkin_4" gives Sun, while "ZidudSkin_",
// "ZidudSkin_4a" and "ZidudSkin_9" give null.
std::shared_ptr<const engine::SkeletonData> LoadZidudCharacter(std::string_view address) {
  if (!address.starts_with(kAddressPrefix)) return nullptr;
  const std::string number(address.substr(kAddressPrefix.size()));
  // The digit test refuses signs and trailing letters, which std::stoi would accept, and six
  // digits at most keep the number within int, so std::stoi cannot throw.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6)
    return nullptr;
  const SkinDef* def = FindDef(std::stoi(number));
  return def ? Character(*def) : nullptr;
}

namespace {

// The cell frame of each rarity, from plain steel to gold.
constexpr std::uint32_t kRarityFrames[] = {0x9AA1AC, 0x4CB944, 0x3D8BE0, 0x8E5BD6, 0xF2C230};

std::string BorderSprite(int rarity) { return "zidud_border_" + std::to_string(rarity); }

}  // namespace

void RegisterZidudSkinSprites(engine::SpriteRegistry& registry) {
  registry.Register(kZidudBodySprite, DrawBody);
  registry.Register(kZidudArmSprite, DrawArm);
  // The loop index is the numeric value of ZidudSkinRarity, so the colours must stay in the order
  // of that enum. The colour is captured by value, so the drawing does not depend on the loop's
  // variables.
  for (int rarity = 0; rarity < static_cast<int>(std::size(kRarityFrames)); ++rarity)
    registry.Register(BorderSprite(rarity), [edge = Color::FromRgb(kRarityFrames[rarity])](engine::SpriteCanvas& c) {
      c.FillRoundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.16f, Color::FromRgb(0xEADBC0));
      c.FillRoundedFrame({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.16f, 0.08f, edge);
    });
  for (const SkinDef& def : kSkins) {
    // Skin 0 uses the board's head, so no head is added for it, but it does get a locked
    // silhouette.
    if (def.id != 0) RegisterScrewHead(registry, HeadSprite(def), def.head);
    ScrewHeadLook locked = kSilhouette;
    locked.cut = def.head.cut;
    RegisterScrewHead(registry, LockedSprite(def), locked);
  }
}

// Clears the lists first, so a second call does not double the entries. It has to run before the
// manager's OnStart, which copies these lists into the ones used in play.
void FillZidudSkinCatalogue(ZidudSkinManager& manager) {
  manager.originZidudDataScript.clear();
  manager.zidudSkinUnlockLocal.clear();
  manager.zidudBorderData.clear();
  for (int rarity = 0; rarity < static_cast<int>(std::size(kRarityFrames)); ++rarity)
    manager.zidudBorderData.push_back({static_cast<ZidudSkinRarity>(rarity), BorderSprite(rarity)});
  for (const SkinDef& def : kSkins) {
    // Skin 0 gets its skeleton at once and no address, which LoadZidudSkinByAddress takes as
    // nothing to load. The others get an address and no skeleton.
    ZidudSkinData skin;
    skin.zidudId = def.id;
    skin.zidudName = def.name;
    skin.zidudSpr = HeadSprite(def);
    skin.zidudLockSpr = LockedSprite(def);
    skin.balloonColor = engine::Color::FromRgb(def.balloon);
    skin.zidudSkinRarity = def.rarity;
    // The first skin's character ships with the game; the others load when first shown.
    if (def.id == 0)
      skin.zidudAnimAsset = Character(def);
    else
      skin.zidudAnimAddress = std::string(kAddressPrefix) + std::to_string(def.id);
    manager.originZidudDataScript.push_back(std::move(skin));
    ZidudSkinUnlockData rule;
    rule.id = def.id;
    rule.t = def.unlock;
    rule.v1 = def.v1;
    rule.v2 = def.v2;
    // Gold skins can be earned by ads as well: Copper costs 2000 gold or 5 watched ads. An event
    // skin sold for gold later keeps `ads` false, because this is decided from the table's
    // original kind.
    rule.ads = def.unlock == ZidudSkinUnlockType::Gold;
    rule.v3 = rule.ads ? 5 : 0;
    manager.zidudSkinUnlockLocal.push_back(rule);
  }
}

}  // namespace game
