/*
 * Runs the inbox's traffic with the plug-in server. Commands go through Send, which adds the
 * player's ids and token, and their outcome returns through the command's onReply. The count poll
 * waits for the client to be ready; a fetch fills the personal list, then the global one. A claim
 * passes from ClaimMessage through ClaimInboxToServer and SendAction to Send, and its rewards are
 * granted in the reply, or held for a routine that tries again each second.
 */
#include "game/server/inbox_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "engine/web/web_request.h"
#include "game/core/data_manager.h"
#include "game/server/inbox_held_claims.h"
#include "game/server/inbox_rewards.h"
#include "game/server/plugin_popups.h"
#include "game/server/profile_manager.h"
#include "protocol/inbox_reply.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

using Json = nlohmann::ordered_json;

/// The plug-in status of a refused token.
constexpr int kTokenRefused = 2;

// A fetch's reply is bounded by the server to what the game's web requests read.
static_assert(protocol::kMaxInboxFetchReplyBytes < engine::kDefaultMaxReplyBytes);

}  // namespace

/// A command: its body without the player's id and token (added at each
/// send), what to do with a reply (`delivered` false on a transport failure),
/// and whether it was already retried after a token refusal.
struct InboxManager::Command {
  // Must hold "command", which Send reads first. The JSON type keeps insertion order, so keys go
  // out in the order they were written.
  Json body;
  std::function<void(bool delivered, const std::string& raw)> onReply;
  // Set before the token is renewed, so a second refusal reaches onReply as an ordinary refused
  // reply and a command is sent at most twice.
  bool retried = false;
  /// The loading popup shows while it is in flight (not for the count poll).
  bool showLoading = true;
};

void InboxManager::Start() {
  // The server's raw reply is shown as it came, whichever command was refused.
  OnServerError.Add(this, [this](const std::string& raw) { ShowServerError(context(), raw); });
  StartRoutine(IEStart());
  // Not tied to the client's gate: held rewards depend only on HeldClaimsGrantable.
  StartRoutine(IEGrantHeldClaims());
}

engine::Routine InboxManager::IEGrantHeldClaims() {
  for (;;) {
    // The wait comes first, so the earliest attempt is a second after Start.
    co_await engine::WaitRealSeconds{1};
    if (HeldClaimsGrantable(context())) GrantHeldClaims(context());
  }
}

engine::Routine InboxManager::IEStart() {
  // Others wait on this flag before they register; InboxMessageUI, for one, checks it every frame.
  _initialized = false;
  auto& client = Common::XEOServerApi::Ins(context());
  while (!client.Initialized()) co_await engine::EndOfFrame{};
  // Started only behind the gate, because Send puts the client's project and player ids into every
  // command.
  StartRoutine(IECountPoll());
  _initialized = true;
}

// Counts once at once, then in whole one-second steps. With 30 the thirtieth step reaches 0 and
// sends; a setting of 2.5 would send on the third step (1.5, 0.5, -0.5). A changed interval takes
// effect at the next refill.
engine::Routine InboxManager::IECountPoll() {
  float counter = timerUpdateNumbNewInbox;
  UpdateNumbNewInbox();
  for (;;) {
    co_await engine::WaitRealSeconds{1};
    counter -= 1;
    if (counter <= 0) {
      counter = timerUpdateNumbNewInbox;
      UpdateNumbNewInbox();
    }
  }
}

int InboxManager::AddCallbackUpdateNumbNewInbox(Callback callback) {
  // Runs before the key exists, so the callback shows the current count but cannot use its own key
  // yet.
  if (callback) callback();
  // Keys only count up and are not reused, so removing an old key cannot hit a later listener.
  const int index = _callbackUpdateNumbNewInboxIndex++;
  _callbackUpdateNumbNewInbox[index] = std::move(callback);
  return index;
}

void InboxManager::RemoveCallbackUpdateNumbNewInbox(int index) {
  _callbackUpdateNumbNewInbox.erase(index);
}

