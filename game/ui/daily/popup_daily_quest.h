#pragma once
// The daily quest list of the daily popup's quest tab: one row a quest with
// its progress and its claim or go-to button, the day's score bar and the
// five milestone chests it opens.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"
#include "game/progression/quest_manager.h"

namespace game {

class PopupChestQuest;
class PopupDailyQuest;

/// One quest's row.
class UI_Quest final : public engine::Component {
 public:
  DailyQuest dailyQuest = DailyQuest::pass_3_levels;
  std::int32_t requiedValue = 0;
  std::int32_t reward = 0;
  engine::Ref<engine::UiImage> img_process;
  engine::Ref<engine::UiText> txt_process;
  engine::Ref<engine::GameObject> obj_btnClaim, obj_btnGoto;
  engine::Ref<engine::GameObject> obj_frameUnclaimed, obj_frameClaimed;
  engine::Ref<PopupDailyQuest> popupDailyQuest;

  /// The row's look from its counter: open, complete (moved to the top) or claimed (moved to the bottom).
  void SetStatus(std::int32_t value);
  void SetProcess(float percent);
  void Btn_claim();
  void Btn_Goto();
};

/// One milestone chest.
class UI_reward_quest final : public engine::Component {
 public:
  bool canClaim = false;
  bool claimed = false;
  engine::Ref<engine::GameObject> obj_open, obj_close, obj_canClaim;
  /// The preview of what the chest holds.
  engine::Ref<engine::GameObject> obj_xemTruoc;

  void ChuaClaimDuoc();
  void CoTheClaim();
  void DaClaim();
};

class PopupDailyQuest final : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_totalScore;
  engine::Ref<engine::UiImage> img_process;
  std::vector<engine::Ref<UI_reward_quest>> uI_Reward_Quests;
  std::vector<engine::Ref<UI_Quest>> uI_Quests;
  std::map<DailyQuest, engine::Ref<UI_Quest>> dict_uiQuests;
  engine::Ref<engine::GameObject> obj_currentXemTruoc;
  engine::Ref<PopupChestQuest> popupChestQuest;
  bool canClaimAnything = false;
  engine::Ref<engine::GameObject> obj_notiQuest;
  /// Goes to where a quest is played: the daily challenge, the login tab, or the level start screen.
  std::function<void(DailyQuest)> goTo;

  void Init();
  void CheckAllQuest();
  void CheckAllReward();
  bool CheckCanClaimAnyThing();
  /// Refreshes the rows and chests; whether something can be claimed.
  bool CheckNoti();
  /// The score grows by `_score`: the label counts up and the bar grows over 0.5 s.
  void AddScore(std::int32_t _score);
  void Btn_clickReward(std::int32_t index);
  /// Refreshes the list as it is shown.
  void OnEnable() override;
  /// A press anywhere hides the chest preview.
  void Update() override;

 private:
  bool inited_ = false;
  engine::Tween scoreTween_;
  void ShowScore(float score);
};

/// Builds the list into `content` (a column the tab gives it); the chests' reward popup is `chestPopup`.
PopupDailyQuest& BuildPopupDailyQuest(engine::Context& context, engine::RectTransform& content,
                                      PopupChestQuest& chestPopup);

}  // namespace game
