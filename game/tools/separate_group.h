#pragma once
// The level-id pool ordering: the level assets 200 to 600 in groups of five,
// each opened by an easy ("<50") id, with neighbouring ids at least 40 apart,
// shuffled by group. Everything it finds goes to the engine's log; the order
// lands in `allLevelIds`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/random.h"
#include "game/level/remote_pool_level_id.h"

namespace game {

/// One id and its band.
struct GroupElement {
  /// The level id; -1 for the none marker.
  std::int32_t value = -1;
  /// 0 "<50", 1 "50-80", 2 ">80", 4 none.
  std::int32_t group = 4;
  bool operator==(const GroupElement&) const = default;
  /// The id followed by its band's label, as the log writes it.
  std::string Text() const;
};

using LevelGroup = std::vector<GroupElement>;

class SeparateGroup {
 public:
  /// The built-in lists; the shuffle draws from `seed`.
  explicit SeparateGroup(std::uint64_t seed);

  std::vector<std::int32_t> under_50;
  /// Consumed by the grouping.
  std::vector<std::int32_t> from50_80;
  /// Consumed by the grouping.
  std::vector<std::int32_t> over_80;
  /// `from50_80` then `over_80`, appended at the start of each generation.
  std::vector<std::int32_t> over_50;
  std::vector<LevelGroup> allGroups;
  /// The output.
  std::vector<LevelIdModel> allLevelIds;
  std::vector<GroupElement> allOrderGroupElement;
  /// Entries that CheckFiller copies in front.
  std::int32_t fillerLevel = 0;
  /// Second typings of the band lists, for CheckTypingDoc.
  std::vector<std::int32_t> check_under50;
  std::vector<std::int32_t> check_over50;
  /// Ids that SwapLevel exchanges; -1 is off.
  std::int32_t swapLevel1 = -1;
  std::int32_t swapLevel2 = -1;
  /// A pool searched by FindLevelCheckIndex for `levelCheck`.
  RemotePoolLevelIdData dataFile;
  std::int32_t levelCheck = 0;

  /// The whole generation: grouping, repair, shuffle, reorder, neighbour pass, verification, output.
  void CheckGroup();

  /// Logs how many harder ids precede each "<50" id of the flat sequence.
  void CheckOutput();
  /// Copies the last `fillerLevel` entries of the output in front of it and renumbers.
  void CheckFiller();
  /// Logs the output's step-1 ids group by group.
  void CheckDoc();
  /// Logs every band id missing from its second typing.
  void CheckTypingDoc();
  /// Logs every index of `dataFile` whose step-2 id is `levelCheck`.
  void FindLevelCheckIndex();
  /// Exchanges `swapLevel1` and `swapLevel2` in the lists and the output.
  void SwapLevel();

  /// Whether every neighbour of the group sorted by id is at least 40 apart.
  static bool IsGroupQualified(const LevelGroup& group);
  /// The group's elements and its verdict, as the log writes them.
  static std::string GetTextAllElements(const LevelGroup& group);

 private:
  void GetOver_50();
  GroupElement Find50_80(std::int32_t lastIndex);
  GroupElement FindOver_80(std::int32_t lastIndex);
  GroupElement FindOver_80_Over(std::int32_t lastIndex);
  GroupElement Find50_80_Over(std::int32_t lastIndex);
  void CheckQualifiedGroups();
  void CheckSwap(std::size_t groupId, std::size_t countCheck);
  bool TrySwap(LevelGroup& g, std::size_t pair, const GroupElement& moving, std::size_t candidateGroup, std::size_t candidate);
  void GenerateRandomOrderBy();
  void ReorderElements();
  void LogGroupsVerdict(const char* success, const char* failure);
  bool AllGroupsQualified() const;

  engine::Random _rand;
};

}  // namespace game
