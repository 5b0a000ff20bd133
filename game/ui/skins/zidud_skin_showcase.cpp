/*
 * Drives one displayed skin: ShowSkin fills the labels, starts the preview and picks the buttons
 * from ownership and the skin's unlock rule. The button actions ask ShownSkin() at the moment of
 * the press which skin they act on. Their grants go through UnlockSkinData, which unlocks,
 * celebrates, calls the subclass hook and refreshes the profile popup. One stored routine
 * alternates the preview's Idle and Win animations, and it is stopped before each restart so that
 * two loops don't queue on the same track.
 */
#include "game/ui/skins/zidud_skin_showcase.h"

#include <fmt/format.h>

#include "engine/animation/skeleton_data.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_popups.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/skins/skin_screens.h"
#include "game/ui/skins/unlock_effects.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kAnimLoopSeconds = 8;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

ZidudSkinManager* Skins() { return ZidudSkinManager::instance.get(); }

FormHome* Home() {
  const UIManager* shell = UIManager::instance.get();
  return shell ? shell->formHome.get() : nullptr;
}

// The place of a rule's grant in analytics; empty for a rule with no button of its own.
const char* GrantPlace(ZidudSkinUnlockType type) {
  switch (type) {
    case ZidudSkinUnlockType::Free: return "free";
    case ZidudSkinUnlockType::Level: return "level";
    case ZidudSkinUnlockType::DailyLogin: return "daily_login";
    case ZidudSkinUnlockType::DailyChallenger: return "daily_challenger";
    case ZidudSkinUnlockType::WinStreak: return "winstreak";
    // Gold and EventPack rules land here; UnlockOtherAction takes the empty string as a reason to
    // grant nothing.
    default: return "";
  }
}

// The unlock texts mark gold in yellow; on the kit's light panels it reads in the kit's darker gold.
std::string OnLightPanel(std::string text) {
  constexpr std::string_view kYellow = "<color=yellow>";
  // Only the first opening tag is swapped; text without one comes back unchanged.
  if (const auto at = text.find(kYellow); at != std::string::npos) text.replace(at, kYellow.size(), "<color=#B8860B>");
  return text;
}

bool HasProgress(ZidudSkinUnlockType type) {
  return type == ZidudSkinUnlockType::Level || type == ZidudSkinUnlockType::DailyLogin ||
         type == ZidudSkinUnlockType::DailyChallenger || type == ZidudSkinUnlockType::WinStreak;
}

}  // namespace

std::string ZidudSkinShowcase::SkinTextId(const ZidudSkinData& skin) {
  return std::to_string(skin.zidudId) + "_" + skin.zidudName;
}

std::string ZidudSkinShowcase::CountLabel(std::int32_t have, std::int32_t need, bool met) {
  // With have 3, need 10 and met false the second line reads 3/10 in red. The colour follows
  // `met`, not a comparison of the two numbers.
  return fmt::format("Unlock\n<color={}>{}/{}</color>", met ? "green" : "red", have, need);
}

void ZidudSkinShowcase::HideButtons() {
  HideUnlockButtons();
  SetActive(btnEquip, false);
}

void ZidudSkinShowcase::HideUnlockButtons() {
  for (auto* button : {&btnUnlockGold, &btnUnlockOther, &btnUnlockRequestNumb, &btnUnlockAds}) SetActive(*button, false);
}

void ZidudSkinShowcase::ShowPreviewObject() {
  SetActive(zidudSkinObj, true);
  SetActive(zidudCardObj, false);
}

