/*
 * Shows one message with the buttons that fit it and sends its claim or deletion through
 * InboxManager. Open keeps a copy of the message and a Ref to the inbox popup, which the later
 * replies use. A reply may arrive after either popup is gone, so each callback checks its Ref
 * before touching it. Close also redraws the inbox list, while CloseOnly leaves that to a fetch
 * already under way.
 */
#include "game/server/popup_inbox_detail_ctrl.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/server/inbox_item_ui_ctrl.h"
#include "game/server/inbox_manager.h"
#include "game/server/inbox_rewards.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/ui/views/feedback.h"

namespace game::XEOServerPlugins::Inbox {

namespace {

// Real seconds between the text's fit and the scroll area's.
constexpr float kScrollFitDelay = 0.1f;

}  // namespace

void PopupInboxDetailCtrl::Open(const XEOInboxModel& data, PopupInboxCtrl* inbox) {
  context().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();
  // Both fitters are off while the texts change. The text's fitter comes back at the end of the
  // filling and the scroll area's after the delay, so the outer size is taken from text that has
  // already been laid out.
  fitterScroll->SetEnabled(false);
  fitterText->SetEnabled(false);
  rewardObj->SetActive(false);
  _data = data;
  inboxPopup_ = inbox;
  txtTitle->text = data.title;
  txtTime->text = InboxLocalDate(context(), data.time);
  txtName->text = "From: " + data.name;
  txtContent->text = data.content;
  // Shows the two item counts, so two entries in itsT and one in itsA give "2 - 1".
  txtListItem->text = fmt::format("{} - {}", data.itsT.size(), data.itsA.size());
  txtLinkAttach->text = data.lkA;
  const bool hasRewards = InboxManager::IsClaimable(data);
  // Three cases follow. A claimable message gets claim and the X; a personal one with nothing to
  // claim gets delete and the X; a global one with nothing to claim gets only the close button.
  btnClaimItem->gameObject().SetActive(hasRewards);
  btnDelete->gameObject().SetActive(!hasRewards && !data.glb);
  btnClose->gameObject().SetActive(!hasRewards && data.glb);
  btnCloseX->gameObject().SetActive(hasRewards || !data.glb);
  popupCtrl->Open(Utils::PopupAction::OpenScale);
  listBonusItem.clear();
  fitterText->SetEnabled(true);
  // The callback holds a Ref to the fitter, so nothing happens if it is destroyed within the
  // delay.
  engine::Ref<engine::ContentSizeFitter> scroll = fitterScroll;
  context().tweens().DelayedCall(*this, kScrollFitDelay, [scroll] {
    if (engine::ContentSizeFitter* fitter = scroll.get()) fitter->SetEnabled(true);
  });
  listBonusItem = InboxRewardList(data);
  rewardObj->SetActive(!listBonusItem.empty());
  FillRewardTiles(context(), *bonusItemTrans, bonusItemUIs, listBonusItem, data.clm);
}

void PopupInboxDetailCtrl::ClaimItems() {
  PlayClickFeedback();
  btnClaimItem->interactable = false;
  // A message already marked as claimed sends no second request.
  if (_data.clm) return;
  InboxManager& manager = InboxManager::Ins(context());
  // The claim goes through the live message, found again by its key.
  XEOInboxModel* live = manager.FindMessage(_data._id);
  engine::Ref<PopupInboxDetailCtrl> self = this;
  manager.ClaimMessage(
      live ? *live : _data, /*fromRow=*/false,
      [self](const std::vector<BonusItems>&) {
        PopupInboxDetailCtrl* detail = self.get();
        if (!detail) return;
        // The live message and this copy are separate objects, so the copy is marked here too; a
        // further ClaimItems call then stops at its clm test.
        detail->_data.clm = true;
        detail->btnClaimItem->gameObject().SetActive(false);
        if (PopupInboxCtrl* inbox = detail->inboxPopup_.get()) inbox->UpdateUIData();
        detail->Close();
      },
      [self] {
        if (PopupInboxDetailCtrl* detail = self.get()) detail->Close();
      });
}

void PopupInboxDetailCtrl::DeleteInbox() {
  PlayClickFeedback();
  engine::Ref<PopupInboxDetailCtrl> self = this;
  // The context is captured on its own because the fetch after a deletion has to run even when
  // this popup is gone by then.
  engine::Context* ctx = &context();
  InboxManager::Ins(context()).DeleteInboxToServer(
      _data,
      [self, ctx] {
        PopupInboxDetailCtrl* detail = self.get();
        // The inbox Ref is copied out now, since the detail popup may be destroyed before the
        // fetch answers. If that fetch fails, the inbox popup closes.
        engine::Ref<PopupInboxCtrl> inbox = detail ? detail->inboxPopup_ : engine::Ref<PopupInboxCtrl>{};
        InboxManager::Ins(*ctx).FetchInboxFromServer(
            [inbox] {
              if (PopupInboxCtrl* shown = inbox.get()) shown->UpdateUIData();
            },
            [inbox] {
              if (PopupInboxCtrl* shown = inbox.get()) shown->Close();
            });
        // CloseOnly is enough here, because the fetch redraws the list when it succeeds. A failed
        // deletion uses Close instead, as no fetch follows it.
        if (detail) detail->CloseOnly();
      },
      [self] {
        if (PopupInboxDetailCtrl* detail = self.get()) detail->Close();
      });
}

void PopupInboxDetailCtrl::CloseOnly() { popupCtrl->Close(Utils::PopupAction::CloseScale); }

void PopupInboxDetailCtrl::Close() {
  CloseOnly();
  if (PopupInboxCtrl* inbox = inboxPopup_.get()) inbox->UpdateUIData();
}

}  // namespace game::XEOServerPlugins::Inbox
