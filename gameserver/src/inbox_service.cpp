#include "inbox_service.hpp"

#include <algorithm>
#include <functional>

#include "clock.hpp"
#include "json_writer.hpp"
#include "protocol/inbox_reply.h"

namespace gameserver {
namespace {

Reply answer(Status status) {
  JsonWriter out;
  out.beginObject().key("status").number(static_cast<int>(status)).endObject();
  return {200, out.take(), status};
}

// Success with `data`, whose members `writeData` writes.
Reply answer_data(const std::function<void(JsonWriter&)>& writeData, std::size_t expectedBytes = 64) {
  JsonWriter out(expectedBytes);
  out.beginObject().key("status").number(0).key("data").beginObject();
  writeData(out);
  out.endObject().endObject();
  return {200, out.take(), Status::Ok};
}

void write_message(JsonWriter& out, const MessageView& m) {
  out.beginObject();
  out.key("_id").text(std::to_string(m.key));
  out.key("id").text(m.recipient ? std::to_string(*m.recipient) : std::string());
  out.key("tId").text("");
  out.key("name").text(m.senderName);
  out.key("ava").number(m.senderAvatar);
  out.key("title").text(m.title);
  out.key("content").text(m.content);
  out.key("lkA").text(m.link);
  out.key("itsT").beginArray();
  for (const auto& reward : m.rewards) out.number(reward.type);
  out.endArray();
  out.key("itsA").beginArray();
  for (const auto& reward : m.rewards) out.number(reward.amount);
  out.endArray();
  out.key("read").boolean(m.read);
  out.key("clm").boolean(m.claimed);
  out.key("glb").boolean(m.global());
  out.key("time").number(m.timeMs);
  out.endObject();
}

// The messages, newest first, as many as fit the reply the game can read: one that
// would take it past the cap is left out, and the older ones after it still go in.
void write_messages_within_cap(JsonWriter& data, const std::vector<MessageView>& messages) {
  constexpr std::size_t kClosing = 3;  // "]}}"
  data.key("arr").beginArray();
  for (const auto& message : messages) {
    const auto before = data.mark();
    write_message(data, message);
    if (data.size() + kClosing > protocol::kMaxInboxFetchReplyBytes) data.rewind(before);
  }
  data.endArray();
}

// Room for a fetch's reply: the texts and a little for each message's keys and numbers.
std::size_t expected_bytes(const std::vector<MessageView>& messages) {
  std::size_t bytes = 64;
  for (const auto& m : messages)
    bytes += 192 + m.senderName.size() + m.title.size() + m.content.size() + m.link.size() + 24 * m.rewards.size();
  return bytes;
}

}  // namespace

Reply InboxService::refusal(Status status) { return answer(status); }

std::optional<Reply> InboxService::handle(const InboxRequest& request, const Respond& later) {
  const auto credentials = credentials_of(request.id, request.token);
  if (!credentials) return answer(Status::Unauthorized);
  const auto now = now_ms();

  switch (request.command) {
    case InboxCommand::CountNew:
      storage_.countUnreadThen(credentials->profile, credentials->tokenHash, now,
                               [later](const Guarded<std::int64_t>& count, std::exception_ptr error) {
                                 if (error) return later(server_error(answer(Status::ServerError), what(error)));
                                 if (!count.authorized) return later(answer(Status::Unauthorized));
                                 later(answer_data([&](JsonWriter& data) { data.key("count").number(count.value); }));
                               });
      return std::nullopt;
    case InboxCommand::FetchPersonal:
    case InboxCommand::FetchGlobal: {
      const auto messages = storage_.messagesFor(credentials->profile, credentials->tokenHash, now,
                                                 request.command == InboxCommand::FetchGlobal);
      if (!messages.authorized) return answer(Status::Unauthorized);
      return answer_data([&](JsonWriter& data) { write_messages_within_cap(data, messages.value); },
                         std::min(expected_bytes(messages.value), protocol::kMaxInboxFetchReplyBytes));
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
