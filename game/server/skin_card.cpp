/*
 * Keeps a skin card's mark and lock in step with the save record and with the player's picks. A
 * click sends the card's skin through the game manager's event, and each started card listens to
 * it, so the picked card marks itself while the others drop their mark. Nothing here writes the
 * pick to the save record.
 */
#include "game/server/skin_card.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"

namespace game {

// The pointer leads into the record itself, so it is valid only as long as the record is.
std::int32_t* SavedSkinId(SaveData& data, SkinProfileType type) {
  switch (type) {
    case SkinProfileType::AVATAR: return &data.userAvatar;
    case SkinProfileType::FRAME: return &data.userFrame;
    case SkinProfileType::THEME: return &data.userTheme;
    case SkinProfileType::NONE: break;
  }
  return nullptr;
}

void SkinCard::Init(const SkinProfile& value) {
  data = value;
  if (engine::UiImage* content = imgContent.get())
    content->sprite = data.skinType == SkinProfileType::THEME ? data.skinSprUI : data.skinSpr;
  CheckUnlock();
  UpdateCardSelect();
}

void SkinCard::CheckUnlock() {
  // Other cards leave here with their lock and button untouched.
  if (!data.isBattlePass) return;
  if (engine::GameObject* clock = animClock.get()) clock->SetActive(true);
  const SaveData* saved = DataManager::LiveData();
  // With no save record loaded the card counts as unclaimed and stays locked.
  if (saved && saved->claimFramePass) UnlockSkin();
  else LockSkin();
}

void SkinCard::UpdateCardSelect() {
  SaveData* saved = DataManager::LiveData();
  const std::int32_t* id = saved ? SavedSkinId(*saved, data.skinType) : nullptr;
  // Without a record or a kind there is nothing to compare, so the mark stays as it was.
  if (!id) return;
  if (*id == data.skinID) Select();
  else DeSelect();
}

void SkinCard::UpdateCardSelect(const SkinProfile& selectedCard) {
  if (selectedCard == data) Select();
  else DeSelect();
  CheckUnlock();
}

void SkinCard::OnClickButtonPreview() {
  if (GameManager* central = GameManager::instance.get()) central->OnSkinCardSelected.Invoke(data);
}

void SkinCard::Select() {
  if (engine::GameObject* mark = selectedShow.get()) mark->SetActive(true);
}
void SkinCard::DeSelect() {
  if (engine::GameObject* mark = selectedShow.get()) mark->SetActive(false);
}

// Lock picture and button change together, so a locked card's button takes no click.
void SkinCard::UnlockSkin() {
  if (engine::GameObject* lock = imgLock.get()) lock->SetActive(false);
  if (engine::Button* button = btPreview.get()) button->interactable = true;
}
void SkinCard::LockSkin() {
  if (engine::GameObject* lock = imgLock.get()) lock->SetActive(true);
  if (engine::Button* button = btPreview.get()) button->interactable = false;
}

// Goes back to the saved choice, so a pick that was not saved loses its mark when the card is
// shown again.
void SkinCard::OnEnable() {
  UpdateCardSelect();
  CheckUnlock();
}

void SkinCard::Start() {
  engine::Ref<SkinCard> self = this;
  if (engine::Button* button = btPreview.get())
    button->onClick.AddListener([self] {
      if (SkinCard* card = self.get()) card->OnClickButtonPreview();
    });
  if (GameManager* central = GameManager::instance.get())
    central->OnSkinCardSelected.Add(this, [this](const SkinProfile& picked) { UpdateCardSelect(picked); });
}

}  // namespace game
