#include "endpoints.hpp"

#include <cctype>

#include "request_parser.hpp"

namespace gameserver {
namespace {

Reply transport_error(int httpStatus, const char* text) {
  Reply reply;
  reply.httpStatus = httpStatus;
  reply.body = text;
  reply.status = Status::BadRequest;
  return reply;
}

Reply server_error(Reply refused) {
  refused.httpStatus = 500;
  return refused;
}

// Parses, refuses what does not parse, runs the service, and turns a storage failure
// into HTTP 500 so the game counts it as a failed request, never as a success.
template <class Service, class ParseFn, class HandleFn>
Reply run(std::string_view contentType, std::string_view body, ParseFn parse, HandleFn handle) {
  if (!is_json_content_type(contentType)) return transport_error(415, "expected application/json\n");
  const auto parsed = parse(body);
  if (parsed.error == ParseError::NotJsonObject) return transport_error(400, "expected a JSON object\n");
  Reply reply;
  try {
    reply = parsed.error == ParseError::Refused ? Service::refusal(parsed.status) : handle(parsed.request);
  } catch (const std::exception& e) {
    reply = server_error(Service::refusal(Status::ServerError));
    reply.error = e.what();
  }
  reply.command = parsed.command.empty() ? "-" : parsed.command;
  return reply;
}

}  // namespace

bool is_json_content_type(std::string_view contentType) {
  constexpr std::string_view expected = "application/json";
  if (contentType.size() < expected.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(contentType[i])) != expected[i]) return false;
  const auto rest = contentType.substr(expected.size());
  return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

Reply Endpoints::profile(std::string_view contentType, std::string_view body, std::string_view clientAddress) {
  return run<ProfileService>(contentType, body, parse_profile_request,
                             [&](const ProfileRequest& request) { return profile_.handle(request, clientAddress); });
}

Reply Endpoints::inbox(std::string_view contentType, std::string_view body) {
  return run<InboxService>(contentType, body, parse_inbox_request,
                           [&](const InboxRequest& request) { return inbox_.handle(request); });
}

}  // namespace gameserver
