#pragma once
// The rating popup: the player picks one to five stars; more than three open
// the store's in-app review. Answered or not, the player is not asked again.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupRating final : public engine::Component {
 public:
  /// Stars above this open the in-app review.
  static constexpr int kReviewAbove = 3;

  engine::Ref<engine::GameObject> popupGO;
  /// The star images, left to right.
  std::vector<engine::Ref<engine::UiImage>> allStarImgs;
  /// The looks of a chosen and of an unchosen star.
  engine::Color onStar = engine::Color::White();
  engine::Color offStar = engine::Color::White();
  /// Hidden until a star is chosen.
  engine::Ref<engine::GameObject> rateBtn;
  /// 0 until chosen.
  int currentStar = 0;

  void RateStar(int star);
  void Rate();
  void Close();

  void OnEnable() override;
};

/// The rating popup laid out from the kit under `parent`, hidden.
PopupRating& BuildPopupRating(engine::Context& context, engine::Transform& parent);

}  // namespace game
