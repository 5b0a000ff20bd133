/*
 * Builds an ordering of level ids in which neighbours lie at least kMinGap apart. CheckGroup runs
 * the stages in a fixed order: it draws groups from the band lists, repairs them by trading ids
 * between groups, shuffles whole groups, flattens them and mends the seams, and fills allLevelIds
 * only if the final check passes. The stages pass their work on through allGroups and then
 * allOrderGroupElement. The remaining public methods inspect or edit the lists and the output, so
 * most of them are of use only after CheckGroup.
 */
#include "game/tools/separate_group.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "engine/util/log.h"
#include "game/tools/separate_group_ids.h"

namespace game {
namespace {

constexpr std::int32_t kMinGap = 40;
constexpr const char* kSeparator = "=================================";
constexpr GroupElement kNone{-1, 4};

void Separators(int count) {
  for (int i = 0; i < count; ++i) engine::log::Info("{}", kSeparator);
}

// The first id of `ids` at least kMinGap above `lastIndex`, taken out of the list.
bool TakeAbove(std::vector<std::int32_t>& ids, std::int32_t lastIndex, std::int32_t band, GroupElement& taken) {
  // The lists are ascending, so the first match is also the smallest: after 200, id 239 is passed
  // over and 240 is taken. Erasing it keeps an id from being used twice.
  const auto it = std::find_if(ids.begin(), ids.end(), [&](std::int32_t id) { return id >= lastIndex + kMinGap; });
  if (it == ids.end()) return false;
  taken = {*it, band};
  ids.erase(it);
  return true;
}

// Ignores the gap on purpose of having some id at all; the group may then fail the gap test and is
// left to the repair stage.
bool TakeFirst(std::vector<std::int32_t>& ids, std::int32_t band, GroupElement& taken) {
  if (ids.empty()) return false;
  taken = {ids.front(), band};
  ids.erase(ids.begin());
  return true;
}

void SortById(LevelGroup& group) {
  std::stable_sort(group.begin(), group.end(),
                   [](const GroupElement& a, const GroupElement& b) { return a.value < b.value; });
}

// The new element goes to the back, so a sorted group is no longer sorted afterwards and the
// caller has to sort it again before using positions.
void Replace(LevelGroup& group, const GroupElement& out, const GroupElement& in) {
  const auto it = std::find(group.begin(), group.end(), out);
  if (it != group.end()) group.erase(it);
  group.push_back(in);
}

// The exact opposite of the gap test, whichever id is larger: 200 and 239 are too close, 200 and
// 240 are not.
bool TooClose(std::int32_t a, std::int32_t b) { return std::abs(a - b) <= kMinGap - 1; }

}  // namespace

std::string GroupElement::Text() const {
  switch (group) {
    case 0: return std::to_string(value) + " *(<50)* ";
    case 1: return std::to_string(value) + " (50-80) ";
    case 2: return std::to_string(value) + " (>80) ";
    default: return std::to_string(value) + " (None) ";
  }
}

SeparateGroup::SeparateGroup(std::uint64_t seed)
    : under_50(BuiltInUnder50()),
      from50_80(BuiltInFrom50To80()),
      over_80(BuiltInOver80()),
      check_under50(BuiltInCheckUnder50()),
      check_over50(BuiltInCheckOver50()),
      _rand(seed) {}

bool SeparateGroup::IsGroupQualified(const LevelGroup& group) {
  // Works on a copy so that the caller's order survives. With sorted ids, checking neighbours
  // covers every pair; a group of one id, or none, qualifies.
  LevelGroup sorted = group;
  SortById(sorted);
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].value - sorted[i - 1].value < kMinGap) return false;
  return true;
}

std::string SeparateGroup::GetTextAllElements(const LevelGroup& group) {
  std::string text;
  for (const GroupElement& element : group) text += element.Text() + " - ";
  const auto easy = std::count_if(group.begin(), group.end(), [](const GroupElement& e) { return e.group == 0; });
  // The count of easy ids is judged before the gaps, so a group with none or with two gets this
  // verdict even if its gaps are fine.
  if (easy != 1) return text + "Disqualified - Missing <50";
  return text + (IsGroupQualified(group) ? "Qualified" : "Disqualified");
}

