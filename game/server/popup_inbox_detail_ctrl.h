#pragma once
// One message in full: its title, date, sender, text, link and rewards, with
// the claim, delete and close answers that fit it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"
#include "game/server/inbox_reply.h"
#include "game/server/inbox_reward_tiles.h"
#include "game/server/plugin_popup_controller.h"

namespace engine {
class ContentSizeFitter;
}

namespace game::XEOServerPlugins::Inbox {

class PopupInboxCtrl;

class PopupInboxDetailCtrl final : public engine::Component {
 public:
  engine::Ref<Utils::PopupController> popupCtrl;
  engine::Ref<engine::UiText> txtTitle, txtTime, txtName, txtContent, txtListItem, txtLinkAttach;
  engine::Ref<engine::Button> btnClaimItem, btnDelete, btnClose, btnCloseX;
  engine::Ref<engine::Transform> bonusItemTrans;
  /// The scroll area's content and its text grow to the message: the text at once, the scroll area a
  /// moment later, once the text has its lines.
  engine::Ref<engine::ContentSizeFitter> fitterScroll, fitterText;
  /// The rewards area.
  engine::Ref<engine::GameObject> rewardObj;

  /// Shows `data`; `inbox` is the open inbox popup it redraws (may be null).
  void Open(const XEOInboxModel& data, PopupInboxCtrl* inbox);
  void ClaimItems();
  void DeleteInbox();
  /// Closes and redraws the inbox popup.
  void Close();

  const XEOInboxModel& Data() const { return _data; }

 private:
  void CloseOnly();

  XEOInboxModel _data;
  engine::Ref<PopupInboxCtrl> inboxPopup_;
  std::vector<BonusItems> listBonusItem;
  std::vector<RewardTileView> bonusItemUIs;
};

}  // namespace game::XEOServerPlugins::Inbox
