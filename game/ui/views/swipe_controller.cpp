/*
 * Turns pages by sliding the content to a stored target position. The arrow buttons and a finished
 * drag both end in Next or Prev, which change currentPage and targetPos together and then call
 * MovePage to start the slide and refresh dots and arrows. The two fields must stay in step: with
 * the default step, page 1 rests at x = -400 and page 2 at -760.
 */
#include "game/ui/views/swipe_controller.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

// Where the first page's content rests.
constexpr engine::Vec3 kFirstPage{-400, 0, 0};
// A swipe must cross this share of the screen's width.
constexpr float kThresholdShare = 0.2f;

}  // namespace

void SwipeController::ResetSwipe() {
  currentPage = 1;
  targetPos = kFirstPage;
  const auto* ui = context().GetSubsystem<engine::Ui>();
  const float width = ui ? static_cast<float>(ui->screenSize().width) : 0;
  // On a 1000 pixel wide screen a swipe must exceed 200. With no Ui subsystem the threshold is 0,
  // and any sideways drag turns the page.
  dragThreshold = kThresholdShare * width;
  UpdateDot();
  UpdateArrowButton();
}

void SwipeController::UpdateDot() {
  for (std::size_t i = 0; i < dotImages.size(); ++i) {
    engine::UiImage* dot = dotImages[i].get();
    if (!dot) continue;
    dot->sprite = static_cast<int>(i) == currentPage - 1 ? dotOpen : dotClose;
    dot->SetNativeSize();
  }
}

void SwipeController::UpdateArrowButton() {
  if (engine::Button* prev = prevBtn.get()) prev->interactable = currentPage > 1;
  if (engine::Button* next = nextBtn.get()) next->interactable = currentPage < maxPage;
}

void SwipeController::Next() {
  PlayClickFeedback();
  // On the last page only the click feedback plays.
  if (currentPage >= maxPage) return;
  ++currentPage;
  targetPos += pageStep;
  MovePage();
}

void SwipeController::Prev() {
  PlayClickFeedback();
  if (currentPage <= 1) return;
  --currentPage;
  targetPos -= pageStep;
  MovePage();
}

void SwipeController::MovePage() {
  if (engine::Transform* content = levelPagesRect.get())
    engine::DOLocalMove(*content, targetPos, tweenTime).SetEase(tweenType);
  UpdateDot();
  UpdateArrowButton();
}

void SwipeController::OnEndDrag(const engine::PointerEventData& data) {
  const float distance = data.position.x - data.pressPosition.x;
  // A drag of exactly the threshold still counts as too short.
  if (std::abs(distance) <= dragThreshold) {
    MovePage();
  } else if (distance > 0) {
    Prev();
  } else {
    Next();
  }
}

}  // namespace game
