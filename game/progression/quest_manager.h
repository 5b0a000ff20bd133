#pragma once
// The daily quests' counters in the save record: each quest counts up to its
// target while open and reads -1 once claimed. A chain (3, 5, 7 levels won)
// advances only its first unclaimed member. Claimed quests add their points to
// the day's total, which opens five milestone chests.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/util/event.h"
#include "game/progression/chest_tile.h"

namespace game {

struct SaveData;

/// The daily quests, in their stored order.
enum class DailyQuest : std::int32_t {
  pass_3_levels = 0,
  daily_login = 1,
  pass_5_levels = 2,
  pass_1_challenge = 3,
  pass_7_levels = 4,
  first_try_win_5lv = 5,
  first_try_win_10lv = 6,
  pass_3_lienTiep = 7,
  pass_5_lienTiep = 8,
  collect_500_wood = 9,
  watchAds = 10,
};

/// One quest: its analytics name, its counter, its target and the points its claim adds.
struct QuestDef {
  DailyQuest quest;
  const char* name;
  std::int32_t SaveData::*counter;
  std::int32_t target;
  std::int32_t points;
};

/// A milestone chest's state.
enum class QuestChestState { ChuaClaimDuoc, CoTheClaim, DaClaim };

class QuestManager final : public engine::Component {
 public:
  /// The instance; set when the component is created.
  static inline engine::Ref<QuestManager> ins;
  /// Saved level index from which the level quests count.
  static constexpr int kQuestLevelGate = 15;
  /// A claimed quest's counter.
  static constexpr std::int32_t kClaimed = -1;
  /// The bar's full score; a chest opens every fifth of it.
  static constexpr std::int32_t kFullScore = 100;
  static constexpr std::int32_t kChestCount = 5;

  /// The quests in list order, with their points (11 quests, 125 points: every chest can be reached).
  static const std::array<QuestDef, 11>& Quests();
  static const QuestDef& Quest(DailyQuest quest);
  /// Points the day's total needs for chest `index` (20, 40, ... 100).
  static std::int32_t ChestPoints(std::int32_t index) { return (index + 1) * kFullScore / kChestCount; }
  /// What chest `index` shows; its grant is the same.
  static std::vector<ChestTile> ChestTiles(std::int32_t index);

  /// A login reward claimed: the login quest (no level gate).
  void AddQuestLogin();
  /// A level won: the levels-won chain (3, 5, 7).
  void AddQuestLevel();
  /// A level won: the wins-in-a-row chain (3, 5).
  void AddQuestLevelLienTiep();
  /// A loss or quit: the wins-in-a-row chain starts again, but for its claimed or complete quests.
  void ResetQuestLevelLienTiep();
  /// A level won at the first try: the first-try chain (5, 10).
  void AddQuestFirstTryWin();
  /// A daily challenge won (no level gate).
  void AddQuestDailyChallenge();
  /// A plate collected: the wood quest, up to 500.
  void AddQuestCollectWooden();
  /// A rewarded ad paid out: the watch-ads quest, up to 3; the daily dots are told.
  void AddQuestWatchAds();

  /// Whether the quest's row shows: a chain's later member once the ones before it are claimed.
  static bool QuestShown(const SaveData& data, DailyQuest quest);
  /// Whether the quest is complete and not claimed yet.
  static bool QuestClaimable(const SaveData& data, DailyQuest quest);
  static QuestChestState ChestState(const SaveData& data, std::int32_t index);
  /// Something can be claimed: a complete quest (from the level gate on) or an open chest.
  static bool CanClaimAnything(const SaveData& data);

  /// Claims a complete quest: its counter reads claimed and its points join the total; saved at once.
  /// Returns the points added, 0 when there was nothing to claim.
  std::int32_t ClaimQuest(DailyQuest quest);
  /// Claims an open chest: marks it, grants its tiles and saves, all in one step; empty when the chest was
  /// not open (a second press finds it claimed and pays nothing).
  std::vector<ChestTile> ClaimChest(std::int32_t index);

  /// Raised when a counter or claim changed what the daily dots show.
  engine::Event<> OnQuestsChanged;

  void Awake() override { ins = this; }
};

}  // namespace game
