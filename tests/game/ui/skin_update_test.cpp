// The skin avatar follows the equipped screw skin each time it shows.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/ui/daily/skin_update.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

TEST(SkinUpdate, ShowsTheEquippedSkinAndKeepsThePictureForAnUnknownOne) {
  nembrix::testing::TestApp app;
  auto& skins = app.ctx().CreateGameObject("ZidudSkinManager").AddComponent<ZidudSkinManager>();
  ZidudSkinData plain, gold;
  plain.zidudId = 0;
  plain.zidudSpr = "zidud_plain";
  gold.zidudId = 5;
  gold.zidudSpr = "zidud_gold";
  // The catalogue holds ids 0 and 5, which leaves 42 below as an id without an entry.
  skins.zidudSkinAssetData = {plain, gold};
  engine::RectTransform& rect = engine::CreateUiElement(app.ctx(), "Avatar", nullptr);
  // The object is switched off before the component is added, so its first show comes after the
  // image and the equipped skin are set.
  rect.gameObject().SetActive(false);
  auto& avatar = rect.gameObject().AddComponent<SkinUpdate>();
  avatar.img_avatar = &rect.gameObject().AddComponent<engine::UiImage>();

  skins.zidudSkinSaveData.curSkin = 5;
  rect.gameObject().SetActive(true);
  EXPECT_EQ(avatar.img_avatar->sprite, "zidud_gold");
  rect.gameObject().SetActive(false);
  // The skin changes while the avatar is hidden, and showing it again triggers the lookup. No
  // entry has id 42, so the sprite from the previous show must survive, neither cleared nor
  // replaced by skin 0's picture.
  skins.zidudSkinSaveData.curSkin = 42;
  rect.gameObject().SetActive(true);
  EXPECT_EQ(avatar.img_avatar->sprite, "zidud_gold") << "a skin missing from the catalogue changes nothing";
}

}  // namespace
}  // namespace game
