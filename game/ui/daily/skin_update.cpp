/*
 * Copies the equipped skin's sprite to the avatar on every enable; the native size is set after
 * the sprite because it is taken from it.
 */
#include "game/ui/daily/skin_update.h"

#include "engine/ui/ui_image.h"
#include "game/progression/zidud_skin_manager.h"

namespace game {

void SkinUpdate::OnEnable() {
  engine::UiImage* image = img_avatar.get();
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  if (!image || !skins) return;
  const ZidudSkinData* skin = skins->GetZidudSkinWithID(skins->zidudSkinSaveData.curSkin);
  if (!skin) return;
  image->sprite = skin->zidudSpr;
  image->SetNativeSize();
}

}  // namespace game
