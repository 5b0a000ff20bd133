#pragma once
// The booster-unlock tutorial: at the second step of the level where a
// booster unlocks, it presents the booster and grants three; the claim flies
// the booster's icon to its lock on the HUD, where the button appears, and the
// buttons already there slide left to make room.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class FormGame_2;

class PopupTutorial final : public engine::Component {
 public:
  /// Seconds after the claim until the board takes taps again.
  static constexpr float kUnblockDelay = 0.2f;

  /// The booster panels and the icons that fly, by booster number (0 unscrew, 1 key, 2 undo, 3 hammer).
  engine::Ref<engine::GameObject> obj_unscrew, obj_punching, obj_undo, obj_hammer;
  engine::Ref<engine::Transform> unscrew_trans, key_trans, undo_trans, hammer_trans;
  /// Where the icons fly in: above the popups, so they stay seen once the popup is gone.
  engine::Ref<engine::Transform> uiRoot;
  /// The sparkle played once on the button the claim reveals.
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  /// The booster shown.
  std::int32_t booster = -1;

  /// The unlock index each booster's tutorial sets.
  static std::int32_t UnlockIndexOf(std::int32_t id);

  /// Fills the popup and grants three of the booster.
  void OpenTut(std::int32_t id);
  void Btn_claim(std::int32_t id);

  void OnEnable() override;

 private:
  void FlyToHud(std::int32_t id, FormGame_2& hud);
  // The icons breathe while the popup shows; a claimed icon stops before it flies.
  void StartIdle();
  void Sparkle(engine::Transform& button);
};

/// Lays the popup out, hidden, under `parent`; the icons fly under `uiRoot`.
PopupTutorial& BuildPopupTutorial(engine::Context& context, engine::Transform& parent, engine::Transform& uiRoot);

}  // namespace game
