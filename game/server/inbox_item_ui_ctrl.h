#pragma once
// One row of the inbox list: the message's icon, title, date, text, its
// rewards and its unread badge; a tap opens the detail, claim-all claims it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"
#include "game/server/inbox_reply.h"
#include "game/server/inbox_reward_tiles.h"

namespace game::XEOServerPlugins::Inbox {

class PopupInboxCtrl;

class InboxItemUICtrl final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> iconGift;
  engine::Ref<engine::UiImage> iconMail;
  engine::Ref<engine::GameObject> notifyNewInbox;
  /// Marks a finished message: read, and nothing (left) to claim.
  engine::Ref<engine::GameObject> frHasRead;
  engine::Ref<engine::UiText> txtTitle, txtTime, txtContent;
  engine::Ref<engine::Transform> bonusItemTrans;
  std::string sprMailOpen, sprMailClose;
  /// The inbox popup the row belongs to.
  engine::Ref<PopupInboxCtrl> inboxPopup;

  /// Fills the row with `data`.
  void SetData(const XEOInboxModel& data);
  /// Marks the message read on the server and opens its detail.
  void ShowDetail();
  /// The claim of a row (claim-all runs it on each claimable row).
  void ClaimItems();
  const XEOInboxModel& Data() const { return _data; }
  const std::vector<BonusItems>& ListBonusItem() const { return listBonusItem; }

 private:
  void ShowRead();

  /// A copy of the shown message; the live one is found again by its key.
  XEOInboxModel _data;
  std::vector<BonusItems> listBonusItem;
  std::vector<RewardTileView> bonusItemUIs;
};

/// A message time (ms since 1970 UTC) as the device's local date, "day/month/year".
std::string InboxLocalDate(const engine::Context& context, std::int64_t time);

}  // namespace game::XEOServerPlugins::Inbox
