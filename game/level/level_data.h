#pragma once
// The level data records: a level of two steps, each listing its holes,
// plates, keys, bombs, overlays, ropes, sticky bombs, moving locks and
// chocolate chains. Stored as JSON assets under these field names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/records/record.h"

namespace game {

/// Element kinds; remote configuration and the tutorials use the numbers.
enum class LevelType : std::int32_t {
  Notset = 0,
  Normal = 1,
  ItemKey = 2,
  ItemBomb_Move = 3,
  ItemBomb_Time = 4,
  ItemIceZidud = 5,
  ItemIceIron = 6,
  ItemRope = 7,
  ItemLockNumb = 8,
  ItemLockKey = 9,
  ItemIronOverlay = 10,
  ZidudSwitch = 11,
  ZidudRope = 12,
  StikcyBombTime = 13,
  StickyBombMove = 14,
  HoleSwitch = 15,
  LockMove = 16,
  Chocolate = 17,
};

/// The kind's name as the element summaries write it ("ItemKey").
const char* LevelTypeName(LevelType type);

enum class BoomType : std::int32_t { Timer = 0, Move = 1 };

/// Three floats stored as {"x","y","z"}.
struct Vector3Model : engine::Record {
  float x = 0, y = 0, z = 0;
  Vector3Model() = default;
  Vector3Model(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  engine::Vec3 ToVec3() const { return {x, y, z}; }
  void VisitFields(engine::FieldVisitor& v) override;
};

/// Two floats stored as {"x","y"}.
struct Vector2Model : engine::Record {
  float x = 0, y = 0;
  Vector2Model() = default;
  Vector2Model(float x_, float y_) : x(x_), y(y_) {}
  engine::Vec2 ToVec2() const { return {x, y}; }
  void VisitFields(engine::FieldVisitor& v) override;
};

/// Placement of one object in board world units; rotation in Euler degrees.
struct ItemTransModel : engine::Record {
  Vector3Model position;
  Vector3Model localScale{1, 1, 1};
  Vector3Model rotation;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct HoleModel : engine::Record {
  std::int32_t id = 0;
  ItemTransModel transModel;
  bool hasZidud = false;
  bool hasLock = false;
  bool hasAdsHole = false;
  bool hasIce = false;
  std::int32_t iceUnlockNuber = 0;
  bool hasLockNumbZidud = false;
  std::int32_t numbLockIron = 0;
  bool hasKey = false;
  std::int32_t zidudPoolType = 0;  // a PoolType: 23 to 43 for key and lock screws, 0 for plain
  bool hasLockKey = false;
  bool hasLockDoor = false;
  bool lockDoorOn = false;
  bool hasLockHoleOnOff = false;
  bool lockHoleOn = false;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One plate.
struct IronMode : engine::Record {
  std::int32_t id = 0;
  ItemTransModel transModel;
  std::int32_t layer = 1;  // depth layer 1 to 9
  std::int32_t layerPhysic = 0;
  std::int32_t orderLayer = 0;
  std::string spriteName;
  std::vector<Vector2Model> polygonColliderPoints;  // outline in the plate's own coordinates
  bool hasIce = false;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct KeyModel : engine::Record {
  std::int32_t id = 0;
  ItemTransModel transModel;
  std::int32_t holeId = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct ItemBoomModel : engine::Record {
  std::int32_t id = 0;
  ItemTransModel transModel;
  std::int32_t boomType = 0;  // a BoomType
  float valueAlive = 0;       // seconds for a time bomb, moves for a move bomb
  BoomType type() const { return static_cast<BoomType>(boomType); }
  void VisitFields(engine::FieldVisitor& v) override;
};

struct IronOverlayModel : engine::Record {
  std::int32_t ironId = 0;
  std::vector<std::int32_t> holeId;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct RopeSegmentModel : engine::Record {
  Vector3Model position;
  std::int32_t ironHingeId = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

struct ItemRopeModel : engine::Record {
  RopeSegmentModel FirstSegment;
  RopeSegmentModel LastSegment;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// A rope between two screws, by position in the built hole list.
struct ZidudRopeModel : engine::Record {
  std::int32_t s1 = 0, s2 = 0;
  std::int32_t l = 0;  // depth layer 1 to 9; other values keep the default
  void VisitFields(engine::FieldVisitor& v) override;
};

/// A bomb stuck on a plate, by position in the plate list.
struct StickyBombModel : engine::Record {
  std::int32_t i = 0;
  std::int32_t t = 0;  // 1 counts moves, anything else seconds
  std::int32_t v = 0;
  Vector3Model position;
  Vector3Model rotation;
  bool countsMoves() const { return t == 1; }
  void VisitFields(engine::FieldVisitor& v) override;
};

struct HoleLockMoveModel : engine::Record {
  std::int32_t i = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// A chocolate chain: hole-list positions joined by "#".
struct ZidudChocolateModel : engine::Record {
  std::string i;
  /// The positions in chain order; entries that are not numbers are skipped.
  std::vector<int> Positions() const;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One step of a level.
struct StageLevelModel : engine::Record {
  std::int32_t templateId = 0;
  std::vector<HoleModel> holeModels;
  std::vector<IronMode> ironModes;
  std::vector<ItemBoomModel> itemBoomModels;
  std::vector<KeyModel> keyModels;
  std::vector<IronOverlayModel> ironOverlayModels;
  std::vector<ItemRopeModel> itemRopeModels;
  std::vector<ZidudRopeModel> zidudRopeModel;
  std::vector<StickyBombModel> stickyBombModels;
  std::vector<HoleLockMoveModel> holeLockMoveModels;
  std::vector<ZidudChocolateModel> zidudChocolateItems;
  std::int32_t time = 0;
  float boardIncreaseSize = 0;

  /// The element summary begun here ("ItemKey," then "ItemRope,"), or none when
  /// `templateId` is below 1; the builder appends the kinds it finds.
  std::optional<std::string> GetLeveItems() const;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// One level asset.
struct LevelGameModel : engine::Record {
  std::int32_t level = 0;
  StageLevelModel step1;
  StageLevelModel step2;
  std::int64_t timestampLevel = 0;
  std::int32_t levelVersion = 0;

  /// A copy of step 1 for 1, of step 2 for any other value.
  StageLevelModel GetDataStep(int step) const { return step == 1 ? step1 : step2; }
  void VisitFields(engine::FieldVisitor& v) override;
};

/// A list of levels; `GetDataLevel` finds one by its authored number.
struct LevelDataAsset : engine::Record {
  std::vector<LevelGameModel> levelGameModels;
  const LevelGameModel* GetDataLevel(int level) const;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
