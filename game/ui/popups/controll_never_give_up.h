#pragma once
// The two-page carousel of the never-give-up offer: each page shows a
// draining bar for 3 s, then the carousel slides to the other page. A drag
// stops it; once released it snaps to the nearest page and goes on from
// there. Two dots tell which page is nearest.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/ui/kit/kit_layout.h"

namespace game {

class ControllNeverGiveUp final : public engine::Component {
 public:
  /// Seconds a page's bar drains, and the slide to the other page.
  static constexpr float kDrainSeconds = 3;
  static constexpr float kSlideSeconds = 0.5f;
  /// After a drag: seconds before the snap starts, then before the page's bar starts again.
  static constexpr float kSnapDelay = 0.3f;
  static constexpr float kResumeDelay = 1;
  /// The snap closes this fraction of the gap per second of frame time.
  static constexpr float kSnapRate = 10;

  engine::Ref<engine::ScrollRect> scrollRect;
  /// The width of a page: page 1 sits at content x = -pageWidth, page 0 at 0.
  float pageWidth = 1040.555f;
  /// The pages, in order.
  std::vector<engine::Ref<engine::RectTransform>> items;
  /// The page dots and the pages' draining bars.
  engine::Ref<engine::UiImage> img_cham1, img_cham2, img_loading1, img_loading2;
  /// The page nearest the view's centre.
  int closeIndex = 0;
  /// Snapping to the nearest page; false until a drag has ended.
  bool canFocus = false;

  /// Page `page` starts its bar; when it has drained, the carousel slides to the other page.
  void ActivePage(int page);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float PageX(int page) const { return page == 0 ? 0 : -pageWidth; }
  engine::RectTransform* Content() const;
  void OnBeginDrag();
  void OnEndDrag();
  void StopMotion();
  engine::Routine WaitToFocus();

  engine::Tween tweenLoading;
  engine::Tween tweenMove;
  engine::RoutineHandle waitToFocus_;
};

/// The carousel laid out from the kit at `placement` under `parent`: two pages titled by `pageTerms`, their bars and
/// dots.
ControllNeverGiveUp& BuildNeverGiveUpCarousel(engine::Context& context, engine::Transform& parent,
                                              const kit::Placement& placement, const char* const (&pageTerms)[2]);

}  // namespace game