void SeparateGroup::GetOver_50() {
  over_50.insert(over_50.end(), from50_80.begin(), from50_80.end());
  over_50.insert(over_50.end(), over_80.begin(), over_80.end());
}

// Falls back in steps: a 50-80 id beyond the gap, then a >80 id beyond the gap, then the first >80
// id, then the first 50-80 id. FindOver_80 does the same with the bands exchanged.
GroupElement SeparateGroup::Find50_80(std::int32_t lastIndex) {
  GroupElement taken;
  return TakeAbove(from50_80, lastIndex, 1, taken) ? taken : FindOver_80_Over(lastIndex);
}

GroupElement SeparateGroup::FindOver_80(std::int32_t lastIndex) {
  GroupElement taken;
  return TakeAbove(over_80, lastIndex, 2, taken) ? taken : Find50_80_Over(lastIndex);
}

GroupElement SeparateGroup::FindOver_80_Over(std::int32_t lastIndex) {
  GroupElement taken;
  if (TakeAbove(over_80, lastIndex, 2, taken) || TakeFirst(over_80, 2, taken) || TakeFirst(from50_80, 1, taken))
    return taken;
  // Reached only when both lists are empty, so every later draw gives the none marker too.
  return kNone;
}

GroupElement SeparateGroup::Find50_80_Over(std::int32_t lastIndex) {
  GroupElement taken;
  if (TakeAbove(from50_80, lastIndex, 1, taken) || TakeFirst(from50_80, 1, taken) || TakeFirst(over_80, 2, taken))
    return taken;
  return kNone;
}

bool SeparateGroup::AllGroupsQualified() const {
  return std::all_of(allGroups.begin(), allGroups.end(), &IsGroupQualified);
}

void SeparateGroup::LogGroupsVerdict(const char* success, const char* failure) {
  for (const LevelGroup& group : allGroups) engine::log::Info("{}", GetTextAllElements(group));
  Separators(1);
  engine::log::Info("{}", AllGroupsQualified() ? success : failure);
}

void SeparateGroup::CheckGroup() {
  // Must come before the drawing below, which empties the two band lists that over_50 is copied
  // from.
  GetOver_50();
  for (std::int32_t easy : under_50) {
    LevelGroup group{{easy, 0}};
    // Each draw measures its gap from the id drawn just before it, so the group climbs while the
    // lists allow: 200 asks for 240 or more, and a drawn 245 then asks for 285 or more.
    group.push_back(Find50_80(group.back().value));
    group.push_back(FindOver_80(group.back().value));
    group.push_back(Find50_80(group.back().value));
    group.push_back(FindOver_80(group.back().value));
    engine::log::Info("{}", GetTextAllElements(group));
    allGroups.push_back(std::move(group));
  }

  Separators(2);
  CheckQualifiedGroups();
  Separators(2);
  LogGroupsVerdict("SUCCESSFULLY GENERATED", "UNSUCCESSFULLY GENERATED");

  Separators(2);
  engine::log::Info("SHUFFLE");
  Separators(1);
  GenerateRandomOrderBy();
  LogGroupsVerdict("SUCCESSFULLY SHUFFLED", "UNSUCCESSFULLY SHUFFLED");

  Separators(2);
  engine::log::Info("REORDER");
  Separators(1);
  ReorderElements();

  std::vector<GroupElement>& v = allOrderGroupElement;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    // In a qualified group all ids are at least 40 apart in any order, so only the seam between
    // two groups can clash. There v[i] closes a group of five and v[i - 2] is its middle id: 300,
    // 400, 500 before 510 becomes 500, 400, 300 before 510, and the easy id stays in front.
    if (i >= 2 && TooClose(v[i + 1].value, v[i].value)) {
      std::swap(v[i], v[i - 2]);
      engine::log::Info("Swap: {} - {}", v[i - 2].value, v[i].value);
    }
  }

  // The swaps above are not rechecked as they are made, so the whole sequence is tested again; one
  // close pair is enough to hold back the output.
  bool ordered = true;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (!TooClose(v[i + 1].value, v[i].value)) continue;
    engine::log::Info("Need Swap: {} - {}", v[i + 1].value, v[i].value);
    ordered = false;
  }
  Separators(1);

  if (ordered) {
    engine::log::Info("SUCCESSFULLY REORDERED");
    for (std::size_t i = 0; i < v.size(); ++i) {
      LevelIdModel entry;
      entry.index = static_cast<std::int32_t>(i);
      // Both steps of an entry get the same id.
      entry.levelStep1Id = entry.levelStep2Id = v[i].value;
      allLevelIds.push_back(entry);
    }
  } else {
    engine::log::Info("UNSUCCESSFULLY REORDERED");
  }
  Separators(1);
}

