/*
 * Draws the player's saved look on the profile views. Start subscribes a view to skin and badge
 * changes and starts the first drawing; later changes run the virtual SetSkin or SetBadge again,
 * so a subclass's own marks are refreshed with the picture. A character not yet in memory is
 * loaded and drawn from the load's callback. The free functions at the end reach the three views
 * through their singleton instances.
 */
#include "game/ui/skins/profile_skin_views.h"

#include "engine/animation/skeleton_data.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/vip_type.h"
#include "game/progression/badge_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/ui/skins/popup_skin_detail.h"
#include "game/ui/skins/skin_screens.h"

namespace game {
namespace {

bool NewBadge() {
  const BadgeManager* badges = BadgeManager::instance.get();
  return badges && badges->badgeSaveModel && badges->badgeSaveModel->notiUnlock > 0;
}

}  // namespace

void ProfileSkinView::Start() {
  // Both listeners call virtual methods, so on the home widget a skin change also updates the
  // notice dot through its override.
  if (ZidudSkinManager* skins = ZidudSkinManager::instance.get()) skins->OnSkinChanged.Add(this, [this] { SetSkin(); });
  if (BadgeManager* badges = BadgeManager::instance.get()) badges->OnBadgeChanged.Add(this, [this] { SetBadge(); });
  StartRoutine(IEFirstDraw());
}

engine::Routine ProfileSkinView::IEFirstDraw() {
  // Hidden before the wait, so the badge image isn't seen without its picture during the first
  // frame.
  if (engine::UiImage* badge = imgBadge.get()) badge->gameObject().SetActive(false);
  co_await engine::EndOfFrame{};
  SetSkin();
  SetBadge();
}

// The parts don't depend on each other: without save data the frame keeps its sprite, without an
// equipped skin the character stays, and the VIP icon is updated in either case.
void ProfileSkinView::SetSkin() {
  const SaveData* data = DataManager::LiveData();
  if (engine::UiImage* frame = profileHomeFrame.get(); frame && data && DataHelper::Exists())
    frame->sprite = DataHelper::instance->GetFrameSprite(data->userFrame);
  if (ZidudSkinManager* skins = ZidudSkinManager::instance.get()) {
    if (ZidudSkinData* skin = skins->GetCurrentSkin()) {
      if (skin->zidudAnimAsset) {
        PlayCharacter(skin->zidudAnimAsset);
      } else {
        // The previous character stays until the new one has loaded.
        engine::Ref<ProfileSkinView> self = this;
        const std::int32_t id = skin->zidudId;
        ZidudSkinData::LoadZidudSkinByAddress(context(), *skin, [self, id] {
          ProfileSkinView* view = self.get();
          ZidudSkinManager* loaded = ZidudSkinManager::instance.get();
          // Drops a load that ends too late. If skin 3 starts loading and the player then equips
          // skin 5, curSkin is 5 when the callback for 3 runs, and the newer character is kept.
          if (!view || !loaded || loaded->zidudSkinSaveData.curSkin != id) return;
          if (const ZidudSkinData* entry = loaded->GetZidudSkinWithID(id); entry && entry->zidudAnimAsset)
            view->PlayCharacter(entry->zidudAnimAsset);
        });
      }
    }
  }
  SetupIconVipHomeProfile();
}

void ProfileSkinView::PlayCharacter(std::shared_ptr<const engine::SkeletonData> character) {
  if (engine::SkeletonGraphic* figure = zidudAnim.get()) PlaySkinIdle(*figure, std::move(character));
}

// Changes the sprite on screen but not the save, so the next SetSkin puts the saved frame back;
// RedrawSavedLook ends a preview that way.
void ProfileSkinView::SetSkinProfile(const SkinProfile& skinProfile) {
  if (skinProfile.skinType != SkinProfileType::FRAME) return;
  if (engine::UiImage* frame = profileHomeFrame.get()) frame->sprite = skinProfile.skinSpr;
}

void ProfileSkinView::SetupIconVipHomeProfile() {
  if (engine::UiImage* icon = profileHomeIconVip.get()) ShowVipIcon(*icon);
}

// Tier 0 means no pass and also stands in while there is no GameManager. Other tiers are cast
// straight to VipType, so the two numberings must agree.
void ShowVipIcon(engine::UiImage& icon) {
  const std::int32_t tier = GameManager::Exists() ? GameManager::instance->GetVipState() : 0;
  icon.gameObject().SetActive(tier != 0);
  if (tier != 0 && DataHelper::Exists()) icon.sprite = DataHelper::instance->GetVipIcon(static_cast<VipType>(tier));
}

void ProfileSkinView::SetBadge() {
  engine::UiImage* image = imgBadge.get();
  if (!image) return;
  const BadgeDataModel* badge = BadgeManager::Exists() ? BadgeManager::instance->GetCurrentEquipBadge() : nullptr;
  image->gameObject().SetActive(badge != nullptr);
  if (badge) image->sprite = badge->sprBadge;
}

// Replaces the base's first drawing, which Start calls virtually. SetSkin2 turns the character's
// object on before it gets its animation.
engine::Routine HomeProfileSkinUI::IEFirstDraw() {
  co_await engine::EndOfFrame{};
  if (engine::UiImage* badge = imgBadge.get()) badge->gameObject().SetActive(false);
  SetSkin2();
  SetBadge();
}

void HomeProfileSkinUI::SetSkin2() {
  if (engine::SkeletonGraphic* figure = zidudAnim.get()) figure->gameObject().SetActive(true);
  SetSkin();
}

void HomeProfileSkinUI::SetSkin() {
  ProfileSkinView::SetSkin();
  ShowNotice();
}

void HomeProfileSkinUI::SetBadge() {
  ProfileSkinView::SetBadge();
  ShowNotice();
}

void HomeProfileSkinUI::ShowNotice() {
  engine::GameObject* dot = notifiZidudUnlock.get();
  if (!dot) return;
  const ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  dot->SetActive((skins && ZidudSkinManager::instance->CheckAnyZidudCanUnLock()) || NewBadge());
}

void HomeProfileSkinUI::ShowSkinDetail(std::int32_t skinID, bool showClaim) {
  StartRoutine(IEShowSkinDetail(skinID, showClaim));
}

// Waiting out the frame first lets a purchase popup opened in the same frame become active before
// the condition is tested. A missing manager or popup ends the wait.
engine::Routine HomeProfileSkinUI::IEShowSkinDetail(std::int32_t skinID, bool showClaim) {
  co_await engine::EndOfFrame{};
  co_await engine::WaitWhile{[] {
    const GameManager* central = GameManager::instance.get();
    const engine::GameObject* success = central ? central->popupPurchaseSuccess.get() : nullptr;
    return success && success->activeInHierarchy();
  }};
  PopupSkinDetail* detail = skinDetail.get();
  if (!detail) co_return;
  detail->gameObject().SetActive(true);
  detail->SelectSkinID(skinID, showClaim);
}

// The mark is set even when the view has no badge image, because the early return leaves only the
// base method.
void EditProfileSkinUI::SetBadge() {
  ProfileSkinView::SetBadge();
  if (engine::GameObject* mark = notifiNewBadge.get()) mark->SetActive(NewBadge());
}

void PreviewSkinProfile(const SkinProfile& skinProfile) {
  if (HomeProfileSkinUI* home = HomeProfileSkinUI::instance.get()) home->SetSkinProfile(skinProfile);
  if (ProfileSkinUI* profile = ProfileSkinUI::instance.get()) profile->SetSkinProfile(skinProfile);
  if (EditProfileSkinUI* edit = EditProfileSkinUI::instance.get()) edit->SetSkinProfile(skinProfile);
}

void RedrawSavedLook() {
  if (HomeProfileSkinUI* home = HomeProfileSkinUI::instance.get()) home->SetSkin();
  if (ProfileSkinUI* profile = ProfileSkinUI::instance.get()) profile->SetSkin();
  if (EditProfileSkinUI* edit = EditProfileSkinUI::instance.get()) edit->SetSkin();
}

}  // namespace game
