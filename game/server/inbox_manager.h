#pragma once
// The inbox: the count of new messages polled every 30 s of real time, both
// message lists fetched on demand, and the per-message commands (read, claim,
// delete), all through the plug-in client once its gate has opened.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/util/event.h"
#include "game/core/singleton_component.h"
#include "game/progression/bonus_items.h"
#include "game/server/inbox_reply.h"
#include "game/server/plugin_server_api.h"

namespace game::XEOServerPlugins::Inbox {

class InboxManager final : public Singleton<InboxManager> {
 public:
  using Callback = std::function<void()>;
  /// Runs once the server has confirmed a claim, with what it granted.
  using ClaimedCallback = std::function<void(const std::vector<BonusItems>&)>;

  /// Seconds of real time between two counts.
  float timerUpdateNumbNewInbox = 30;

  /// Raised with the raw reply of a command the server refused, for the
  /// server-error popup (shown as plain text).
  engine::Event<const std::string&> OnServerError;

  /// Runs `callback` at once, then after every count; the key to remove it.
  int AddCallbackUpdateNumbNewInbox(Callback callback);
  void RemoveCallbackUpdateNumbNewInbox(int index);
  /// Sends "countNewInbox".
  void UpdateNumbNewInbox();
  /// Fetches the personal, then the global messages.
  void FetchInboxFromServer(Callback callbackSuccess, Callback callbackError);
  void ReadInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError);
  /// A claim of a message whose claim is still in flight is not sent again.
  void ClaimInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError);
  void DeleteInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError);

  /// The claim of one message: marked read first when claimed from its row,
  /// then granted only once the server has confirmed the claim; rewards the
  /// claim service cannot grant yet are held and granted when it can.
  /// `onFailed` runs when the claim did not reach the server.
  void ClaimMessage(XEOInboxModel& message, bool fromRow, ClaimedCallback onClaimed, Callback onFailed = {});
  /// Claims every claimable message of one list, in list order.
  void ClaimAll(std::vector<XEOInboxModel>& messages, const ClaimedCallback& onClaimed);
  /// Rewards are listed and not yet claimed.
  static bool IsClaimable(const XEOInboxModel& message) {
    return !message.itsT.empty() && !message.itsA.empty() && !message.clm;
  }

  std::int32_t NumbNewInbox() const { return _numbNewInbox; }
  /// One message fewer is new (a row's read was confirmed).
  void DecrementNumbNewInbox() { --_numbNewInbox; }
  /// The message of either list with this key, or null.
  XEOInboxModel* FindMessage(const std::string& key);
  std::vector<XEOInboxModel>& ListInboxPerson() { return _listInboxPerson; }
  std::vector<XEOInboxModel>& ListInboxGlobal() { return _listInboxGlobal; }
  bool Initialized() const { return _initialized; }

  void Start() override;

 private:
  struct Command;

  engine::Routine IEStart();
  engine::Routine IECountPoll();
  /// Once a second: grants the held claims that can be granted now.
  engine::Routine IEGrantHeldClaims();
  void Send(std::shared_ptr<Command> command);
  void SendAction(const char* name, const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError,
                  Callback onDone = {});
  void RunCountListeners();

  std::int32_t _numbNewInbox = 0;
  std::vector<XEOInboxModel> _listInboxPerson;
  std::vector<XEOInboxModel> _listInboxGlobal;
  bool _initialized = false;
  int _callbackUpdateNumbNewInboxIndex = 0;
  std::map<int, Callback> _callbackUpdateNumbNewInbox;
  std::shared_ptr<Common::WebRequest> _webRequest;
  /// Messages whose claim has been sent and not answered.
  std::set<std::string> claimsInFlight_;
};

}  // namespace game::XEOServerPlugins::Inbox
