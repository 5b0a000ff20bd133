#pragma once
// The Jetpack Ride's ladder screen: ten stage cells, each with its fill,
// its threshold and its prize box; the screen banks the waiting points,
// then shows the climb over the stages reached, or the fall after a loss.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/core/singleton_component.h"

namespace game {

struct BalloonRiseRankPoint;
class BalloonRiseCharacterControl;

/// One stage of the ladder.
class BalloonRiseCellUI final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> sldProgress;
  /// The progress marker, where the rider flies to: shown on the current stage while it is not passed.
  engine::Ref<engine::GameObject> movePointObj;
  engine::Ref<engine::GameObject> btnClaim, finisedObj, activePoint;
  engine::Ref<engine::UiText> lblPoint, lblMovePoint;
  /// The glow of a stage passed on screen.
  engine::Ref<engine::GameObject> fxActive;
  /// The prize box; its holder hides once the box has burst open.
  engine::Ref<engine::SkeletonGraphic> boxSkeleton;
  /// One tick mark per point of the stage along its bar; the first is the pattern for more.
  std::vector<engine::Ref<engine::RectTransform>> linePoints;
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

 private:
  // Shows the first `count` tick marks, spread along the bar, making more from the first; hides the rest.
  void ShowLinePoints(std::int32_t count);
  // The box bursts and its holder hides when the burst is over.
  void BreakBox();
};

class PopupBalloonRiseDetail final : public SingletonComponent<PopupBalloonRiseDetail> {
 public:
  /// The rider's holder, moved only vertically, to a cell's marker.
  engine::Ref<engine::Transform> moveTrans;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  /// The sky behind the ladder, moved with it at an eighth of its pace.
  engine::Ref<engine::ScrollRect> scrollRectBg;
  engine::Ref<BalloonRiseCharacterControl> characterControl;
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<engine::GameObject> blockScrollObj;
  std::vector<engine::Ref<BalloonRiseCellUI>> balloonRiseCellUIs;
  bool isInit = false;

  void OnEnable() override;
  void Update() override;
  /// Follows the ladder's scroll with the sky.
  void LateUpdate() override;
  /// A new season: the view starts over while shown.
  void StartNewSeason();
  void CloseAction();
  /// The info button: the info popup, made from its template.
  void InfoAction();
  /// Scrolls the ladder so that `target` (inside the ladder) is in view, gliding with `tween`.
  void ScrollToTarget(const engine::Transform& target, bool tween);
  /// Keeps the ladder inside its ends and moves the sky with it.
  void OnScrollRectChanged(engine::Vec2 position);

 private:
  engine::Routine ShowSequence();
  engine::Routine IEMoveAnim(std::vector<BalloonRiseRankPoint> spans);
  engine::Routine IEMoveAnimLose(BalloonRiseRankPoint fall);
  void ShowTime();
  // Puts the rider's holder at the height of `cell`'s marker.
  void HolderToMarker(const BalloonRiseCellUI& cell);
  // Brings `cell`'s marker into view with the rider beside it (`onlyUp`: the rider never sinks).
  void FollowMarker(const BalloonRiseCellUI& cell, bool onlyUp);

  double updateTime_ = 1;
  float shownScroll_ = -1;
};

/// The ladder screen, hidden, under `parent`.
PopupBalloonRiseDetail& BuildPopupBalloonRiseDetail(engine::Context& context, engine::Transform& parent);

}  // namespace game
