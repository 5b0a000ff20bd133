#pragma once
// The screw skins' records: a catalogue entry, its unlock rule, the rarity
// frames, and the player's saved skins (which are owned, which are equipped,
// the ads watched toward a skin).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "engine/records/record.h"

namespace game {

/// A picture, by its name in the sprite registry.
using SpriteName = std::string;

enum class ZidudSkinRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

enum class ZidudSkinUnlockType : std::int32_t {
  Free = 0,
  Gold = 1,
  Level = 2,
  DailyLogin = 3,
  DailyChallenger = 4,
  EventPack = 5,
  WinStreak = 6,
};

/// One skin of the catalogue.
struct ZidudSkinData {
  std::int32_t zidudId = 0;
  std::string zidudName;
  /// Icon: collection cells, avatars in event rows.
  SpriteName zidudSpr;
  /// The skin as a locked card.
  SpriteName zidudLockSpr;
  engine::Color balloonColor = engine::Color::White();
  /// The character ("Idle", "Win"); absent until loaded by address.
  std::shared_ptr<const engine::SkeletonData> zidudAnimAsset;
  ZidudSkinRarity zidudSkinRarity = ZidudSkinRarity::Common;
  /// Where the character is loaded from; empty when there is nothing to load.
  std::string zidudAnimAddress;

  /// Copies every field of `other`.
  void CopyFromOther(const ZidudSkinData& other) { *this = other; }
  /// The skin's unlock text, from its unlock row (empty without one).
  std::string GetZidudSkinDes() const;
  /// Loads the character at `zidudAnimAddress` into `zidudAnimAsset`, then calls `onLoaded` (also on failure).
  static void LoadZidudSkinByAddress(engine::Context& context, ZidudSkinData& zidudSkin,
                                     std::function<void()> onLoaded);
};

/// How one skin is unlocked; one row per skin, in collection order.
struct ZidudSkinUnlockData {
  std::int32_t id = 0;
  /// Active: shown, counted, drawn for simulated players.
  bool a = true;
  /// Can also be unlocked by rewarded ads.
  bool ads = false;
  ZidudSkinUnlockType t = ZidudSkinUnlockType::Free;
  /// EventPack only: the text shown instead of the default one.
  std::string des;
  /// By kind: the gold price, level, days, daily-challenge value, event id or win streak.
  std::int32_t v1 = 0;
  /// EventPack only: the gold price once the event is past.
  std::int32_t v2 = 0;
  /// Rewarded ads the ads unlock needs.
  std::int32_t v3 = 0;
};

/// The cell frame of a rarity.
struct ZidudBorderData {
  ZidudSkinRarity zidudSkinRarity = ZidudSkinRarity::Common;
  SpriteName sprBorder;
};

/// A skin the player owns or has watched ads for.
struct ZidudSkinItemSave final : engine::Record {
  std::int32_t zidudID = 0;
  std::int32_t numbAds = 0;
  bool unlock = false;

  ZidudSkinItemSave() = default;
  ZidudSkinItemSave(std::int32_t id, std::int32_t ads, bool owned) : zidudID(id), numbAds(ads), unlock(owned) {}
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("zidudID", zidudID);
    v.Field("numbAds", numbAds);
    v.Field("unlock", unlock);
  }
  bool operator==(const ZidudSkinItemSave&) const = default;
};

/// The player's skins, stored under "zidud_skin_data_save" and carried by the profile backup.
struct ZidudSkinSaveData final : engine::Record {
  /// The equipped skin.
  std::int32_t curSkin = 0;
  /// In the order the rows were added.
  std::vector<ZidudSkinItemSave> skinUnlock;

  /// The first row of that skin, or null.
  ZidudSkinItemSave* GetZidudSkinItemSave(std::int32_t zidudID);
  /// Skin 0 equipped and owned.
  static ZidudSkinSaveData Default();
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("curSkin", curSkin);
    v.Field("skinUnlock", skinUnlock);
  }
};

}  // namespace game