void ZidudSkinShowcase::ShowSkin(ZidudSkinData& skin) {
  ZidudSkinManager* skins = Skins();
  if (!skins) return;
  // Hidden first because the paths for an owned skin and for a missing rule return early, and the
  // previous skin's buttons would otherwise stay.
  HideButtons();
  if (engine::UiText* name = lblName.get()) name->text = skin.zidudName;
  if (engine::UiText* des = lblDes.get()) des->text = OnLightPanel(skin.GetZidudSkinDes());
  ShowPreview(skin);
  if (_IEChangeAnim) StopRoutine(*_IEChangeAnim);
  _IEChangeAnim = StartRoutine(IEAnimZidud(FirstWinDelay()));
  if (skins->CheckZidudUnLock(skin.zidudId)) {
    SetActive(btnEquip, skins->zidudSkinSaveData.curSkin != skin.zidudId);
    ShowPreviewObject();
    return;
  }
  const ZidudSkinUnlockData* rule = skins->GetZidudUnlockSkinWithID(skin.zidudId);
  if (!rule) return;
  const bool met = skins->CheckZidudCanUnLock(skin);
  SetActive(btnUnlockGold, rule->t == ZidudSkinUnlockType::Gold);
  // Under a Gold rule v1 is the price; under a rule with progress the same field is the count to
  // reach.
  if (engine::UiText* price = lblGoldUnlock.get()) price->text = std::to_string(rule->v1);
  // A Free rule with the ads flag loses the plain button; ShowsAdsButton then decides whether the
  // ad button appears.
  const bool freeWithAds = rule->t == ZidudSkinUnlockType::Free && rule->ads;
  SetActive(btnUnlockOther,
            (rule->t == ZidudSkinUnlockType::Free || rule->t == ZidudSkinUnlockType::EventPack) && !freeWithAds);
  SetActive(btnUnlockRequestNumb, HasProgress(rule->t));
  if (engine::UiText* progress = lblUnlockRequestNumb.get(); progress && HasProgress(rule->t))
    progress->text = CountLabel(skins->ProgressValue(*rule), rule->v1, met);
  SetActive(zidudSkinObj, skins->showSkinLock);
  SetActive(zidudCardObj, !skins->showSkinLock);
  if (engine::UiImage* card = imgZidudLock.get()) card->sprite = skin.zidudLockSpr;
  SetActive(btnUnlockAds, rule->ads && ShowsAdsButton(*rule, met));
  ShowLockedExtras(skin, *rule);
}

void ZidudSkinShowcase::ShowPreview(ZidudSkinData& skin) {
  // A character that is already loaded plays at once, and no load is started.
  if (skin.zidudAnimAsset) return PlayCharacter(skin.zidudAnimAsset);
  SetActive(zidudSkinObj, false);
  // The load may finish after this component is gone; the reference then yields null and the
  // callback does nothing.
  engine::Ref<ZidudSkinShowcase> self = this;
  ZidudSkinData::LoadZidudSkinByAddress(context(), skin, [self] {
    // The player may have moved on: the skin shown now is the one that takes the character.
    ZidudSkinShowcase* showcase = self.get();
    ZidudSkinData* shown = showcase ? showcase->ShownSkin() : nullptr;
    if (!shown || !shown->zidudAnimAsset) return;
    showcase->PlayCharacter(shown->zidudAnimAsset);
    SetActive(showcase->zidudSkinObj, true);
  });
}

void ZidudSkinShowcase::PlayCharacter(std::shared_ptr<const engine::SkeletonData> character) {
  if (engine::SkeletonGraphic* preview = zidudAnim.get()) PlaySkinIdle(*preview, std::move(character));
}

engine::Routine ZidudSkinShowcase::IEAnimZidud(float firstDelay) {
  co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{firstDelay};
  // AddAnimation queues on track 0, so Win follows the Idle that PlaySkinIdle started instead of
  // cutting it off.
  if (engine::SkeletonGraphic* preview = zidudAnim.get()) preview->player().state.AddAnimation(0, "Win", true, 0);
  while (true) {
    // With a first delay of 0, Win is queued after the first frame, and a further Idle and Win
    // pair about every 8 s from then on.
    co_await engine::WaitSeconds{kAnimLoopSeconds};
    if (engine::SkeletonGraphic* preview = zidudAnim.get()) {
      preview->player().state.AddAnimation(0, "Idle", true, 0);
      preview->player().state.AddAnimation(0, "Win", true, 0);
    }
  }
}

