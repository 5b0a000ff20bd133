/*
 * Runs the skin collection screen: a grid of cells, one of them selected, and a detail pane for
 * the selected skin. The start routine builds the cells from the unlock rules and marks the
 * equipped one. After that curCellSelect is the shared state: taps move it, ShownSkin reads the
 * skin through it, and grants refresh its cell. Cells hold skin ids and fetch the data from the
 * skin manager when needed.
 */
#include "game/ui/skins/popup_zidud_skin_ui.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr float kInitSeconds = 0.1f;

ZidudSkinManager* Skins() { return ZidudSkinManager::instance.get(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

ZidudSkinData* ZidudSkinCellUI::Skin() const {
  // A negative id means that the cell has no skin, and null is returned for it as well as for a
  // missing manager.
  return zidudSkinId >= 0 && Skins() ? Skins()->GetZidudSkinWithID(zidudSkinId) : nullptr;
}

void ZidudSkinCellUI::SetZidudSkinData(ZidudSkinData& zidudSkinData) {
  zidudSkinId = zidudSkinData.zidudId;
  if (engine::UiImage* icon = imgSkin.get()) icon->sprite = zidudSkinData.zidudSpr;
  if (engine::UiImage* border = imgBorder.get(); border && Skins())
    if (const ZidudBorderData* frame = Skins()->GetDataWithRarity(zidudSkinData.zidudSkinRarity))
      border->sprite = frame->sprBorder;
  // Called last because ReloadUI looks the skin up by the id stored above.
  ReloadUI();
}

void ZidudSkinCellUI::ReloadUI() {
  ZidudSkinData* skin = Skin();
  if (!skin) return;
  SetActive(lockObj, Skins()->CheckZidudLock(*skin));
  SetActive(notifiObj, Skins()->CheckZidudCanUnLock(*skin));
}

void ZidudSkinCellUI::OnEnable() { ReloadUI(); }

void ZidudSkinCellUI::SelectZidudSkin() {
  if (PopupZidudSkinUI* screen = popupZidudSkinUI.get()) screen->SelectSkinCell(*this);
}

void ZidudSkinCellUI::ShowSelect(bool show) { SetActive(selectOBj, show); }

void PopupZidudSkinUI::Start() { StartRoutine(IEInit()); }

void PopupZidudSkinUI::OnEnable() {
  // On the first opening the cells are not built yet and IEInit marks the equipped skin itself.
  // Later openings move the selection back to the equipped skin.
  if (isInit) SelectEquipped();
}

engine::Routine PopupZidudSkinUI::IEInit() {
  HideButtons();
  SetActive(zidudDetailObj, false);
  co_await engine::EndOfFrame{};
  ZidudSkinManager* skins = Skins();
  if (!skins) co_return;
  ShowCount();
  std::size_t i = 0;
  ZidudSkinCellUI* equipped = nullptr;
  for (const ZidudSkinUnlockData& rule : skins->zidudSkinUnlockAssetAble) {
    // A skipped rule doesn't advance i, so the cells stay packed without gaps.
    if (!rule.a) continue;
    if (i == listZidudCell.size() && cellTemplate) listZidudCell.push_back(&cellTemplate());
    // Reached when the cells have run out and there is no maker for more; the remaining rules then
    // get no cell.
    if (i == listZidudCell.size()) break;
    ZidudSkinCellUI& cell = *listZidudCell[i++];
    // The back reference must be set before the cell can be tapped, since SelectZidudSkin does
    // nothing without it.
    cell.popupZidudSkinUI = this;
    if (ZidudSkinData* skin = skins->GetZidudSkinWithID(rule.id)) {
      cell.SetZidudSkinData(*skin);
    } else {
      engine::log::Warning("==========> {}", rule.id);
    }
    cell.gameObject().SetActive(true);
    cell.ShowSelect(false);
    if (rule.id == skins->zidudSkinSaveData.curSkin) equipped = &cell;
  }
  if (equipped) {
    equipped->ShowSelect(true);
    curCellSelect = equipped;
  }
  SetActive(notifiZidudUnlock, skins->CheckAnyZidudCanUnLock());
  co_await engine::WaitSeconds{kInitSeconds};
  isInit = true;
}

void PopupZidudSkinUI::ShowCount() {
  if (engine::UiText* count = lblNumbSkin.get(); count && Skins()) count->text = Skins()->CollectionCount();
}

void PopupZidudSkinUI::SelectEquipped() {
  ZidudSkinManager* skins = Skins();
  if (!skins) return;
  for (auto& ref : listZidudCell) {
    ZidudSkinCellUI* cell = ref.get();
    if (!cell) continue;
    const bool equipped = cell->zidudSkinId == skins->zidudSkinSaveData.curSkin;
    // Each cell is set either way, so this also removes a selection left from the last visit.
    cell->ShowSelect(equipped);
    if (equipped) curCellSelect = cell;
  }
}

void PopupZidudSkinUI::SelectSkinCell(ZidudSkinCellUI& cell) {
  PlayClickFeedback();
  SetActive(zidudDetailObj, true);
  // The old cell is cleared before the new one is marked. In the other order, tapping the selected
  // cell again would leave it unmarked.
  if (ZidudSkinCellUI* previous = curCellSelect.get()) previous->ShowSelect(false);
  cell.ShowSelect(true);
  // Stored before ShowSkin, so ShownSkin already answers for this cell.
  curCellSelect = &cell;
  if (ZidudSkinData* skin = cell.Skin()) ShowSkin(*skin);
}

ZidudSkinData* PopupZidudSkinUI::ShownSkin() {
  ZidudSkinCellUI* cell = curCellSelect.get();
  return cell ? cell->Skin() : nullptr;
}

bool PopupZidudSkinUI::ShowsAdsButton(const ZidudSkinUnlockData& rule, bool ruleMet) const {
  // A skin whose own rule can grant it now has no need of ads; the daily-challenge skin keeps them.
  const bool hiddenWhenMet = rule.t == ZidudSkinUnlockType::Level || rule.t == ZidudSkinUnlockType::DailyLogin ||
                             rule.t == ZidudSkinUnlockType::WinStreak;
  // A Level rule that is met hides the ads button, while an unmet one shows it. For types outside
  // the three above the button shows in both cases.
  return !(hiddenWhenMet && ruleMet);
}

void PopupZidudSkinUI::ShowLockedExtras(ZidudSkinData& skin, const ZidudSkinUnlockData& rule) {
  WriteAdsCount(skin, rule);
}

void PopupZidudSkinUI::WriteAdsCount(const ZidudSkinData& skin, const ZidudSkinUnlockData& rule) {
  engine::UiText* label = lblUnlockAdsNumb.get();
  ZidudSkinManager* skins = Skins();
  if (!label || !skins) return;
  // No count is needed when one ad or none is asked for, so the label is a plain word.
  if (!rule.ads || rule.v3 <= 1) {
    label->text = "Unlock";
    return;
  }
  const ZidudSkinItemSave& row = *skins->AdsRow(skin.zidudId);
  // With v3 at 3 and 2 ads watched, the label gets 2, 3 and false; the third ad turns the flag
  // true.
  label->text = CountLabel(row.numbAds, rule.v3, row.numbAds >= rule.v3);
}

void PopupZidudSkinUI::UnlockAdsAction() {
  ZidudSkinData* skin = ShownSkin();
  AdsManager* ads = AdsManager::Ins.get();
  if (!skin || !ads) return;
  // The id is captured instead of the pointer, and the skin is looked up again when the ad ends.
  const std::int32_t id = skin->zidudId;
  engine::Ref<PopupZidudSkinUI> self = this;
  ads->ShowRewardedAd("unlock_skin", SkinTextId(*skin), [self, id] {
    PopupZidudSkinUI* screen = self.get();
    ZidudSkinManager* skins = Skins();
    ZidudSkinData* shown = skins ? skins->GetZidudSkinWithID(id) : nullptr;
    if (!screen || !shown) return;
    // A true result leads to the grant. Otherwise the ad was counted, so the button comes back
    // with a new count.
    if (skins->AddAdsWatched(id)) return screen->GrantFromAds(*shown);
    SetActive(screen->btnUnlockAds, true);
    if (const ZidudSkinUnlockData* rule = skins->GetZidudUnlockSkinWithID(id)) screen->WriteAdsCount(*shown, *rule);
  });
}

void PopupZidudSkinUI::AfterGrant(ZidudSkinData&) {
  // The grant changes the lock and notice marks of the selected cell, the collection count and the
  // screen's own notice, so all are refreshed here.
  if (ZidudSkinCellUI* cell = curCellSelect.get()) cell->ReloadUI();
  ShowCount();
  if (ZidudSkinManager* skins = Skins()) SetActive(notifiZidudUnlock, skins->CheckAnyZidudCanUnLock());
}

void PopupZidudSkinUI::OnEventPackPressed() {
  const UIManager* shell = UIManager::instance.get();
  FormHome* home = shell ? shell->formHome.get() : nullptr;
  if (home && home->formHome_2) home->formHome_2->Btn_openEventPack();
}

void PopupZidudSkinUI::ReloadUI() {
  ZidudSkinCellUI* cell = curCellSelect.get();
  ZidudSkinManager* skins = Skins();
  // Nothing happens unless the screen is showing and the selected cell holds the equipped skin, so
  // a refresh never takes the player away from another skin being viewed.
  if (!gameObject().activeInHierarchy() || !cell || !skins || cell->zidudSkinId != skins->zidudSkinSaveData.curSkin)
    return;
  cell->ReloadUI();
  // Selecting the cell again redraws the detail pane; it also opens the pane and plays the click
  // feedback.
  SelectSkinCell(*cell);
}

}  // namespace game
