#pragma once
// The rating popup: the player picks one to five stars; more than three open
// the store's in-app review. Answered or not, the player is not asked again.
// Its object stays active once shown: the review it starts outlives the panel.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace platform {
class Review;
}

namespace game {

class PopupRate final : public engine::Component {
 public:
  /// Stars above this open the in-app review.
  static constexpr int kReviewAbove = 3;

  /// The popup's panel, shown and hidden.
  engine::Ref<engine::GameObject> popupGO;
  /// The star images, left to right.
  std::vector<engine::Ref<engine::UiImage>> allStarImgs;
  /// The sprites of a chosen and of an unchosen star.
  std::string onStar;
  std::string offStar;
  /// Hidden until a star is chosen.
  engine::Ref<engine::GameObject> rateBtn;
  /// 0 until chosen.
  int currentStar = 0;
  /// The store's review client, taken each time the popup shows.
  platform::Review* reviewManager = nullptr;
  /// The ticket of the review being launched; empty otherwise.
  std::shared_ptr<engine::AsyncOperation> playReviewInfor;

  void RateStar(int star);
  /// Lights the first `star` stars.
  void SetupStar(int star);
  void Rate();
  void Close();

  void OnEnable() override;

 private:
  engine::Routine RequestReview();
};

/// The rating popup laid out from the kit under `parent`, hidden.
PopupRate& BuildPopupRate(engine::Context& context, engine::Transform& parent);

}  // namespace game