void SeparateGroup::CheckQualifiedGroups() {
  // Counts repair attempts over all groups together, not per group. It also moves the start of the
  // candidate search, and it ends the retries: once it reaches the number of groups, a group that
  // still fails is left as it is.
  std::size_t countCheck = 0;
  for (std::size_t i = 0; i < allGroups.size();) {
    SortById(allGroups[i]);
    if (!IsGroupQualified(allGroups[i])) {
      ++countCheck;
      CheckSwap(i, countCheck);
      if (countCheck < allGroups.size() && !IsGroupQualified(allGroups[i])) continue;
    }
    ++i;
  }
}

void SeparateGroup::CheckSwap(std::size_t groupId, std::size_t countCheck) {
  // Expects the group sorted by id, since only neighbouring positions are compared.
  for (std::size_t p = 0; p + 1 < allGroups[groupId].size(); ++p) {
    const LevelGroup& g = allGroups[groupId];
    if (g[p + 1].value - g[p].value >= kMinGap) continue;
    // The easy id of a close pair stays and the other one moves. As easy candidates are skipped
    // below too, a trade never changes how many easy ids a group holds. A copy is needed because
    // the trade shifts the elements.
    const GroupElement moving = g[p + 1].group == 0 ? g[p] : g[p + 1];
    bool accepted = false;
    // Later attempts start further on: the third attempt, with countCheck 3, begins at group index
    // 2.
    for (std::size_t c = countCheck - 1; c < allGroups.size() && !accepted; ++c) {
      // A trial against the group itself changes nothing.
      if (c == groupId) continue;
      for (std::size_t k = 0; k < allGroups[c].size() && !accepted; ++k) {
        if (allGroups[c][k].group == 0) continue;
        accepted = TrySwap(allGroups[groupId], p, moving, c, k);
      }
    }
  }
}

bool SeparateGroup::TrySwap(LevelGroup& g, std::size_t pair, const GroupElement& moving, std::size_t candidateGroup,
                            std::size_t candidate) {
  LevelGroup& other = allGroups[candidateGroup];
  const GroupElement taken = other[candidate];
  Replace(other, taken, moving);
  Replace(g, moving, taken);
  SortById(g);
  // The other group must qualify as a whole, but here only the pair in question must be mended;
  // CheckSwap goes on to the later pairs itself. The sort just before makes the positions valid
  // again.
  const bool accepted = IsGroupQualified(other) && g[pair + 1].value - g[pair].value >= kMinGap;
  if (accepted) {
    engine::log::Info("Complete Check: {} ({}) {} ({})", taken.value, other.front().value, moving.value,
                      g.front().value);
  } else {
    // A refused trade is undone by the same two replacements reversed, and the sorts below restore
    // the order by id.
    Replace(other, moving, taken);
    Replace(g, taken, moving);
  }
  SortById(other);
  SortById(g);
  return accepted;
}

