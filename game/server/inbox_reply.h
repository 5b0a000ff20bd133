#pragma once
// The plug-in (inbox) replies as the game reads them: every reply's status,
// the count of new messages, the messages of a list. Fields that are missing,
// of a wrong type or out of range keep their defaults.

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

/// Any plug-in reply: `status` 0 is success; -1 when the body is no JSON object with one.
struct XEOResponseModel {
  int status = -1;
};

struct XEOCountNewInboxResponseDataModel {
  std::int32_t count = 0;
};

/// The reply to "countNewInbox".
struct XEOCountNewInboxResponseModel : XEOResponseModel {
  XEOCountNewInboxResponseDataModel data;
};

struct XEOFetchInboxResponseDataModel {
  /// The messages of the list that are objects.
  std::vector<XEOInboxModel> arr;
};

/// The reply to "fetchRecvInbox" and "fetchGlbInbox".
struct XEOFetchInboxResponseModel : XEOResponseModel {
  XEOFetchInboxResponseDataModel data;
};

XEOResponseModel ReadResponse(std::string_view text);
XEOCountNewInboxResponseModel ReadCountNewInboxResponse(std::string_view text);
XEOFetchInboxResponseModel ReadFetchInboxResponse(std::string_view text);

}  // namespace game::XEOServerPlugins::Inbox