void InboxManager::RunCountListeners() {
  // Empty entries are collected and erased after the loop, since erasing the current one would
  // break the iteration.
  std::vector<int> empty;
  for (auto& [index, callback] : _callbackUpdateNumbNewInbox) {
    if (callback)
      callback();
    else
      empty.push_back(index);
  }
  for (int index : empty) _callbackUpdateNumbNewInbox.erase(index);
}

// Builds the body anew on each call, so a retry carries the renewed token. For "readInbox" the
// keys come out as command, pjId, id, _id, glb, tk.
void InboxManager::Send(std::shared_ptr<Command> command) {
  auto& client = Common::XEOServerApi::Ins(context());
  // The records' key order: command, project, player, then the command's own keys.
  Json body = {{"command", command->body["command"]}, {"pjId", client.ProjectId()}, {"id", client.ProfileId()}};
  for (const auto& [key, value] : command->body.items())
    if (key != "command") body[key] = value;
  body["tk"] = ProfileManager::Ins(context()).token();
  auto request = std::make_shared<Common::WebRequest>();
  request->jsonRequest = body.dump();
  request->showLoading = command->showLoading;
  // The request owns these callbacks; a strong pointer inside them would be a cycle that keeps it
  // alive for good.
  std::weak_ptr<Common::WebRequest> weak = request;
  engine::Ref<InboxManager> self = this;
  request->callbackSuccess = [self, weak, command] {
    const auto sent = weak.lock();
    // This check on the manager is what lets the onReply handlers below capture a plain `this`.
    if (!self.exists() || !sent) return;
    // A refused token gets one fresh "gn" and one more try.
    if (ReadResponse(sent->jsonResponse).status == kTokenRefused && !command->retried) {
      command->retried = true;
      ProfileManager::Ins(self->context()).RenewToken([self, command] {
        if (self.exists()) self->Send(command);
      });
      return;
    }
    command->onReply(true, sent->jsonResponse);
  };
  request->callbackError = [self, weak, command] {
    const auto sent = weak.lock();
    if (self.exists() && sent) command->onReply(false, sent->jsonResponse);
  };
  // Holds the latest request only; the next send replaces it.
  _webRequest = request;
  client.SendWebRequest(std::move(request));
}

void InboxManager::UpdateNumbNewInbox() {
  auto command = std::make_shared<Command>();
  command->body = Json{{"command", "countNewInbox"}};
  command->showLoading = false;
  command->onReply = [this](bool delivered, const std::string& raw) {
    // Reset before the reply is looked at, so a failed or refused count reads as nothing new, and
    // the listeners hear of it either way.
    _numbNewInbox = 0;
    if (delivered)
      if (const XEOCountNewInboxResponseModel reply = ReadCountNewInboxResponse(raw); reply.status == 0)
        _numbNewInbox = reply.data.count;
    RunCountListeners();
  };
  Send(std::move(command));
}

void InboxManager::FetchInboxFromServer(Callback callbackSuccess, Callback callbackError) {
  // Both lists empty at once, so pointers and references to their messages end here, not when the
  // reply arrives.
  _listInboxPerson.clear();
  _listInboxGlobal.clear();
  auto personal = std::make_shared<Command>();
  personal->body = Json{{"command", "fetchRecvInbox"}};
  personal->onReply = [this, callbackSuccess, callbackError](bool delivered, const std::string& raw) {
    XEOFetchInboxResponseModel reply = ReadFetchInboxResponse(raw);
    if (!delivered || reply.status != 0) {
      if (callbackError) callbackError();
      return;
    }
    // Stored before the global fetch: if that one fails, the error callback runs with the personal
    // list already filled.
    _listInboxPerson = std::move(reply.data.arr);
    auto global = std::make_shared<Command>();
    global->body = Json{{"command", "fetchGlbInbox"}};
    global->onReply = [this, callbackSuccess, callbackError](bool delivered, const std::string& raw) {
      XEOFetchInboxResponseModel reply = ReadFetchInboxResponse(raw);
      if (delivered && reply.status == 0) {
        _listInboxGlobal = std::move(reply.data.arr);
        if (callbackSuccess) callbackSuccess();
        return;
      }
      // Without delivery there is no server reply to show, so only the error callback runs.
      if (delivered) OnServerError.Invoke(raw);
      if (callbackError) callbackError();
    };
    Send(std::move(global));
  };
  Send(std::move(personal));
}

