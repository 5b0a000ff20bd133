/*
 * Ties the level records to their stored field names and derives a few values from them. Each
 * VisitFields hands the visitor a name together with a reference to the member, so one listing
 * describes the record to whichever visitor is passed, and nested records and lists go through the
 * same call. The quoted names are the stored format: changing one breaks the match with existing
 * assets, even where its spelling looks odd. The remaining functions only read: they name element
 * kinds, parse chocolate chains, begin the element summary and find a level by number.
 */
#include "game/level/level_data.h"

#include <charconv>
#include <string_view>

namespace game {

const char* LevelTypeName(LevelType type) {
  switch (type) {
    case LevelType::Notset: return "Notset";
    case LevelType::Normal: return "Normal";
    case LevelType::ItemKey: return "ItemKey";
    case LevelType::ItemBomb_Move: return "ItemBomb_Move";
    case LevelType::ItemBomb_Time: return "ItemBomb_Time";
    case LevelType::ItemIceZidud: return "ItemIceZidud";
    case LevelType::ItemIceIron: return "ItemIceIron";
    case LevelType::ItemRope: return "ItemRope";
    case LevelType::ItemLockNumb: return "ItemLockNumb";
    case LevelType::ItemLockKey: return "ItemLockKey";
    case LevelType::ItemIronOverlay: return "ItemIronOverlay";
    case LevelType::ZidudSwitch: return "ZidudSwitch";
    case LevelType::ZidudRope: return "ZidudRope";
    case LevelType::StikcyBombTime: return "StikcyBombTime";
    case LevelType::StickyBombMove: return "StickyBombMove";
    case LevelType::HoleSwitch: return "HoleSwitch";
    case LevelType::LockMove: return "LockMove";
    case LevelType::Chocolate: return "Chocolate";
  }
  // Reached only for a number outside the enumerators, such as 18 cast to LevelType.
  return "Notset";
}

void Vector3Model::VisitFields(engine::FieldVisitor& v) {
  v.Field("x", x);
  v.Field("y", y);
  v.Field("z", z);
}

void Vector2Model::VisitFields(engine::FieldVisitor& v) {
  v.Field("x", x);
  v.Field("y", y);
}

void ItemTransModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("position", position);
  v.Field("localScale", localScale);
  v.Field("rotation", rotation);
}

void HoleModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("transModel", transModel);
  v.Field("hasZidud", hasZidud);
  v.Field("hasLock", hasLock);
  v.Field("hasAdsHole", hasAdsHole);
  v.Field("hasIce", hasIce);
  v.Field("iceUnlockNuber", iceUnlockNuber);
  v.Field("hasLockNumbZidud", hasLockNumbZidud);
  v.Field("numbLockIron", numbLockIron);
  v.Field("hasKey", hasKey);
  v.Field("zidudPoolType", zidudPoolType);
  v.Field("hasLockKey", hasLockKey);
  v.Field("hasLockDoor", hasLockDoor);
  v.Field("lockDoorOn", lockDoorOn);
  v.Field("hasLockHoleOnOff", hasLockHoleOnOff);
  v.Field("lockHoleOn", lockHoleOn);
}

void IronMode::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("transModel", transModel);
  v.Field("layer", layer);
  v.Field("layerPhysic", layerPhysic);
  v.Field("orderLayer", orderLayer);
  v.Field("spriteName", spriteName);
  v.Field("polygonColliderPoints", polygonColliderPoints);
  v.Field("hasIce", hasIce);
}

void KeyModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("transModel", transModel);
  v.Field("holeId", holeId);
}

void ItemBoomModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("transModel", transModel);
  // Stored as a plain integer; type() casts it to BoomType without a range check.
  v.Field("boomType", boomType);
  v.Field("valueAlive", valueAlive);
}

void IronOverlayModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("ironId", ironId);
  v.Field("holeId", holeId);
}

void RopeSegmentModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("position", position);
  v.Field("ironHingeId", ironHingeId);
}

void ItemRopeModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("FirstSegment", FirstSegment);
  v.Field("LastSegment", LastSegment);
}

void ZidudRopeModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("s1", s1);
  v.Field("s2", s2);
  v.Field("l", l);
}

void StickyBombModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("i", i);
  v.Field("t", t);
  // The parameter `v` hides the member of the same name, so `this->` is needed to pass the bomb's
  // value instead of the visitor.
  v.Field("v", this->v);
  v.Field("position", position);
  v.Field("rotation", rotation);
}

void HoleLockMoveModel::VisitFields(engine::FieldVisitor& v) { v.Field("i", i); }

void ZidudChocolateModel::VisitFields(engine::FieldVisitor& v) { v.Field("i", i); }

// Cuts the text at each "#" and keeps the parts that are whole integers, in their original order.
// For example, "4#7#x#9" gives 4, 7 and 9. The numbers are not checked against the hole list, and
// duplicates are kept.
std::vector<int> ZidudChocolateModel::Positions() const {
  std::vector<int> out;
  std::string_view rest = i;
  while (!rest.empty()) {
    const auto hash = rest.find('#');
    // Without another "#", `hash` is npos and substr takes everything that is left.
    const std::string_view part = rest.substr(0, hash);
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The parse must use up the whole part, so "12a" is dropped rather than read as 12. An empty
    // part, as in "3##5", and a number too large for int are dropped as well.
    if (ec == std::errc{} && end == part.data() + part.size() && !part.empty()) out.push_back(value);
    // Leaving here matters: npos + 1 wraps to 0, so the next line would remove nothing and the
    // loop would never end.
    if (hash == std::string_view::npos) break;
    // After a trailing "#", as in "3#", nothing remains and the loop condition ends the scan.
    rest.remove_prefix(hash + 1);
  }
  return out;
}

void StageLevelModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("templateId", templateId);
  // Ropes and chocolate chains refer to holes by list position, and sticky bombs refer to plates
  // the same way, so the order of these lists carries meaning.
  v.Field("holeModels", holeModels);
  v.Field("ironModes", ironModes);
  v.Field("itemBoomModels", itemBoomModels);
  v.Field("keyModels", keyModels);
  v.Field("ironOverlayModels", ironOverlayModels);
  v.Field("itemRopeModels", itemRopeModels);
  v.Field("zidudRopeModel", zidudRopeModel);
  v.Field("stickyBombModels", stickyBombModels);
  v.Field("holeLockMoveModels", holeLockMoveModels);
  v.Field("zidudChocolateItems", zidudChocolateItems);
  v.Field("time", time);
  v.Field("boardIncreaseSize", boardIncreaseSize);
}

// No value and an empty string mean different things: the first is for a templateId below 1, the
// second for a valid step with neither keys nor ropes. With both present the result is
// "ItemKey,ItemRope,", and the closing comma lets further names be appended directly.
std::optional<std::string> StageLevelModel::GetLeveItems() const {
  if (templateId < 1) return std::nullopt;
  std::string summary;
  if (!keyModels.empty()) summary += std::string(LevelTypeName(LevelType::ItemKey)) + ",";
  if (!itemRopeModels.empty()) summary += std::string(LevelTypeName(LevelType::ItemRope)) + ",";
  return summary;
}

void LevelGameModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("step1", step1);
  v.Field("step2", step2);
  v.Field("timestampLevel", timestampLevel);
  v.Field("levelVersion", levelVersion);
}

// Searches in list order, so the first entry wins if two share a number, and null means none
// matched. The pointer refers into levelGameModels and stays valid only while that vector is alive
// and not modified.
const LevelGameModel* LevelDataAsset::GetDataLevel(int level) const {
  for (const auto& model : levelGameModels)
    if (model.level == level) return &model;
  return nullptr;
}

void LevelDataAsset::VisitFields(engine::FieldVisitor& v) { v.Field("levelGameModels", levelGameModels); }

}  // namespace game
