#pragma once
// Home's weekly treasure buttons: the time left, the progress toward the
// current level's target and that level's reward. When Home shows a button
// with points pending from the last win, its reward run flies the points in,
// banks them (the manager pays every level reached and saves), and counts the
// bar up over 2 s, showing the reward popup as each level is passed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/events/big_event_treasure_manager.h"

namespace game {

class PopupEarnBigEvent;

class TreasureHomeButton : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_time;
  engine::Ref<engine::UiImage> img_process;
  engine::Ref<engine::UiText> txt_process;
  /// The current level's reward icon.
  engine::Ref<engine::UiImage> img_reward;
  /// The flying points badge and its number; where it lands.
  engine::Ref<engine::RectTransform> fx_badge;
  engine::Ref<engine::UiText> txt_fx;
  engine::Ref<engine::RectTransform> img_target;
  /// The double-reward effect.
  engine::Ref<engine::GameObject> obj_animx2;
  /// Locked, running and completed looks.
  engine::Ref<engine::GameObject> obj_lock, obj_unlock, obj_winAll;
  /// The reward popup the run shows.
  engine::Ref<PopupEarnBigEvent> popupReward;
  /// This run reached a level; this run completed the track.
  bool coNhanThuong = false;
  bool full = false;

  TreasureKind kind() const { return kind_; }
  void Start() override;
  /// Starts the reward run when points are pending.
  void RunProcess();
  /// The progress the bar shows for an animated score `value` with `passed` levels of the run behind it.
  void ShowProgress(float value, std::int32_t passed);

 protected:
  explicit TreasureHomeButton(TreasureKind kind) : kind_(kind) {}

 private:
  engine::Routine ie_runProcess();
  /// The count's check: the levels whose targets the animated score passed are shown.
  void CheckLevels(float value);
  void ShowRewardIcon(std::int32_t level);
  TreasureKind kind_;
  TreasureRun run_;
  /// Levels of the run shown so far, and the sum of their targets.
  std::int32_t passed_ = 0;
  std::int32_t canTru = 0;
};

class Btn_zidudTreasure final : public TreasureHomeButton {
 public:
  Btn_zidudTreasure() : TreasureHomeButton(TreasureKind::Zidud) {}
};

class Btn_specialTreasure final : public TreasureHomeButton {
 public:
  Btn_specialTreasure() : TreasureHomeButton(TreasureKind::Special) {}
};

}  // namespace game
