#include "request_parser.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <utility>

namespace gameserver {
namespace {

using nlohmann::json;

constexpr std::array<std::pair<const char*, ProfileCommand>, 3> profileCommands{{
    {"gn", ProfileCommand::GenerateId},
    {"lg", ProfileCommand::Load},
    {"sg", ProfileCommand::Save},
}};

constexpr std::array<std::pair<const char*, InboxCommand>, 6> inboxCommands{{
    {"countNewInbox", InboxCommand::CountNew},
    {"fetchRecvInbox", InboxCommand::FetchPersonal},
    {"fetchGlbInbox", InboxCommand::FetchGlobal},
    {"readInbox", InboxCommand::Read},
    {"claimInbox", InboxCommand::Claim},
    {"deleteInbox", InboxCommand::Delete},
}};

// Reads one field of the body; a missing or mistyped required field refuses the command.
class Fields {
 public:
  explicit Fields(const json& object) : object_(object) {}

  bool ok() const { return ok_; }

  void text(const char* key, std::string& out, bool required = true) {
    const json* value = find(key, required);
    if (!value) return;
    if (!value->is_string()) return fail();
    out = value->get<std::string>();
  }
  // An id: text of at most kMaxIdBytes.
  void id(const char* key, std::string& out) {
    text(key, out);
    if (out.size() > kMaxIdBytes) fail();
  }

  template <class Int>
  void integer(const char* key, Int& out, bool required = true) {
    const json* value = find(key, required);
    if (!value) return;
    // Only JSON integers: 5.0 or "5" are not what the game sends.
    if (value->is_number_unsigned()) {
      const auto v = value->get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return fail();
      out = static_cast<Int>(v);
    } else if (value->is_number_integer()) {
      const auto v = value->get<std::int64_t>();
      if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return fail();
      out = static_cast<Int>(v);
    } else {
      fail();
    }
  }

  void boolean(const char* key, bool& out) {
    const json* value = find(key, true);
    if (!value) return;
    if (!value->is_boolean()) return fail();
    out = value->get<bool>();
  }

 private:
  const json* find(const char* key, bool required) {
    const auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) fail();
      return nullptr;
    }
    return &*it;
  }
  void fail() { ok_ = false; }

  const json& object_;
  bool ok_ = true;
};

// Parses the body and finds its command in `table` under `commandKey`.
template <class Request, class Command, std::size_t N, class ReadFields>
Parsed<Request> parse_with(std::string_view body, const char* commandKey,
                           const std::array<std::pair<const char*, Command>, N>& table,
                           ReadFields readFields) {
  Parsed<Request> parsed;
  const json object = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) {
    parsed.error = ParseError::NotJsonObject;
    return parsed;
  }
  auto refuse = [&](Status status) {
    parsed.error = ParseError::Refused;
    parsed.status = status;
    return parsed;
  };
  const auto command = object.find(commandKey);
  if (command == object.end() || !command->is_string()) return refuse(Status::BadRequest);
  const auto& name = command->template get_ref<const std::string&>();
  bool known = false;
  for (const auto& [text, value] : table) {
    if (name == text) {
      parsed.request.command = value;
      parsed.command = text;
      known = true;
    }
  }
  if (!known) return refuse(Status::UnknownCommand);

  Fields fields(object);
  readFields(fields, parsed.request);
  if (!fields.ok()) return refuse(Status::BadRequest);
  return parsed;
}

}  // namespace

Parsed<ProfileRequest> parse_profile_request(std::string_view body) {
  return parse_with<ProfileRequest>(body, "cmd", profileCommands, [](Fields& f, ProfileRequest& r) {
    f.id("id", r.id);
    if (r.command == ProfileCommand::GenerateId) return;
    f.text("tk", r.token, /*required=*/false);  // a missing token is refused as unauthorised
    if (r.command != ProfileCommand::Save) return;
    f.text("d", r.data);
    f.integer("vrs", r.version);
    f.integer("pl", r.platform, /*required=*/false);
    f.integer("aV", r.appVersion, /*required=*/false);
  });
}

Parsed<InboxRequest> parse_inbox_request(std::string_view body) {
  return parse_with<InboxRequest>(body, "command", inboxCommands, [](Fields& f, InboxRequest& r) {
    f.integer("pjId", r.projectId);
    f.id("id", r.id);
    f.text("tk", r.token, /*required=*/false);  // a missing token is refused as unauthorised
    const bool onOneMessage = r.command == InboxCommand::Read || r.command == InboxCommand::Claim ||
                              r.command == InboxCommand::Delete;
    if (!onOneMessage) return;
    f.id("_id", r.messageKey);
    f.boolean("glb", r.global);
  });
}

const char* command_name(ProfileCommand command) {
  for (const auto& [text, value] : profileCommands)
    if (value == command) return text;
  return "?";
}

const char* command_name(InboxCommand command) {
  for (const auto& [text, value] : inboxCommands)
    if (value == command) return text;
  return "?";
}

}  // namespace gameserver
