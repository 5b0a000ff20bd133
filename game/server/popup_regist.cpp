/*
 * Runs the registration panel: it takes a player name, stores it in the live save data and closes
 * after a short delay. While the panel is enabled the profile panel is hidden, and disabling it
 * brings that panel back, so every way of closing goes through the object's active state.
 * Registration also refreshes the profile popup and pushes the data, while a change of name only
 * stores it. Sign-in ends in CheckIOS whether it succeeds or fails.
 */
#include "game/server/popup_regist.h"

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/input_field.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/server/game_center_manager.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_manager.h"
#include "game/server/profile_name_rules.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/views/text_alert.h"

namespace game {
namespace {

constexpr float kRegisteredDelay = 0.5f;
constexpr float kRenamedDelay = 0.3f;

}  // namespace

void PopupRegist::OnEnable() {
  FilterNameInput(*inputField, *this);
  kit::SetShown(profilePanel, false);
}

void PopupRegist::OnDisable() { kit::SetShown(profilePanel, true); }

void PopupRegist::Start() {
  const SaveData* data = DataManager::LiveData();
  // The saved name passes through the same kind of filter as typed input, and setting it without
  // notifying keeps the field's listeners from reacting to it.
  inputField->SetTextWithoutNotify(FilterUserName(data ? data->userName : std::string()));
  if (engine::GameObject* android = androidOBj.get()) android->SetActive(true);
  if (engine::GameObject* ios = iOSObj.get()) ios->SetActive(false);
}

void PopupRegist::CloseAndSave() {
  SaveData* data = DataManager::LiveData();
  // Missing save data is refused with the same alert as a short name, and nothing is changed.
  if (!data || inputField->text().size() < kMinUserNameLength) {
    TextAlert::Ins(context()).PushAlert(kNameTooShort);
    return;
  }
  data->userName = inputField->text();
  // This flag makes PopupProfile::Start go straight to Init from now on.
  data->isRegisted = true;
  engine::Ref<PopupRegist> self = this;
  // The push to the server has to happen even if the panel is destroyed during the delay, so it
  // uses the captured context; only the profile refresh and the closing depend on the panel.
  engine::Context* ctx = &context();
  context().tweens().DelayedCall(kRegisteredDelay, [self, ctx] {
    PopupRegist* panel = self.get();
    if (panel)
      if (PopupProfile* popup = panel->profile.get()) popup->Init();
    ProfileManager::Ins(*ctx).PushDataToServer();
    if (panel) panel->ClosePopupRegist();
  });
}

void PopupRegist::CloseAndSaveChange() {
  SaveData* data = DataManager::LiveData();
  if (!data || inputField->text().size() < kMinUserNameLength) {
    TextAlert::Ins(context()).PushAlert(kNewNameTooShort);
    return;
  }
  // Only the name in the live data changes: the registered flag is left alone and no push is made
  // from here.
  data->userName = inputField->text();
  HideAfter(kRenamedDelay);
}

void PopupRegist::HideAfter(float seconds) {
  engine::Ref<PopupRegist> self = this;
  context().tweens().DelayedCall(seconds, [self] {
    if (PopupRegist* panel = self.get()) panel->ClosePopupRegist();
  });
}

void PopupRegist::ClosePopupRegist() { gameObject().SetActive(false); }

void PopupRegist::SigninGameCenterAction() {
  isSignin = true;
  btnSignin->SetActive(false);
  loadingSigninObj->SetActive(true);
  GameCenterManager* signIn = GameCenterManager::instance.get();
  if (!signIn) {
    // Without a sign-in manager the failure path runs at once, which hides the loading sign and
    // shows the alert.
    OnSigninFail();
    return;
  }
  engine::Ref<PopupRegist> self = this;
  signIn->AuthenticateUser(
      [self] {
        if (PopupRegist* panel = self.get()) panel->OnSigninSuccess();
      },
      [self] {
        if (PopupRegist* panel = self.get()) panel->OnSigninFail();
      });
}

void PopupRegist::OnSigninSuccess() {
  loadingSigninObj->SetActive(false);
  ProfileManager::Ins(context()).PushGenNumberID();
  CheckIOS();
}

void PopupRegist::OnSigninFail() {
  isSignin = false;
  loadingSigninObj->SetActive(false);
  CheckIOS();
  TextAlert::Ins(context()).PushAlert(kSigninFailed);
}

void PopupRegist::CheckIOS() {
  // The buttons follow the manager's actual user and not isSignin. Exactly one of save and sign-in
  // is shown, and a signed-in player starts with an empty name field.
  const bool signedIn = GameCenterManager::Exists() && GameCenterManager::instance->LocalUser();
  if (signedIn) inputField->SetTextWithoutNotify("");
  btnSave->SetActive(signedIn);
  btnSignin->SetActive(!signedIn);
}

}  // namespace game