void InboxManager::SendAction(const char* name, const XEOInboxModel& data, Callback callbackSuccess,
                              Callback callbackError, Callback onDone) {
  auto command = std::make_shared<Command>();
  command->body = Json{{"command", name}, {"_id", data._id}, {"glb", data.glb}};
  command->onReply = [this, callbackSuccess, callbackError, onDone](bool delivered, const std::string& raw) {
    // Runs first on every outcome, so a claim's in-flight mark is gone before any callback could
    // claim again.
    if (onDone) onDone();
    if (!delivered) {
      if (callbackError) callbackError();
      return;
    }
    if (ReadResponse(raw).status != 0) {
      // A refusal runs neither callback; listeners of OnServerError are the only ones told.
      OnServerError.Invoke(raw);
      return;
    }
    if (callbackSuccess) callbackSuccess();
    UpdateNumbNewInbox();
  };
  Send(std::move(command));
}

void InboxManager::ReadInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError) {
  SendAction("readInbox", data, std::move(callbackSuccess), std::move(callbackError));
}

void InboxManager::ClaimInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError) {
  // Claim-all followed by a claim from the detail view must not claim twice.
  if (!claimsInFlight_.insert(data._id).second) return;
  // The key is copied, as the message itself may be gone by the reply. Erasing it on any outcome
  // lets a failed claim be sent again.
  SendAction("claimInbox", data, std::move(callbackSuccess), std::move(callbackError),
             [this, id = data._id] { claimsInFlight_.erase(id); });
}

void InboxManager::DeleteInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError) {
  SendAction("deleteInbox", data, std::move(callbackSuccess), std::move(callbackError));
}

XEOInboxModel* InboxManager::FindMessage(const std::string& key) {
  // The result points into a list and holds only until the next fetch.
  for (auto* list : {&_listInboxPerson, &_listInboxGlobal})
    for (XEOInboxModel& message : *list)
      if (message._id == key) return &message;
  return nullptr;
}

void InboxManager::ClaimMessage(XEOInboxModel& message, bool fromRow, ClaimedCallback onClaimed,
                                Callback onFailed) {
  // Marked locally without waiting for the server, and sent before the claim. This also happens
  // for a message already claimed.
  if (fromRow && !message.read) {
    message.read = true;
    ReadInboxToServer(message, {}, {});
  }
  if (message.clm) return;
  // The lists may be fetched again before the reply: the message is found again by its key.
  ClaimInboxToServer(message, [this, sent = message, onClaimed = std::move(onClaimed)] {
    if (XEOInboxModel* live = FindMessage(sent._id)) live->clm = true;
    const std::vector<BonusItems> rewards = InboxRewardList(sent);
    // The server will not confirm it again: what cannot be granted now waits.
    if (!GrantClaimedRewards(context(), rewards)) HoldClaim(context(), sent._id, rewards);
    if (onClaimed) onClaimed(rewards);
  }, std::move(onFailed));
}

// Sends without waiting for replies: an unread message costs "readInbox" and "claimInbox", a read
// one only the claim. `onClaimed` runs once per confirmed message.
void InboxManager::ClaimAll(std::vector<XEOInboxModel>& messages, const ClaimedCallback& onClaimed) {
  for (XEOInboxModel& message : messages)
    if (IsClaimable(message)) ClaimMessage(message, /*fromRow=*/true, onClaimed);
}

}  // namespace game::XEOServerPlugins::Inbox
