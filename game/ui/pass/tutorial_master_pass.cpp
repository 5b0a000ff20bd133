/*
 * Leads a new player through the pass in three steps and, in a second component, pops up the pages
 * of an explanation. The steps work by borrowing: a real part of the screen is moved onto the
 * tutorial's panel to stand out, then handed back to its slot. Step one borrows the pass button,
 * Tut2 returns it and glides through the reward list, and OpenTut3 swaps the borrowed reward for
 * the progress part, which Btn_close returns. Each step relies on the one before having finished
 * its move.
 */
#include "game/ui/kit/kit_layout.h"
#include "game/ui/pass/tutorial_master_pass.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Used for both the glide and the wait after it, so the two stay in step.
constexpr float kScrollSeconds = 6;
constexpr float kPageGap = 0.3f;
constexpr float kPageSeconds = 0.4f;

/// Puts a lifted part back in its slot, centred as it was placed.
void PutBack(const engine::Ref<engine::Transform>& part, const engine::Ref<engine::Transform>& slot) {
  if (!part || !slot) return;
  part->SetParent(slot.get(), false);
  if (auto* rect = part->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
}

// Does nothing if either side is missing. Whatever is lifted must be handed back later: the reward
// and progress by PutBack, the pass button by Tut2.
void Lift(const engine::Ref<engine::Transform>& part, engine::Transform* above) {
  if (part && above) part->SetParent(above, true);
}

}  // namespace

void TutorialMasterPass::OpenTut1() { StartRoutine(Step1()); }

engine::Routine TutorialMasterPass::Step1() {
  co_await engine::EndOfFrame{};
  kit::SetShown(panel_1, true);
  kit::SetShown(obj_muiTen, true);
  kit::SetShown(obj_noti, false);
  co_await engine::NextFrame{};
  // Its place among Home's side buttons, to come back to.
  if (trans_btnMasterPass) passSlot_ = trans_btnMasterPass->GetSiblingIndex();
  // Must follow the reading of the sibling index, which would otherwise be the button's place in
  // the panel.
  if (panel_1) Lift(trans_btnMasterPass, &panel_1->transform());
}

void TutorialMasterPass::Tut2() {
  // If step one never moved the button, its place is left alone and the unset slot isn't used.
  if (trans_btnMasterPass && parentDefault && trans_btnMasterPass->parent() != parentDefault.get()) {
    trans_btnMasterPass->SetParent(parentDefault.get(), true);
    // The index counts among the children of the present parent, so it is set after the button has
    // come home.
    trans_btnMasterPass->SetSiblingIndex(passSlot_);
  }
  kit::SetShown(panel_1, false);
  kit::SetShown(obj_muiTen, false);
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  kit::SetShown(obj_blockInput, true);
  StartRoutine(Step2());
}

engine::Routine TutorialMasterPass::Step2() {
  // The list starts at its far end and glides to its top.
  engine::Ref<engine::RectTransform> content = contentTrans;
  if (content) {
    engine::ScrollRect* scroll = listTut2.get();
    const float view = scroll ? scroll->viewRect().size().y : 0;
    // A list 2000 high in a view of 600 starts at 1400; one that fits starts at 0 and doesn't
    // move. Without a scroll rect the view counts as 0 and the start is the full height.
    const float far = std::max(0.f, content->size().y - view);
    content->SetAnchoredPosition({content->anchoredPosition().x, far});
  }
  co_await engine::WaitSeconds{1};
  if (content) {
    const float from = content->anchoredPosition().y;
    context()
        .tweens()
        .Float(from, 0, kScrollSeconds, [content](float y) {
          if (content) content->SetAnchoredPosition({content->anchoredPosition().x, y});
        })
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this);
  }
  co_await engine::WaitSeconds{kScrollSeconds + 0.2f};
  // Waits for the list to rest, as the reward is lifted out of it. Input has been blocked for
  // about 7.2 s by now and is released just below.
  Lift(rewardTut2, parentItemFree.get());
  kit::SetShown(obj_panelTut2, true);
  kit::SetShown(obj_tut2, true);
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
  kit::SetShown(obj_blockInput, false);
}

void TutorialMasterPass::OpenTut3() {
  SaveData* data = DataManager::LiveData();
  if (!data || data->tutorialMasterPass) return;
  // Set before the routine starts, so another call during its waits can't run step three twice.
  data->tutorialMasterPass = true;
  StartRoutine(Step3());
}

engine::Routine TutorialMasterPass::Step3() {
  co_await engine::WaitSeconds{1};
  // The reward goes back first, leaving the progress as the one part on show.
  PutBack(rewardTut2, parentReward);
  kit::SetShown(obj_tut2, false);
  kit::SetShown(obj_tut3, true);
  if (obj_panelTut2) Lift(obj_progressTut3, &obj_panelTut2->transform());
  co_await engine::WaitSeconds{0.5f};
  kit::SetShown(obj_buttonCloseTut, true);
}

void TutorialMasterPass::Btn_close() {
  kit::SetShown(obj_tut3, false);
  kit::SetShown(obj_buttonCloseTut, false);
  // Before the panel is hidden, since the progress part is its child and would vanish with it.
  PutBack(obj_progressTut3, parentProgress);
  kit::SetShown(obj_panelTut2, false);
  if (PopupMasterPass* screen = popupMasterPass.get()) screen->Btn_openTutorial();
}

void PopupTutorialPass::OnEnable() {
  kit::SetShown(obj_butonBigClose, false);
  // With koScale0 the first page is there from the start; the others begin at zero size for
  // ShowPages to pop up.
  for (std::size_t k = 0; k < pages.size(); ++k)
    if (engine::RectTransform* page = pages[k].get())
      page->transform().SetLocalScale(k == 0 && koScale0 ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 1});
  StartRoutine(ShowPages());
}

engine::Routine PopupTutorialPass::ShowPages() {
  float waited = 0;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    if (k == 0 && koScale0) continue;
    if (engine::RectTransform* page = pages[k].get())
      engine::DOScale(page->transform(), 1, kPageSeconds).SetEase(engine::Ease::OutBack).SetTarget(*this);
    // Shorter than the 0.4 s pop, so pages overlap a little. An empty entry still takes its turn.
    co_await engine::WaitSeconds{kPageGap};
    waited += kPageGap;
  }
  // The close button comes at timeCanClose or after the last page's gap, whichever is later. With
  // three pages, koScale0 and a limit of 2 s, two gaps take 0.6 s and 1.4 s remain.
  if (timeCanClose > waited) co_await engine::WaitSeconds{timeCanClose - waited};
  kit::SetShown(obj_butonBigClose, true);
}

void PopupTutorialPass::btn_close() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  gameObject().SetActive(false);
}

}  // namespace game
