#pragma once
// One card of the profile editor's skin tabs: the skin's picture, a mark
// while it is the one picked, and, for the pass frame, a lock until the pass
// frame has been claimed. Its button tells the game which card was picked.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/data_helper.h"

namespace game {

class SkinCard final : public engine::Component {
 public:
  SkinProfile data;
  engine::Ref<engine::UiImage> imgContent;
  engine::Ref<engine::Button> btPreview;
  /// The mark of the picked card.
  engine::Ref<engine::GameObject> selectedShow;
  engine::Ref<engine::GameObject> imgLock;
  /// The pass frame's clock.
  engine::Ref<engine::GameObject> animClock;

  /// Takes its skin: the picture (a theme's card picture), the lock and the mark of the saved choice.
  void Init(const SkinProfile& value);
  /// Pass cards only: locked until the pass frame is claimed.
  void CheckUnlock();
  /// Marked iff it is the saved choice of its kind.
  void UpdateCardSelect();
  /// Marked iff it is the card picked.
  void UpdateCardSelect(const SkinProfile& selectedCard);
  /// The button: tells the game this card was picked.
  void OnClickButtonPreview();
  void Select();
  void DeSelect();
  void UnlockSkin();
  void LockSkin();

  void OnEnable() override;
  void Start() override;
};

/// The id the save record holds for a skin's kind; null for NONE.
std::int32_t* SavedSkinId(SaveData& data, SkinProfileType type);

}  // namespace game
