#include "endpoints.hpp"

#include <cctype>
#include <future>
#include <memory>
#include <optional>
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

// Runs a parsed command on `service`: its refusal, or what `handle` makes of it, with a
// storage failure turned into HTTP 500 so the game counts it as a failed request, never
// as a success. Throws only WouldWait, before anything was changed.
template <class Service, class Request, class HandleFn>
void run(Service& service, const Parsed<Request>& parsed, const HandleFn& handle, const Respond& respond) {
  std::optional<Reply> now;
  try {
    now = parsed.error == ParseError::Refused ? Service::refusal(parsed.status)
                                              : handle(service, parsed.request, respond);
  } catch (const WouldWait&) {
    throw;
  } catch (const std::exception& e) {
    now = server_error(Service::refusal(Status::ServerError), e.what());
  }
  if (now) respond(std::move(*now));
}

// Parses once and refuses what does not parse. A command the storage takes without
// waiting (a read, or a write it queues) runs here on `atOnce`; anything else, or one
// that finds it would have to wait after all, goes to a worker through `toWorker`.
// `handle(service, request, later)` runs a command: its reply, or none when it comes
// through `later`.
template <class Service, class Request, class HandleFn>
void stage(std::string_view contentType, std::string_view body, Parsed<Request> (*parse)(std::string_view),
           bool (*takesAtOnce)(const std::type_identity_t<Request>&), Service& service, Service* atOnce,
           const Offload& toWorker, HandleFn handle, Respond respond) {
  if (!is_json_content_type(contentType)) return respond(transport_error(415, "expected application/json\n"));
  Parsed<Request> parsed = parse(body);
  if (parsed.error == ParseError::NotJsonObject) return respond(transport_error(400, "expected a JSON object\n"));
  // Every reply carries its command's name, for the log.
  Respond named = [respond = std::move(respond), command = parsed.command.empty() ? "-" : parsed.command](Reply r) {
    r.command = command;
    respond(std::move(r));
  };
  if (atOnce && parsed.error != ParseError::Refused && takesAtOnce(parsed.request)) {
    try {
      return run(*atOnce, parsed, handle, named);
    } catch (const WouldWait&) {
      // Nothing was changed: the worker runs the command from the start.
    }
  }
  // A refusal needs no storage.
  const bool here = parsed.error == ParseError::Refused || !toWorker;
  auto job = [&service, parsed = std::move(parsed), handle, named] { run(service, parsed, handle, named); };
  if (here) return job();
  toWorker(std::move(job));
}

// The reply of a command started with `start`, waited for.
Reply wait_for(const std::function<void(Respond)>& start) {
  // Shared: the thread that settles may still be in set_value when get() returns.
  auto reply = std::make_shared<std::promise<Reply>>();
  auto ready = reply->get_future();
  start([reply](Reply r) { reply->set_value(std::move(r)); });
  return ready.get();
}

bool takes_at_once(const ProfileRequest& request) {
  return request.command == ProfileCommand::Load || request.command == ProfileCommand::Save;
}

bool takes_at_once(const InboxRequest& request) {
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

Endpoints::Endpoints(Storage& storage, TokenRules tokens, BackupLimits limits, GnLimits gnLimits)
    : auth_(storage, tokens, gnLimits),
      profile_(storage, auth_, limits),
      inbox_(storage),
      profileAtOnce_(at_once<ProfileService>(storage.withoutWaiting(), auth_, limits)),
      inboxAtOnce_(at_once<InboxService>(storage.withoutWaiting())) {}

Reply Endpoints::profile(std::string_view contentType, std::string_view body, std::string_view clientAddress) {
  return wait_for([&](Respond respond) { profile(contentType, body, clientAddress, nullptr, std::move(respond)); });
}

Reply Endpoints::inbox(std::string_view contentType, std::string_view body) {
  return wait_for([&](Respond respond) { inbox(contentType, body, nullptr, std::move(respond)); });
}

void Endpoints::profile(std::string_view contentType, std::string_view body, std::string_view clientAddress,
                        const Offload& toWorker, Respond respond) {
  stage(contentType, body, parse_profile_request, takes_at_once, profile_, profileAtOnce_ ? &*profileAtOnce_ : nullptr,
        toWorker,
        [clientAddress](ProfileService& s, const ProfileRequest& r, const Respond& later) {
          return s.handle(r, clientAddress, later);
        },
        std::move(respond));
}

void Endpoints::inbox(std::string_view contentType, std::string_view body, const Offload& toWorker, Respond respond) {
  stage(contentType, body, parse_inbox_request, takes_at_once, inbox_, inboxAtOnce_ ? &*inboxAtOnce_ : nullptr,
        toWorker,
        [](InboxService& s, const InboxRequest& r, const Respond& later) { return s.handle(r, later); },
        std::move(respond));
}

}  // namespace gameserver
