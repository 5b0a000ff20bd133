#include "game/server/inbox_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/server/inbox_rewards.h"
#include "game/server/profile_manager.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

using Json = nlohmann::ordered_json;

/// The plug-in status of a refused token.
constexpr int kTokenRefused = 2;

template <class T>
void Take(const Json& object, const char* key, T& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) field = it->get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) field = it->get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (it->is_number_integer()) field = it->get<T>();
  } else {
    if (!it->is_array()) return;
    field.clear();
    for (const Json& item : *it)
      if (item.is_number_integer()) field.push_back(item.get<std::int64_t>());
  }
}

XEOInboxModel ReadMessage(const Json& m) {
  XEOInboxModel out;
  Take(m, "_id", out._id);
  Take(m, "id", out.id);
  Take(m, "tId", out.tId);
  Take(m, "name", out.name);
  Take(m, "ava", out.ava);
  Take(m, "title", out.title);
  Take(m, "content", out.content);
  Take(m, "lkA", out.lkA);
  Take(m, "itsT", out.itsT);
  Take(m, "itsA", out.itsA);
  Take(m, "read", out.read);
  Take(m, "clm", out.clm);
  Take(m, "glb", out.glb);
  Take(m, "time", out.time);
  return out;
}

std::vector<XEOInboxModel> ReadMessages(const Json& reply) {
  std::vector<XEOInboxModel> out;
  const Json data = reply.value("data", Json());
  if (!data.is_object() || !data.contains("arr") || !data["arr"].is_array()) return out;
  for (const Json& m : data["arr"])
    if (m.is_object()) out.push_back(ReadMessage(m));
  return out;
}

/// The reply's status; -1 when the body is empty or no JSON object with one.
int StatusOf(const Json& reply) {
  const auto it = reply.is_object() ? reply.find("status") : reply.end();
  return it != reply.end() && it->is_number_integer() ? it->get<int>() : -1;
}

}  // namespace

/// A command: its body without the player's id and token (added at each
/// send), what to do with a reply (null on a transport failure), and whether
/// it was already retried after a token refusal.
struct InboxManager::Command {
  Json body;
  std::function<void(const Json* reply, const std::string& raw)> onReply;
  bool retried = false;
};

void InboxManager::Start() {
  StartRoutine(IEStart());
}

engine::Routine InboxManager::IEStart() {
  _initialized = false;
  auto& client = Common::XEOServerApi::Ins(context());
  while (!client.Initialized()) co_await engine::EndOfFrame{};
  StartRoutine(IECountPoll());
  _initialized = true;
}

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
  if (callback) callback();
  const int index = _callbackUpdateNumbNewInboxIndex++;
  _callbackUpdateNumbNewInbox[index] = std::move(callback);
  return index;
}

void InboxManager::RemoveCallbackUpdateNumbNewInbox(int index) {
  _callbackUpdateNumbNewInbox.erase(index);
}

void InboxManager::RunCountListeners() {
  std::vector<int> empty;
  for (auto& [index, callback] : _callbackUpdateNumbNewInbox) {
    if (callback)
      callback();
    else
      empty.push_back(index);
  }
  for (int index : empty) _callbackUpdateNumbNewInbox.erase(index);
}

void InboxManager::Send(std::shared_ptr<Command> command) {
  auto& client = Common::XEOServerApi::Ins(context());
  // The records' key order: command, project, player, then the command's own keys.
  Json body = {{"command", command->body["command"]}, {"pjId", client.ProjectId()}, {"id", client.ProfileId()}};
  for (const auto& [key, value] : command->body.items())
    if (key != "command") body[key] = value;
  body["tk"] = ProfileManager::Ins(context()).token();
  auto request = std::make_shared<Common::WebRequest>();
  request->jsonRequest = body.dump();
  std::weak_ptr<Common::WebRequest> weak = request;
  engine::Ref<InboxManager> self = this;
  request->callbackSuccess = [self, weak, command] {
    const auto sent = weak.lock();
    if (!self.exists() || !sent) return;
    const Json reply = Json::parse(sent->jsonResponse, nullptr, false);
    // A refused token gets one fresh "gn" and one more try.
    if (StatusOf(reply) == kTokenRefused && !command->retried) {
      command->retried = true;
      ProfileManager::Ins(self->context()).RenewToken([self, command] {
        if (self.exists()) self->Send(command);
      });
      return;
    }
    command->onReply(&reply, sent->jsonResponse);
  };
  request->callbackError = [self, weak, command] {
    const auto sent = weak.lock();
    if (self.exists() && sent) command->onReply(nullptr, sent->jsonResponse);
  };
  _webRequest = request;
  client.SendWebRequest(std::move(request));
}

