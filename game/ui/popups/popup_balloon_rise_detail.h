#pragma once
// The Jetpack Ride's ladder screen: ten stage cells, each with its fill,
// its threshold and its prize box; the screen banks the waiting points,
// then shows the climb over the stages reached, or the fall after a loss.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/core/singleton_component.h"

namespace game {

struct BalloonRiseRankPoint;

/// One stage of the ladder.
class BalloonRiseCellUI final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> sldProgress;
  engine::Ref<engine::GameObject> btnClaim, finisedObj, activePoint;
  engine::Ref<engine::UiText> lblPoint, lblMovePoint;
  bool hasFinished = false, hasClaimed = false;
  std::int32_t index = 0;
  /// The stage's start threshold.
  std::int32_t prevRankPoint = 0;

  /// Draws the cell: passed or not, its box claimed or not.
  void ShowHasFinished(bool finished, bool claimed, std::int32_t stage);
  /// Shows progress `point` on the cell.
  void AnimMoveProgress(float point);
  void FinishAnimMove(std::int32_t point, bool finished);
  /// Claims the stage's prize through the claim popup; once.
  void ClaimAction();
};

class PopupBalloonRiseDetail final : public SingletonComponent<PopupBalloonRiseDetail> {
 public:
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<engine::GameObject> blockScrollObj;
  /// The ladder and its content.
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  std::vector<engine::Ref<BalloonRiseCellUI>> balloonRiseCellUIs;
  bool isInit = false;

  void OnEnable() override;
  void Update() override;
  /// A new season: the view starts over while shown.
  void StartNewSeason();
  void CloseAction();
  /// The info button: the info popup, made from its template.
  void InfoAction();
  /// Brings `target`, a part of the ladder, into view (by a 0.5 s tween with `tween`); anything else is logged.
  void ScrollToTarget(const engine::RectTransform& target, bool tween);

 private:
  engine::Routine ShowSequence();
  engine::Routine IEMoveAnim(std::vector<BalloonRiseRankPoint> spans);
  engine::Routine IEMoveAnimLose(BalloonRiseRankPoint fall);
  void ShowTime();

  /// The cell standing for the player's stage: the current one, or the last once every stage is passed.
  BalloonRiseCellUI* CurrentCell() const;
  void ScrollTo(const BalloonRiseCellUI& cell, bool tween);

  double updateTime_ = 1;
  engine::Tween scrollTween_;
};

/// The ladder screen, hidden, under `parent`.
PopupBalloonRiseDetail& BuildPopupBalloonRiseDetail(engine::Context& context, engine::Transform& parent);

}  // namespace game