void SeparateGroup::GenerateRandomOrderBy() {
  std::vector<std::uint32_t> keys(allGroups.size());
  // The shift leaves 31 bits for each key. Sorting indices by key gives the new order, and equal
  // keys keep their former order.
  for (std::uint32_t& key : keys) key = static_cast<std::uint32_t>(_rand.NextU64() >> 33);
  std::vector<std::size_t> order(allGroups.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<LevelGroup> shuffled;
  shuffled.reserve(order.size());
  for (std::size_t i : order) shuffled.push_back(std::move(allGroups[i]));
  allGroups = std::move(shuffled);
}

void SeparateGroup::ReorderElements() {
  for (LevelGroup& group : allGroups) {
    const auto easy = std::find_if(group.begin(), group.end(), [](const GroupElement& e) { return e.group == 0; });
    if (easy != group.end()) {
      engine::log::Info("Reorder: {}", easy->value);
      // Moves the easy id to the front and shifts those before it back by one: 210, 260 (easy),
      // 300 becomes 260, 210, 300.
      std::rotate(group.begin(), easy, easy + 1);
      engine::log::Info("{}", GetTextAllElements(group));
    }
    allOrderGroupElement.insert(allOrderGroupElement.end(), group.begin(), group.end());
  }
}

void SeparateGroup::CheckOutput() {
  int hard = 0;
  for (const GroupElement& element : allOrderGroupElement) {
    if (element.group != 0) {
      ++hard;
      continue;
    }
    // Logs the run before each easy id: easy, four harder, easy gives 0 and then 4.
    engine::log::Info("Count Hard: {}", hard);
    hard = 0;
  }
}

void SeparateGroup::CheckFiller() {
  // A negative filler counts as 0 and one beyond the list as the whole list. With entries A, B, C
  // and a filler of 2 the result is B, C, A, B, C, numbered 0 to 4.
  const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(fillerLevel, 0, allLevelIds.size()));
  std::vector<LevelIdModel> filled(allLevelIds.end() - static_cast<std::ptrdiff_t>(count), allLevelIds.end());
  filled.insert(filled.end(), allLevelIds.begin(), allLevelIds.end());
  for (std::size_t i = 0; i < filled.size(); ++i) filled[i].index = static_cast<std::int32_t>(i);
  allLevelIds = std::move(filled);
}

void SeparateGroup::CheckDoc() {
  std::string text;
  int groupCount = 0;
  for (const LevelIdModel& entry : allLevelIds) {
    if (std::find(under_50.begin(), under_50.end(), entry.levelStep1Id) != under_50.end()) {
      // An easy id closes the text gathered before it, so an output that opens with one logs group
      // 0 as empty and its first real group as 1.
      engine::log::Info("Level Group  {}: {}", groupCount, text);
      ++groupCount;
      text.clear();
    }
    text += std::to_string(entry.levelStep1Id) + " - ";
  }
}

void SeparateGroup::CheckTypingDoc() {
  const auto check = [](const std::vector<std::int32_t>& ids, std::vector<std::int32_t>& typed) {
    for (std::int32_t id : ids) {
      const auto it = std::find(typed.begin(), typed.end(), id);
      // A matched id is struck off, so an id listed twice must be typed twice. This uses up the
      // check lists, and a second call would report the struck ids as missing.
      if (it != typed.end()) typed.erase(it);
      else engine::log::Info("Wrong Typing Doc: Missing {}", id);
    }
  };
  check(under_50, check_under50);
  // over_50 is empty until CheckGroup has run, so before that this compares nothing.
  check(over_50, check_over50);
}

void SeparateGroup::FindLevelCheckIndex() {
  for (std::size_t i = 0; i < dataFile.levelIdModels.size(); ++i)
    if (dataFile.levelIdModels[i].levelStep2Id == levelCheck) engine::log::Info("Checked out at index:{}", i);
}

void SeparateGroup::SwapLevel() {
  if (swapLevel1 < 0 || swapLevel2 < 0) return;
  // Mapping each id to its partner in a single pass is what makes it an exchange: with 210 and
  // 350, replacing one after the other would leave both as the same id.
  const auto other = [this](std::int32_t id) { return id == swapLevel1 ? swapLevel2 : swapLevel1; };
  const auto exchange = [&](std::vector<std::int32_t>& ids) {
    for (std::int32_t& id : ids)
      if (id == swapLevel1 || id == swapLevel2) id = other(id);
  };
  exchange(under_50);
  exchange(over_50);
  // Only the output entries change; allGroups and allOrderGroupElement keep the former ids.
  for (LevelIdModel& entry : allLevelIds) {
    if (entry.levelStep1Id != swapLevel1 && entry.levelStep1Id != swapLevel2) continue;
    entry.levelStep1Id = entry.levelStep2Id = other(entry.levelStep1Id);
    engine::log::Info("Swap At: {}", entry.index);
  }
}

}  // namespace game