void InboxManager::UpdateNumbNewInbox() {
  auto command = std::make_shared<Command>();
  command->body = Json{{"command", "countNewInbox"}};
  command->onReply = [this](const Json* reply, const std::string&) {
    _numbNewInbox = 0;
    if (reply && StatusOf(*reply) == 0) {
      const Json data = reply->value("data", Json());
      if (data.is_object() && data.contains("count") && data["count"].is_number_integer())
        _numbNewInbox = data["count"].get<std::int32_t>();
    }
    RunCountListeners();
  };
  Send(std::move(command));
}

void InboxManager::FetchInboxFromServer(Callback callbackSuccess, Callback callbackError) {
  _listInboxPerson.clear();
  _listInboxGlobal.clear();
  auto personal = std::make_shared<Command>();
  personal->body = Json{{"command", "fetchRecvInbox"}};
  personal->onReply = [this, callbackSuccess, callbackError](const Json* reply, const std::string&) {
    if (!reply || StatusOf(*reply) != 0) {
      if (callbackError) callbackError();
      return;
    }
    _listInboxPerson = ReadMessages(*reply);
    auto global = std::make_shared<Command>();
    global->body = Json{{"command", "fetchGlbInbox"}};
    global->onReply = [this, callbackSuccess, callbackError](const Json* reply, const std::string& raw) {
      if (reply && StatusOf(*reply) == 0) {
        _listInboxGlobal = ReadMessages(*reply);
        if (callbackSuccess) callbackSuccess();
        return;
      }
      if (reply) OnServerError.Invoke(raw);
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
  command->onReply = [this, callbackSuccess, callbackError, onDone](const Json* reply, const std::string& raw) {
    if (onDone) onDone();
    if (!reply) {
      if (callbackError) callbackError();
      return;
    }
    if (StatusOf(*reply) != 0) {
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
  SendAction("claimInbox", data, std::move(callbackSuccess), std::move(callbackError),
             [this, id = data._id] { claimsInFlight_.erase(id); });
}

void InboxManager::DeleteInboxToServer(const XEOInboxModel& data, Callback callbackSuccess, Callback callbackError) {
  SendAction("deleteInbox", data, std::move(callbackSuccess), std::move(callbackError));
}

XEOInboxModel* InboxManager::Find(const std::string& key) {
  for (auto* list : {&_listInboxPerson, &_listInboxGlobal})
    for (XEOInboxModel& message : *list)
      if (message._id == key) return &message;
  return nullptr;
}

void InboxManager::ClaimMessage(XEOInboxModel& message, bool fromRow, ClaimedCallback onClaimed) {
  if (fromRow && !message.read) {
    message.read = true;
    ReadInboxToServer(message, {}, {});
  }
  if (message.clm) return;
  // The lists may be fetched again before the reply: the message is found again by its key.
  ClaimInboxToServer(message, [this, sent = message, onClaimed = std::move(onClaimed)] {
    if (XEOInboxModel* live = Find(sent._id)) live->clm = true;
    const std::vector<BonusItems> rewards = InboxRewardList(sent);
    if (SaveData* data = DataManager::LiveData()) {
      GrantInboxRewards(*data, rewards);
      DataManager::instance->SaveData();
    }
    if (onClaimed) onClaimed(rewards);
  }, {});
}

void InboxManager::ClaimAll(std::vector<XEOInboxModel>& messages, const ClaimedCallback& onClaimed) {
  for (XEOInboxModel& message : messages)
    if (IsClaimable(message)) ClaimMessage(message, /*fromRow=*/true, onClaimed);
}

}  // namespace game::XEOServerPlugins::Inbox
