#include "endpoints.hpp"

#include <cctype>
#include <type_traits>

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

// The reply to a parsed body: its refusal, or what `handle` makes of it, with a storage
// failure turned into HTTP 500 so the game counts it as a failed request, never as a success.
template <class Service, class Request, class HandleFn>
Reply settle(const Parsed<Request>& parsed, HandleFn handle) {
  Reply reply;
  try {
    reply = parsed.error == ParseError::Refused ? Service::refusal(parsed.status) : handle(parsed.request);
  } catch (const WouldWait&) {
    throw;  // not a failure: the command goes to a worker
  } catch (const std::exception& e) {
    reply = server_error(Service::refusal(Status::ServerError));
    reply.error = e.what();
  }
  reply.command = parsed.command.empty() ? "-" : parsed.command;
  return reply;
}

// Parses once and refuses what does not parse; a command that only reads is answered
// by `atOnce` when there is one and it manages without waiting, anything else becomes
// a job for a worker. `handle(service, request)` runs a command on a service.
template <class Service, class Request, class HandleFn>
Answer stage(std::string_view contentType, std::string_view body, Parsed<Request> (*parse)(std::string_view),
             bool (*onlyReads)(const std::type_identity_t<Request>&), Service& service, Service* atOnce, HandleFn handle) {
  if (!is_json_content_type(contentType)) return {transport_error(415, "expected application/json\n")};
  Parsed<Request> parsed = parse(body);
  if (parsed.error == ParseError::NotJsonObject) return {transport_error(400, "expected a JSON object\n")};
  auto on = [handle](Service& s, const Parsed<Request>& p) {
    return settle<Service>(p, [&](const Request& request) { return handle(s, request); });
  };
  if (parsed.error == ParseError::Refused) return {on(service, parsed)};
  if (atOnce && onlyReads(parsed.request)) {
    try {
      return {on(*atOnce, parsed)};
    } catch (const WouldWait&) {
      // Nothing was changed: the worker runs the command from the start.
    }
  }
  return {{}, [on, &service, parsed = std::move(parsed)] { return on(service, parsed); }};
}

Reply finish(Answer answer) { return answer.onWorker ? answer.onWorker() : std::move(answer.reply); }

bool only_reads(const ProfileRequest& request) { return request.command == ProfileCommand::Load; }

bool only_reads(const InboxRequest& request) {
  return request.command == InboxCommand::CountNew || request.command == InboxCommand::FetchPersonal ||
         request.command == InboxCommand::FetchGlobal;
}

template <class Service>
std::optional<Service> at_once(Storage* storage, auto&&... rest) {
  if (!storage) return std::nullopt;
  return std::optional<Service>(std::in_place, *storage, rest...);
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

Endpoints::Endpoints(Storage& storage, int tokensKept, BackupLimits limits, GnLimits gnLimits)
    : auth_(storage, tokensKept, gnLimits),
      profile_(storage, auth_, limits),
      inbox_(storage),
      profileAtOnce_(at_once<ProfileService>(storage.withoutWaiting(), auth_, limits)),
      inboxAtOnce_(at_once<InboxService>(storage.withoutWaiting())) {}

Reply Endpoints::profile(std::string_view contentType, std::string_view body, std::string_view clientAddress) {
  return finish(profileAnswer(contentType, body, clientAddress));
}

Reply Endpoints::inbox(std::string_view contentType, std::string_view body) {
  return finish(inboxAnswer(contentType, body));
}

Answer Endpoints::profileAnswer(std::string_view contentType, std::string_view body, std::string_view clientAddress) {
  return stage(contentType, body, parse_profile_request, only_reads, profile_,
               profileAtOnce_ ? &*profileAtOnce_ : nullptr,
               [clientAddress](ProfileService& s, const ProfileRequest& r) { return s.handle(r, clientAddress); });
}

Answer Endpoints::inboxAnswer(std::string_view contentType, std::string_view body) {
  return stage(contentType, body, parse_inbox_request, only_reads, inbox_, inboxAtOnce_ ? &*inboxAtOnce_ : nullptr,
               [](InboxService& s, const InboxRequest& r) { return s.handle(r); });
}

}  // namespace gameserver
