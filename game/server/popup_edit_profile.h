#pragma once
// The rename popup: the first rename is free, every later one costs 100 gold.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class InputField;
class UiText;
}  // namespace engine

namespace game {

class PopupProfile;

class PopupEditProfile final : public engine::Component {
 public:
  /// The profile popup it sits in.
  engine::Ref<PopupProfile> profile;
  static constexpr std::int32_t kRenamePrice = 100;
  static constexpr const char* kNotEnoughGold = "Not enought gold!";

  engine::Ref<engine::InputField> inputField;
  /// The note that the first rename is free.
  engine::Ref<engine::GameObject> objMess;
  engine::Ref<engine::UiText> txtUsername;
  /// The rename dialog.
  engine::Ref<engine::GameObject> popupEditUsername;
  /// The free and the priced rename labels.
  engine::Ref<engine::GameObject> editFree, editPrice;

  /// Stores the new name, charging for every rename after the first.
  void ClickSaveEditName();
  /// Only relabels; the next Save stores the label's name.
  void SaveEditUserName();
  /// Stores the name on the label, then closes.
  void Save();
  void ClosePopupEditProfile();

  void OnEnable() override;
  void Start() override;

 private:
  void ShowPrice();
};

}  // namespace game
