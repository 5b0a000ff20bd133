#pragma once
// A plug-in (inbox) reply as the game reads it: its status, the count of new
// messages and the messages of a list. Fields of a wrong type keep their defaults.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::XEOServerPlugins::Inbox {

/// One message as the server sends it.
struct XEOInboxModel {
  std::string _id;
  std::string id;
  std::string tId;
  std::string name;
  std::int32_t ava = 0;
  std::string title;
  std::string content;
  std::string lkA;
  std::vector<std::int64_t> itsT;
  std::vector<std::int64_t> itsA;
  bool read = false;
  bool clm = false;
  bool glb = false;
  /// Milliseconds since 1970 UTC.
  std::int64_t time = 0;
};

struct InboxReply {
  /// The server's status; -1 when the body is no JSON object with one.
  int status = -1;
  /// "data.count", 0 when absent or not a 32-bit integer.
  std::int32_t count = 0;
  /// "data.arr", the messages that are objects.
  std::vector<XEOInboxModel> messages;
};

InboxReply ReadInboxReply(std::string_view text);

}  // namespace game::XEOServerPlugins::Inbox
