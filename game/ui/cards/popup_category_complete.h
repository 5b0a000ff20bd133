#pragma once
// A completed category: its artwork, name and reward pop in; after a short
// moment a tap claims it (once) and the collection goes on with the next
// completion, the grand prize or the end of the sequence.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class BonusItemUI;
class LoadPopupHomeManager;

class PopupCategoryComplete final : public engine::Component {
 public:
  /// Seconds before a tap can claim.
  static constexpr float kWaitToClose = 0.9f;

  engine::Ref<engine::UiImage> categoryArt;
  engine::Ref<engine::UiText> categoryName;
  /// The reward of the category in the phase.
  engine::Ref<BonusItemUI> reward;
  /// What pops in, in order.
  std::vector<engine::Ref<engine::RectTransform>> transAnim;
  std::int32_t _index = 0;
  bool canClose = false;

  void Open(std::int32_t category);
  void Btn_close();

 private:
  void Anim();
  engine::Routine ie_waitToClose();
};

/// Builds the popup, inactive, under `parent` and registers it in Home's popup registry.
PopupCategoryComplete& PlacePopupCategoryComplete(engine::Context& context, engine::Transform& parent,
                                                  LoadPopupHomeManager& registry);

}  // namespace game
