#pragma once
// The daily quests' counters in the save record: each quest counts up to its
// target while open and reads -1 once claimed. A chain (3, 5, 7 levels won)
// advances only its first unclaimed member.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class QuestManager final : public engine::Component {
 public:
  /// The instance; set when the component is created.
  static inline engine::Ref<QuestManager> ins;
  /// Saved level index from which the level quests count.
  static constexpr int kQuestLevelGate = 15;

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
  /// A rewarded ad paid out: the watch-ads quest, up to 3.
  void AddQuestWatchAds();

  void Awake() override { ins = this; }
};

}  // namespace game
