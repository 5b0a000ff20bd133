/*
 * Lets the player try on an avatar, frame and theme, rename themselves, and keep or drop the
 * result. A picked skin card arrives through the GameManager's OnSkinCardSelected and changes the
 * preview and the pending ids, not the save record. CheckEditSkinProfile compares those ids with
 * the record and so decides whether Save is enabled and whether closing asks first. Save copies
 * the pending choice into the record and closes after a short delay; closing without it puts the
 * saved choice back. A rename through ClickSaveEditName skips this and goes into the record at
 * once.
 */
#include "game/server/popup_edit_profile.h"

#include <array>

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_look.h"
#include "game/server/profile_name_rules.h"
#include "game/server/skin_card.h"
#include "game/ui/form_home.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/skins/profile_skin_views.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/text_alert.h"

namespace game {
namespace {

constexpr float kSavedDelay = 0.2f;
constexpr float kDimmedSave = 0.5f;

}  // namespace

// Precondition: inputField must be bound before the popup is enabled, as it is dereferenced here.
// So must the objects ShowPrice switches.
void PopupEditProfile::OnEnable() {
  FilterNameInput(*inputField, *this);
  DisableButtonSave();
  LoadProfile();
  ShowPrice();
}

void PopupEditProfile::Start() {
  if (GameManager* central = GameManager::instance.get())
    central->OnSkinCardSelected.Add(this, [this](const SkinProfile& picked) { UpdateSkin(picked); });
  if (const SaveData* data = DataManager::LiveData()) txtUsername->text = data->userName;
  currentTabSkin = kTabAvatar;
  Init();
}

void PopupEditProfile::Init() {
  // The pending ids must start from the saved ones. Otherwise picking just a frame would make Save
  // overwrite the avatar and theme with ids the player never chose.
  TakeSavedChoice();
  LoadProfile();
  SetupSkinCards();
  ClickSkinTab(kTabAvatar);
}

void PopupEditProfile::LoadProfile() { ShowSavedLook(imgAvatar.get(), imgFrame.get(), imgTheme.get()); }

void PopupEditProfile::SetupSkinCards() {
  const DataHelper* catalogues = DataHelper::instance.get();
  if (cardsMade_ || !catalogues || !cardTemplate) return;
  // Set once the catalogues and the template are there, so a call that comes too early can be
  // repeated, while a later one does not add the cards twice.
  cardsMade_ = true;
  const std::pair<engine::GameObject*, const std::vector<SkinProfile>*> tabs[] = {
      {skinFrameContainer.get(), &catalogues->dataFrames}, {skinThemeContainer.get(), &catalogues->dataTheme}};
  for (const auto& [container, catalogue] : tabs) {
    if (!container) continue;
    for (const SkinProfile& skin : *catalogue) cardTemplate(container->transform()).Init(skin);
  }
}

void PopupEditProfile::ClickSkinTab(int id) {
  if (id < kTabAvatar || id > kTabBadge) return;
  // Both arrays are indexed by tab id, so their order must follow the tab constants. A missing
  // entry is skipped and the other tabs still switch.
  const std::array<engine::GameObject*, 4> contents = {skinAvatarContainer.get(), skinFrameContainer.get(),
                                                       skinThemeContainer.get(), skinBadge.get()};
  const std::array<engine::UiImage*, 4> buttons = {imgButtonAvatar.get(), imgButtonFrame.get(), imgButtonTheme.get(),
                                                   imgButtonBadge.get()};
  for (int tab = kTabAvatar; tab <= kTabBadge; ++tab) {
    const auto i = static_cast<std::size_t>(tab);
    if (contents[i]) contents[i]->SetActive(tab == id);
    if (buttons[i]) buttons[i]->color = tab == id ? kit::palette::kGold : kit::palette::kInset;
  }
}

void PopupEditProfile::UpdateSkin(const SkinProfile& data) {
  switch (data.skinType) {
    case SkinProfileType::THEME:
      if (engine::UiImage* image = imgTheme.get()) image->sprite = data.skinSpr;
      idTempTheme = data.skinID;
      break;
    case SkinProfileType::FRAME:
      if (engine::UiImage* image = imgFrame.get()) image->sprite = data.skinSpr;
      idTempleFrame = data.skinID;
      break;
    case SkinProfileType::AVATAR:
      if (engine::UiImage* image = imgAvatar.get()) image->sprite = data.skinSpr;
      idTempAvatar = data.skinID;
      break;
    case SkinProfileType::NONE: break;
  }
  // Runs after the pending id has changed, so the Save button follows this pick.
  CheckEditSkinProfile();
  PreviewSkinProfile(data);
}

void PopupEditProfile::CheckEditSkinProfile() {
  const SaveData* data = DataManager::LiveData();
  // Compares values instead of noting that something was clicked: with avatar 2 saved, picking 5
  // enables Save and picking 2 again disables it. Without a record nothing counts as edited.
  isProfileSkinEdited = data && (idTempAvatar != data->userAvatar || idTempleFrame != data->userFrame ||
                                 idTempTheme != data->userTheme);
  if (isProfileSkinEdited) EnableButtonSave();
  else DisableButtonSave();
}

void PopupEditProfile::EnableButtonSave() {
  if (engine::Button* button = btSaveEditSkin.get()) button->interactable = true;
  if (engine::CanvasGroup* look = saveLook.get()) look->alpha = 1;
}

void PopupEditProfile::DisableButtonSave() {
  if (engine::Button* button = btSaveEditSkin.get()) button->interactable = false;
  if (engine::CanvasGroup* look = saveLook.get()) look->alpha = kDimmedSave;
}

void PopupEditProfile::ShowPrice() {
  const SaveData* data = DataManager::LiveData();
  // The first rename is free, so a count of 0 shows the free marks; a missing record shows the
  // price.
  const bool free = data && data->countEditProfile == 0;
  objMess->SetActive(free);
  editFree->SetActive(free);
  editPrice->SetActive(!free);
}

void PopupEditProfile::ClickSaveEditName() {
  SaveData* data = DataManager::LiveData();
  const std::string name = inputField->text();
  if (!data || name.size() < kMinUserNameLength) {
    TextAlert::Ins(context()).PushAlert(kNewNameTooShort);
    return;
  }
  // Read before the count goes up: at 0 the rename is free and the count becomes 1, so the next
  // one is paid. The gold check comes before the first write, so a refused rename leaves the
  // record as it was.
  const bool paid = data->countEditProfile != 0;
  if (paid && data->gold < kRenamePrice) {
    TextAlert::Ins(context()).PushAlert(kNotEnoughGold);
    return;
  }
  data->userName = name;
  txtUsername->text = name;
  ++data->countEditProfile;
  // The price leaves the record directly: a rename is no spend the game reports.
  if (paid) {
    engine::log::Info("gold edit name");
    data->gold -= kRenamePrice;
  }
  if (PopupProfile* popup = profile.get()) popup->UpdateProfile(true);
  // Must follow the raised count, so that the free marks give way to the price after the first
  // rename.
  ShowPrice();
  popupEditUsername->SetActive(false);
}

// Changes the label and not the record; the name is stored when Save copies txtUsername.
void PopupEditProfile::SaveEditUserName() {
  if (inputField->text().size() < kMinUserNameLength) {
    TextAlert::Ins(context()).PushAlert(kNewNameTooShort);
    return;
  }
  txtUsername->text = inputField->text();
  popupEditUsername->SetActive(false);
}

void PopupEditProfile::ClickSaveProfile() {
  ClosePopupConfirmQuit();
  Save();
}

void PopupEditProfile::Save() {
  if (SaveData* data = DataManager::LiveData()) {
    data->userName = txtUsername->text;
    data->userAvatar = idTempAvatar;
    data->userFrame = idTempleFrame;
    data->userTheme = idTempTheme;
  }
  // The home form and the profile popup are refreshed after the record has been written, so they
  // can pick up the new values.
  if (const UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->UpdateProfileHome();
  if (PopupProfile* popup = profile.get()) popup->UpdateProfile(true);
  // The popup may be gone when the delay ends, so the callback holds a Ref and checks it. By then
  // the pending ids equal the saved ones, and the reset on closing keeps the new look.
  engine::Ref<PopupEditProfile> self = this;
  context().tweens().DelayedCall(kSavedDelay, [self] {
    if (PopupEditProfile* edit = self.get()) {
      edit->CheckEditSkinProfile();
      edit->ClosePopupEditProfile();
    }
  });
}

void PopupEditProfile::ClickCloseEdit() {
  // Looks at the skins alone: a changed name does not bring up the question.
  if (isProfileSkinEdited) OpenPopupConfirmQuit();
  else ClosePopupEditProfile();
}

void PopupEditProfile::OpenPopupConfirmQuit() {
  if (engine::GameObject* confirm = popupConfirmQuit.get()) confirm->SetActive(true);
}

void PopupEditProfile::ClosePopupConfirmQuit() {
  if (engine::GameObject* confirm = popupConfirmQuit.get()) confirm->SetActive(false);
}

void PopupEditProfile::ClosePopupEditProfile() {
  ResetIdTemple();
  ClosePopupConfirmQuit();
  gameObject().SetActive(false);
}

// The saved ids are taken back before the check, so the edited flag clears and Save is disabled;
// in the other order the dropped picks would still count as an edit.
void PopupEditProfile::ResetIdTemple() {
  TakeSavedChoice();
  LoadProfile();
  CheckEditSkinProfile();
  RedrawSavedLook();
}

void PopupEditProfile::ShowPopup1stEdit() {
  if (engine::GameObject* note = popup1stEdit.get()) note->SetActive(true);
}

void PopupEditProfile::TakeSavedChoice() {
  if (const SaveData* data = DataManager::LiveData()) {
    idTempAvatar = data->userAvatar;
    idTempleFrame = data->userFrame;
    idTempTheme = data->userTheme;
  }
}

}  // namespace game
