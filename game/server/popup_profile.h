#pragma once
// The profile popup: the player's name, number id, join date, level and a
// few counts, with the registration panel for a player without a name, the
// rename popup and, in developer builds, the reset of the server copy.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupEditProfile;
class PopupRegist;

class PopupProfile final : public engine::Component {
 public:
  /// How many finished element tutorials the explore count can show.
  static constexpr std::int32_t kItemsToExplore = 13;
  static constexpr const char* kResetWarning =
      "Reset sẽ xóa hết data và chơi lại level 1, Click 1 lần nữa để xóa";

  engine::Ref<PopupRegist> popupRegist;
  engine::Ref<engine::GameObject> popupPrf;
  engine::Ref<PopupEditProfile> editProfile;
  engine::Ref<engine::UiText> txtUsername, txtUserID, txtJoinDate, txtLevel, tmpCountWin, txtWinstreak,
      txtItemExplore;
  /// The saved look: avatar, frame and theme.
  engine::Ref<engine::UiImage> imgAvatar, imgFrame, imgTheme;
  engine::Ref<engine::GameObject> imgVipIcon;
  /// "{owned}/{active}" screw skins, and the dot while one can be unlocked.
  engine::Ref<engine::UiText> txtSkinCollection;
  engine::Ref<engine::GameObject> notifiSkinUnlock;
  engine::Ref<engine::Button> btnReset;
  /// Taps of the reset button so far.
  int numbClick = 0;

  /// Fills the whole profile.
  void Init();
  /// Refreshes what edits change; with `saveData` the profile is backed up at once.
  void UpdateProfile(bool saveData);
  void SetupIconVipPopupProfile();
  /// The three images show the saved avatar, frame and theme.
  void ShowLook();
  /// The skin count and its dot.
  void ShowSkinCollection();
  void OpenPopupRegist();
  void ClosePopupRegist();
  /// Shows the rename popup.
  void SelectSkinCollection();
  /// Opens the element list.
  void ItemCollectAction();
  /// The developer reset: a warning first, the reset on a tap a second or more later.
  void ResetAction();

  void OnEnable() override;
  void Start() override;
};

}  // namespace game
