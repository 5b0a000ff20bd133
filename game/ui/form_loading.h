#pragma once
// The loading screen's controller: it fills the bar while the start-up runs;
// once the save record is loaded it chooses the next scene (granting the
// very first launch its start gold) and loads it in the background, showing
// it when both the load and the bar are done.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/ease.h"
#include "game/ui/scenes.h"

namespace game {

class FormLoading final : public engine::Component {
 public:
  /// The built-in template of the home popup controller.
  static constexpr const char* kHomePopupControllerTemplate = "HomePopupController";
  /// The bar's fill grows from this width by kFillGrowth at full progress; its height is kFillHeight.
  static constexpr float kFillStartWidth = 46.6f;
  static constexpr float kFillGrowth = 552.4f;
  static constexpr float kFillHeight = 44;

  /// Seconds the bar takes to fill.
  float loadDuration = 3;
  /// The bar's fill; its size is set directly.
  engine::Ref<engine::RectTransform> fillImage;
  /// The easing of the bar's progress.
  engine::AnimationCurve loadingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  /// The bar has filled.
  bool completeDelay = false;

  /// Listener of the data-loaded notification: the Game scene straight away when the record's first start is due at
  /// level 0, else Home; starts the load.
  void OnLoadDataComplete();
  /// Loads `newScene` with its activation held until the load is ready and the bar is full.
  engine::Routine IELoadScene(Scene newScene);

  /// Starts the bar.
  void Start() override;

 private:
  void ShowBanner();

  engine::Ref<engine::GameObject> homePopupController_;
};

}  // namespace game
