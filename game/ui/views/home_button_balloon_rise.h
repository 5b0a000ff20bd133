#pragma once
// Home's Jetpack Ride button: the fill of the current stage, the season's
// countdown, the badges of claimable boxes and of a new season, the banking
// of the waiting points, and the press that joins or opens the ladder.

#include <string>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/singleton_component.h"

namespace game {

class PopupBalloonRiseDetail;

class HomeButtonBalloonRise final : public SingletonComponent<HomeButtonBalloonRise> {
 public:
  engine::Ref<engine::GameObject> notifiOBj, notiUnlockEvent, alertLock, pointTemp;
  engine::Ref<engine::UiText> lblCanClaim, lblTime, lblCounter, lblUnlock;
  engine::Ref<engine::UiImage> imgFill1;
  engine::Ref<engine::SkeletonGraphic> rocket;
  /// The two background layers behind the rocket: clouds and stars.
  engine::Ref<engine::SkeletonGraphic> bg1, bg2;
  /// Clip of the rocket's lift-off once points are banked.
  std::string rocketLauch;
  engine::Ref<PopupBalloonRiseDetail> ladderScreen;

  void Start() override;
  void Update() override;
  /// The fill of the current stage; full while boxes wait.
  void UpdateProgress();
  /// The unlock notice, the join flow or the ladder.
  void EventAction();
  /// Banks the waiting points with their token flying in; with none and a loss to show, the rocket sputters.
  void AddPoint();
  /// Opens the ladder screen.
  void ShowLadder();

 private:
  // Plays `animation` once on the rocket and both background layers, then their idling.
  void PlayRocket(const char* animation);

  double updateTime_ = 2;
};

/// The button (hidden while the ladder is off or offline) and the ladder screen under `root`.
HomeButtonBalloonRise& BuildHomeButtonBalloonRise(engine::Context& context, engine::Transform& screen,
                                                  engine::Transform& root);

}  // namespace game
