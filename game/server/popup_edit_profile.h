#pragma once
// The profile editor: renames (the first is free, every later one costs 100
// gold) and the choice of avatar, frame and theme from skin cards, previewed
// at once and stored on Save; closing with an unsaved choice asks first.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/data_helper.h"

namespace game {

class PopupProfile;
class SkinCard;

class PopupEditProfile final : public engine::Component {
 public:
  /// The tab ids of ClickSkinTab.
  enum Tab : int { kTabAvatar = 0, kTabFrame = 1, kTabTheme = 2, kTabBadge = 3 };

  /// The profile popup it sits in.
  engine::Ref<PopupProfile> profile;
  static constexpr std::int32_t kRenamePrice = 100;
  static constexpr const char* kNotEnoughGold = "Not enought gold!";

  engine::Ref<engine::InputField> inputField;
  /// The look as it will be saved.
  engine::Ref<engine::UiImage> imgAvatar, imgFrame, imgTheme;
  /// The note that the first rename is free.
  engine::Ref<engine::GameObject> objMess;
  engine::Ref<engine::UiText> txtUsername;
  /// The tabs' contents.
  engine::Ref<engine::GameObject> skinAvatarContainer, skinFrameContainer, skinThemeContainer, skinBadge;
  /// Makes a skin card under a tab's content (set by the scene).
  std::function<SkinCard&(engine::Transform& container)> cardTemplate;
  /// The choice not saved yet.
  std::int32_t idTempAvatar = 0, idTempTheme = 0, idTempleFrame = 0;
  std::int32_t currentTabSkin = 0;
  /// The tab buttons' faces: the open tab is lit.
  engine::Ref<engine::UiImage> imgButtonAvatar, imgButtonFrame, imgButtonTheme, imgButtonBadge;
  /// What the renames cost, shown from the first-rename note.
  engine::Ref<engine::GameObject> popup1stEdit;
  /// The rename dialog.
  engine::Ref<engine::GameObject> popupEditUsername;
  /// The free and the priced rename labels.
  engine::Ref<engine::GameObject> editFree, editPrice;
  /// The save button, dimmed while nothing is to be saved.
  engine::Ref<engine::Button> btSaveEditSkin;
  engine::Ref<engine::CanvasGroup> saveLook;
  /// Asks whether to save a changed look before closing.
  engine::Ref<engine::GameObject> popupConfirmQuit;
  bool isProfileSkinEdited = false;

  /// The saved choice becomes the pending one; the cards are made; the avatar tab opens.
  void Init();
  /// The preview shows the saved look.
  void LoadProfile();
  /// One card per frame, then per theme, in catalogue order.
  void SetupSkinCards();
  /// Opens a tab: 0 avatar, 1 frame, 2 theme, 3 badge; any other id does nothing.
  void ClickSkinTab(int id);
  /// Previews a picked card.
  void UpdateSkin(const SkinProfile& data);
  /// Edited iff a pending id differs from its saved one; the save button follows.
  void CheckEditSkinProfile();
  void EnableButtonSave();
  void DisableButtonSave();

  /// Stores the new name, charging for every rename after the first.
  void ClickSaveEditName();
  /// Only relabels; the next Save stores the label's name.
  void SaveEditUserName();
  /// The save button and the confirmation's yes: hides the confirmation, then Save.
  void ClickSaveProfile();
  /// Stores the name on the label and the picked look, refreshes Home's badge and the profile, then closes.
  void Save();
  /// The close button: asks first when the look was changed.
  void ClickCloseEdit();
  void OpenPopupConfirmQuit();
  void ClosePopupConfirmQuit();
  /// Drops what was not saved and closes.
  void ClosePopupEditProfile();
  /// The pending choice goes back to the saved one.
  void ResetIdTemple();
  void ShowPopup1stEdit();

  void OnEnable() override;
  void Start() override;

 private:
  void ShowPrice();
  /// The pending ids become the saved ones.
  void TakeSavedChoice();
  bool cardsMade_ = false;
};

}  // namespace game
