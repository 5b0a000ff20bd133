#pragma once
// The registration inside the profile popup: a player without a name picks
// one (letters and digits, at least four), or signs in to the platform. It
// shows in place of the profile's own panel.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupProfile;

class PopupRegist final : public engine::Component {
 public:
  /// The profile popup it sits in.
  engine::Ref<PopupProfile> profile;
  /// The profile's own panel, hidden while the registration stands in its place.
  engine::Ref<engine::GameObject> profilePanel;
  static constexpr const char* kSigninFailed = "Unable to login to Game Center. Please try again.";

  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::GameObject> androidOBj, iOSObj, btnSave, btnSignin, loadingSigninObj;
  bool isSignin = false;

  /// Registers the name and backs the profile up.
  void CloseAndSave();
  /// Stores a new name without registering it and without a backup.
  void CloseAndSaveChange();
  void ClosePopupRegist();
  void SigninGameCenterAction();
  void OnSigninSuccess();
  void OnSigninFail();
  void CheckIOS();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void HideAfter(float seconds);
};

}  // namespace game