void ZidudSkinShowcase::Celebrate() {
  ShowUnlockEffects(*this, fxUnlock);
  Sound().PlaySound(SOUND_TYPE::GAME_WIN);
  // SetAnimation replaces what track 0 is playing, so the cheer starts at once. The routine is
  // then restarted so that its delays count from this moment.
  if (engine::SkeletonGraphic* preview = zidudAnim.get()) preview->player().state.SetAnimation(0, "Win", true);
  if (_IEChangeAnim) StopRoutine(*_IEChangeAnim);
  _IEChangeAnim = StartRoutine(IEAnimZidud(FirstWinDelay()));
}

void ZidudSkinShowcase::UnlockSkinData(ZidudSkinData& zidudSkinData) {
  ZidudSkinManager* skins = Skins();
  if (!skins) return;
  // The grant comes first, so the subclass hook and the profile refresh below run with it already
  // made.
  skins->UnlockSkin(zidudSkinData.zidudId);
  ShowPreviewObject();
  Celebrate();
  HideUnlockButtons();
  AfterGrant(zidudSkinData);
  RefreshSkinViews();
}

void ZidudSkinShowcase::UnlockGoldAction() {
  ZidudSkinManager* skins = Skins();
  ZidudSkinData* skin = ShownSkin();
  SaveData* data = DataManager::LiveData();
  const ZidudSkinUnlockData* rule = skins && skin ? skins->GetZidudUnlockSkinWithID(skin->zidudId) : nullptr;
  // The balance is checked at the press because ShowSkin shows the buy button whether or not the
  // player can pay. A missing manager or skin has already turned into a null rule above.
  if (!rule || !data || !GameManager::Exists() || data->gold < rule->v1) return;
  // Taken before ChangeGold so that the home counter has the old amount to run from; a price of
  // 200 is passed on as -200.
  const std::int32_t before = data->gold;
  GameManager::instance->ChangeGold(-rule->v1, "unlock_zidud_skin", std::to_string(skin->zidudId));
  if (FormHome* home = Home(); home && home->formHome_2) home->formHome_2->TweenGold(before, data->gold);
  UnlockSkinData(*skin);
  Analytics().UnlockZidudSkin(SkinTextId(*skin), "gold");
}

void ZidudSkinShowcase::UnlockOtherAction() {
  ZidudSkinManager* skins = Skins();
  ZidudSkinData* skin = ShownSkin();
  const ZidudSkinUnlockData* rule = skins && skin ? skins->GetZidudUnlockSkinWithID(skin->zidudId) : nullptr;
  if (!rule) return;
  // Handled before GrantPlace, which has no place for an event pack and would end the action
  // silently.
  if (rule->t == ZidudSkinUnlockType::EventPack) return OnEventPackPressed();
  const std::string place = GrantPlace(rule->t);
  if (place.empty()) return;
  // The condition is evaluated again here, since the button is shown for a Free rule, met or not.
  if (!skins->CheckZidudCanUnLock(*skin)) {
    // A level skin sends the player to play toward it.
    if (FormHome* home = Home(); home && rule->t == ZidudSkinUnlockType::Level) home->Btn_playOpenWinStreak();
    return;
  }
  UnlockSkinData(*skin);
  Analytics().UnlockZidudSkin(SkinTextId(*skin), place);
}

void ZidudSkinShowcase::GrantFromAds(ZidudSkinData& skin) {
  UnlockSkinData(skin);
  Analytics().UnlockZidudSkin(SkinTextId(skin), "ads");
}

void ZidudSkinShowcase::EquipAction() {
  ZidudSkinManager* skins = Skins();
  ZidudSkinData* skin = ShownSkin();
  if (!skins || !skin) return;
  skins->EquipSkin(skin->zidudId);
  // A skin that has just been equipped needs no equip button, so it goes without a full ShowSkin.
  SetActive(btnEquip, false);
  Celebrate();
  RefreshSkinViews();
}

void RefreshSkinViews() {
  // With no popup registered the call does nothing.
  if (PopupProfile* popup = RegisteredProfilePopup()) popup->UpdateProfile(false);
}

}  // namespace game
