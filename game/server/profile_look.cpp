/*
 * Looks up the saved avatar, frame and theme in the catalogues and puts their sprites on the
 * images given; a null image is skipped, and without a record or catalogues nothing changes.
 */
#include "game/server/profile_look.h"

#include "engine/ui/ui_image.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"

namespace game {

void ShowSavedLook(engine::UiImage* avatar, engine::UiImage* frame, engine::UiImage* theme) {
  const SaveData* data = DataManager::LiveData();
  const DataHelper* catalogues = DataHelper::instance.get();
  if (!data || !catalogues) return;
  if (avatar) avatar->sprite = catalogues->GetAvatarSprite(data->userAvatar);
  if (frame) frame->sprite = catalogues->GetFrameSprite(data->userFrame);
  if (theme) theme->sprite = catalogues->GetThemeSprite(data->userTheme);
}

}  // namespace game
