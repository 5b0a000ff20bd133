/*
 * Fills the badge list from the catalogue and keeps the marks of its cells in step with the saved
 * badge state. The list's start routine waits for the end of the frame, gives each catalogue badge
 * a cell while cells can be had, and later clears the new mark. Cells remember a badge id, not a
 * pointer, and look the badge up again when enabled or tapped.
 */
#include "game/ui/skins/list_badge_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/form_home.h"
#include "game/ui/skins/popup_badge_detail_ui.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void BadgeItemCell::SetBadgeData(const BadgeDataModel& badge) {
  badgeDataModel = badge.badgeID;
  if (engine::UiText* name = lblName.get()) name->text = badge.badgeName;
  if (engine::UiImage* icon = imgBadge.get()) icon->sprite = badge.sprBadge;
  // Ownership is read here and not in ReloadUI, so a cell must be filled again before its lock
  // changes.
  isUnlock = BadgeManager::Exists() && BadgeManager::instance->State().Owns(badge.badgeID);
  SetActive(lockObj, !isUnlock);
  ReloadUI();
}

void BadgeItemCell::ReloadUI() {
  if (!BadgeManager::Exists()) return;
  const BadgeSaveModel& state = BadgeManager::instance->State();
  const bool worn = state.curBadge == badgeDataModel;
  SetActive(selectObj, worn);
  // A badge that is both new and worn shows the worn mark alone.
  SetActive(newObj, state.notiUnlock == badgeDataModel && !worn);
}

void BadgeItemCell::OnEnable() {
  // An id of 0 means the cell is not filled yet, so the first enabling does nothing.
  if (!BadgeManager::Exists() || badgeDataModel <= 0) return;
  if (const BadgeDataModel* badge = BadgeManager::instance->GetBadge(badgeDataModel)) SetBadgeData(*badge);
}

void BadgeItemCell::SelectBadge() {
  SetActive(newObj, false);
  const UIManager* shell = UIManager::instance.get();
  FormHome* home = shell ? shell->formHome.get() : nullptr;
  const BadgeDataModel* badge = BadgeManager::Exists() ? BadgeManager::instance->GetBadge(badgeDataModel) : nullptr;
  if (!home || !badge) return;
  if (PopupBadgeDetailUI* detail = home->popupBadgeDetailUI.get()) detail->ShowBadge(*badge, false);
}

void ListBadgeUI::Start() { StartRoutine(IEInit()); }

engine::Routine ListBadgeUI::IEInit() {
  co_await engine::EndOfFrame{};
  BadgeManager* badges = BadgeManager::instance.get();
  if (!badges) co_return;
  std::size_t i = 0;
  for (const BadgeDataModel& badge : badges->badgeAssetData) {
    // The maker is called when the existing cells run out. With 3 cells and 5 badges it adds two;
    // without a maker the loop stops after 3.
    if (i == listBadgeCells.size() && cellTemplate) listBadgeCells.push_back(&cellTemplate());
    if (i == listBadgeCells.size()) break;
    BadgeItemCell& cell = *listBadgeCells[i++];
    cell.gameObject().SetActive(true);
    cell.SetBadgeData(badge);
  }
  for (; i < listBadgeCells.size(); ++i)
    if (BadgeItemCell* extra = listBadgeCells[i].get()) extra->gameObject().SetActive(false);
  // Once the list has been seen, no badge is new any more.
  co_await engine::EndOfFrame{};
  // Clearing waits two more frame ends, so the new mark is seen before the state drops it.
  co_await engine::EndOfFrame{};
  if (BadgeManager* seen = BadgeManager::instance.get()) seen->ClearNewMark();
}

void ListBadgeUI::ReloadUI() {
  if (!gameObject().activeInHierarchy()) return;
  for (auto& cell : listBadgeCells)
    if (BadgeItemCell* shown = cell.get()) shown->ReloadUI();
}

}  // namespace game
