#pragma once

#include <string>
#include <string_view>

#include "requests.hpp"
#include "status.hpp"

namespace gameserver {

enum class ParseError {
  None,
  NotJsonObject,   // a transport-level fault: answered with HTTP 400
  Refused,         // a JSON object that is not a valid command: HTTP 200 with `status`
};

template <class Request>
struct Parsed {
  ParseError error = ParseError::None;
  Status status = Status::Ok;  // for Refused: why
  std::string command;         // a known command's name, for the request log
  Request request;
};

// Reads a request body. Never throws; any input gives one of the three outcomes.
Parsed<ProfileRequest> parse_profile_request(std::string_view body);
Parsed<InboxRequest> parse_inbox_request(std::string_view body);

}  // namespace gameserver
