#pragma once
// A paged view moved by swipes and by its arrow buttons, with a dot per page.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer_events.h"

namespace game {

class SwipeController final : public engine::Component, public engine::DragHandler {
 public:
  int maxPage = 1;
  /// 1-based.
  int currentPage = 1;
  /// Where the content goes for the current page.
  engine::Vec3 targetPos{};
  /// One page's offset.
  engine::Vec3 pageStep{-360, 0, 0};
  /// The moving content.
  engine::Ref<engine::Transform> levelPagesRect;
  float tweenTime = 0.3f;
  engine::Ease tweenType = engine::Ease::OutCubic;
  /// A drag shorter than this many pixels snaps back.
  float dragThreshold = 0;
  std::vector<engine::Ref<engine::UiImage>> dotImages;
  /// The dot sprites of the other pages and of the current one.
  std::string dotClose, dotOpen;
  engine::Ref<engine::Button> prevBtn, nextBtn;

  /// The arrow buttons' handlers.
  void Next();
  void Prev();
  /// Back to page 1; the content is not moved.
  void ResetSwipe();
  void MovePage();
  void UpdateDot();
  void UpdateArrowButton();

  void OnBeginDrag(const engine::PointerEventData&) override {}
  void OnDrag(const engine::PointerEventData&) override {}
  void OnEndDrag(const engine::PointerEventData& data) override;

  void Awake() override { ResetSwipe(); }
};

}  // namespace game
