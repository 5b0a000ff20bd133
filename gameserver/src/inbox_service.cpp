#include "inbox_service.hpp"

#include <nlohmann/json.hpp>

#include "clock.hpp"

namespace gameserver {
namespace {

using nlohmann::ordered_json;

Reply answer(Status status) {
  ordered_json out;
  out["status"] = static_cast<int>(status);
  return {200, out.dump(), status};
}

Reply answer_data(ordered_json data) {
  ordered_json out;
  out["status"] = 0;
  out["data"] = std::move(data);
  // Operator texts are not checked for UTF-8 on the way in; never fail the reply on them.
  return {200, out.dump(-1, ' ', false, ordered_json::error_handler_t::replace), Status::Ok};
}

ordered_json to_json(const MessageView& m) {
  ordered_json types = ordered_json::array();
  ordered_json amounts = ordered_json::array();
  for (const auto& reward : m.rewards) {
    types.push_back(reward.type);
    amounts.push_back(reward.amount);
  }
  ordered_json out;
  out["_id"] = std::to_string(m.key);
  out["id"] = m.recipient ? std::to_string(*m.recipient) : std::string();
  out["tId"] = "";
  out["name"] = m.senderName;
  out["ava"] = m.senderAvatar;
  out["title"] = m.title;
  out["content"] = m.content;
  out["lkA"] = m.link;
  out["itsT"] = std::move(types);
  out["itsA"] = std::move(amounts);
  out["read"] = m.read;
  out["clm"] = m.claimed;
  out["glb"] = m.global();
  out["time"] = m.timeMs;
  return out;
}

}  // namespace

Reply InboxService::refusal(Status status) { return answer(status); }

Reply InboxService::handle(const InboxRequest& request) {
  const auto credentials = credentials_of(request.id, request.token);
  if (!credentials) return answer(Status::Unauthorized);
  const auto now = now_ms();

  switch (request.command) {
    case InboxCommand::CountNew: {
      const auto count = storage_.countUnread(credentials->profile, credentials->tokenHash, now);
      if (!count.authorized) return answer(Status::Unauthorized);
      return answer_data({{"count", count.value}});
    }
    case InboxCommand::FetchPersonal:
    case InboxCommand::FetchGlobal: {
      const auto messages = storage_.messagesFor(credentials->profile, credentials->tokenHash, now,
                                                 request.command == InboxCommand::FetchGlobal);
      if (!messages.authorized) return answer(Status::Unauthorized);
      ordered_json arr = ordered_json::array();
      for (const auto& message : messages.value) arr.push_back(to_json(message));
      return answer_data({{"arr", std::move(arr)}});
    }
    case InboxCommand::Read:
    case InboxCommand::Claim:
    case InboxCommand::Delete:
      return act(*credentials, request);
  }
  return answer(Status::UnknownCommand);
}

Reply InboxService::act(const Credentials& credentials, const InboxRequest& request) {
  const auto key = parse_number_id(request.messageKey);
  // A key that cannot be a message's: still, a caller without the token learns only that.
  if (!key)
    return answer(storage_.hasToken(credentials.profile, credentials.tokenHash) ? Status::NotFound
                                                                                : Status::Unauthorized);
  const auto message = storage_.visibleMessage(credentials.profile, credentials.tokenHash, now_ms(), *key);
  if (!message.authorized) return answer(Status::Unauthorized);
  // `glb` must name the message's kind: a request that mixes them up is not about this message.
  if (!message.value || message.value->global != request.global) return answer(Status::NotFound);

  MessageFlag flag = MessageFlag::Read;
  if (request.command == InboxCommand::Claim) {
    if (!message.value->hasRewards) return answer(Status::NoRewards);
    flag = MessageFlag::Claimed;
  } else if (request.command == InboxCommand::Delete) {
    if (message.value->global) return answer(Status::NotDeletable);
    flag = MessageFlag::Deleted;
  }
  if (storage_.setFlag(credentials.profile, *key, flag)) return answer(Status::Ok);
  // The flag did not take: deleted meanwhile, or (for a claim) claimed already.
  return answer(flag == MessageFlag::Claimed ? Status::AlreadyClaimed : Status::NotFound);
}

}  // namespace gameserver
