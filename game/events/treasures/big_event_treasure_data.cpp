/*
 * Keeps the level tables of the two weekly treasures as constants and hands them out by kind; the
 * functions at the end just pick one of two sets. The target and reward tables run in parallel:
 * entry i of each describes the same 0-based level, and the level count in the rules equals both
 * lengths, so adding a level means changing all three. The chest tables are sparse and number
 * their levels from 1, which the chest lookup makes up for by shifting its argument.
 */
#include "game/events/treasures/big_event_treasure_data.h"

namespace game {
namespace {

using R = RewardPass;

constexpr TreasureRules kZidudRules{25, "screwtreasure", "zidud_treasure"};
constexpr TreasureRules kSpecialRules{20, "rainbowtreasure", "special_treasure"};

// A won level leaves a dozen screws or so on the board; a special win is worth 3 points.
const std::vector<std::int32_t> kZidudTargets{20,  25,  30,  35,  40,  45,  50,  55,  60,  70,  80,  90, 100,
                                              110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 220, 250};
// Counted from zero, a target that is a multiple of 3 is met exactly by special wins: 6 takes two.
// The last one, 40, is not: thirteen wins give 39, so it takes a fourteenth.
const std::vector<std::int32_t> kSpecialTargets{6,  9,  9,  12, 12, 15, 15, 18, 18, 21,
                                                21, 24, 24, 27, 27, 30, 30, 33, 36, 40};

// The chest levels' rewards match the tiles their chests show.
const std::vector<BigEventTreasureData> kZidudDatas{
    {{{R::gold, 50}}},       {{{R::undo, 1}}},      {{{R::gold, 100}}},          {{{R::unscrew, 1}}},
    {{{R::packCard_2, 1}}},  {{{R::gold, 150}}},    {{{R::hourglass, 1}}},       {{{R::key, 1}}},
    {{{R::hammer, 1}, {R::packCard_4, 1}}},         {{{R::gold, 200}}},          {{{R::lightning, 1}}},
    {{{R::packCard_3, 1}}},  {{{R::live, 1800}}},   {{{R::hammer, 1}, {R::undo, 1}}},
    {{{R::gold, 250}}},      {{{R::unscrew, 2}}},   {{{R::packCard_4, 1}}},      {{{R::gold, 300}}},
    {{{R::hourglass_infinity, 900}}},               {{{R::undo, 2}}},            {{{R::gold, 400}}},
    {{{R::key, 1}, {R::unscrew, 1}, {R::packCard_6, 1}}},                        {{{R::lightning_infinity, 900}}},
    {{{R::hammer, 1}, {R::key, 1}, {R::undo, 1}, {R::unscrew, 1}, {R::live, 3600}}},
    {{{R::gold, 1000}}},
};
const std::vector<BigEventTreasureData> kSpecialDatas{
    {{{R::gold, 50}}},      {{{R::undo, 1}}},      {{{R::gold, 100}}},      {{{R::unscrew, 1}}},
    {{{R::key, 1}}},        {{{R::hourglass, 1}, {R::packCard_2, 1}}},      {{{R::gold, 150}}},
    {{{R::lightning, 1}}},  {{{R::packCard_3, 1}}},                         {{{R::undo, 1}, {R::packCard_4, 1}}},
    {{{R::gold, 200}}},     {{{R::live, 1800}}},   {{{R::hammer, 1}}},      {{{R::gold, 300}}},
    {{{R::key, 1}, {R::packCard_6, 1}}},           {{{R::unscrew, 2}}},     {{{R::x2Reward, 900}}},
    {{{R::gold, 400}}},
    {{{R::hammer, 1}, {R::key, 1}, {R::undo, 1}, {R::unscrew, 1}, {R::live, 1800}}},
    {{{R::gold, 800}}},
};

struct ChestRow {
  std::int32_t level;  // 1-based
  TreasureChestLook look;
};

using T = RewardChestType;

// Nothing checks these rows against the rewards, so edit both together: level 9 here is entry 8 of
// kZidudDatas, a hammer and packCard_4, and the seconds on a live tile repeat that reward's value.
const std::vector<ChestRow> kZidudChests{
    {9, {0, {{T::hammer}, {T::packCard_4}}}},
    {14, {0, {{T::hammer}, {T::undo}}}},
    {22, {1, {{T::key}, {T::unscrew}, {T::packCard_6}}}},
    {24, {2, {{T::hammer}, {T::key}, {T::undo}, {T::unscrew}, {T::live, 3600}}}},
};
const std::vector<ChestRow> kSpecialChests{
    {6, {0, {{T::hourGlass}, {T::packCard_2}}}},
    {10, {0, {{T::undo}, {T::packCard_4}}}},
    {15, {1, {{T::key}, {T::packCard_6}}}},
    {19, {2, {{T::hammer}, {T::key}, {T::undo}, {T::unscrew}, {T::live, 1800}}}},
};

}  // namespace

const TreasureRules& RulesOf(TreasureKind kind) { return kind == TreasureKind::Zidud ? kZidudRules : kSpecialRules; }

const std::vector<std::int32_t>& DefaultTreasureTargets(TreasureKind kind) {
  return kind == TreasureKind::Zidud ? kZidudTargets : kSpecialTargets;
}

const std::vector<BigEventTreasureData>& DefaultTreasureDatas(TreasureKind kind) {
  return kind == TreasureKind::Zidud ? kZidudDatas : kSpecialDatas;
}

// Takes a 0-based level and compares it with the rows' 1-based one: Zidud level 8 matches row 9,
// while level 0 matches nothing and gives an empty result. The look is returned as a copy.
std::optional<TreasureChestLook> ChestLevel(TreasureKind kind, std::int32_t level) {
  for (const ChestRow& row : kind == TreasureKind::Zidud ? kZidudChests : kSpecialChests)
    if (row.level == level + 1) return row.look;
  return std::nullopt;
}

std::optional<RewardChestType> TreasurePackOf(RewardPass kind) {
  // The two enums are separate types, so each pack is matched by name; a pack kind added to
  // RewardPass without a case here counts as no pack.
  switch (kind) {
    case R::packCard_2: return T::packCard_2;
    case R::packCard_3: return T::packCard_3;
    case R::packCard_4: return T::packCard_4;
    case R::packCard_6: return T::packCard_6;
    case R::packCard_6new: return T::packCard_6new;
    default: return std::nullopt;
  }
}

}  // namespace game
