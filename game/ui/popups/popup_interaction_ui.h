#pragma once
// Measures how players answer a popup: its opener records where it was opened
// from and when, and each of its buttons reports its own name, which sends
// one analytics event with the place, the button and the seconds taken.

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

class PopupInteractionUI final : public engine::Component {
 public:
  /// Where the popup was opened from: "lose_time", "lose_boom", "click", "btn_click",
  /// "StartGame", "offer", "offer_vip".
  std::string place = "click";
  /// The game's running time in whole seconds when the place was last set.
  std::int32_t timeShow = 0;
  /// The scene's name, "_" and the popup object's name, set at start.
  std::string popupName;

  void SetPopupPlace(std::string newPlace);
  /// A button's handler, bound with the button's own name; an empty name sends nothing.
  void ButtonAction(const std::string& buttonName);

  void Start() override;

 private:
  std::int32_t RunningSeconds() const;
};

}  // namespace game
