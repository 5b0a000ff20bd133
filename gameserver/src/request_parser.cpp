/*
 * Turns the JSON body of a profile or inbox request into a typed request, or into the reason it is
 * turned down. Each entry point hands its key list, its command table and a lambda to parse_with,
 * which reads the body into one slot per key, looks up the command and lets the lambda take the
 * remaining fields through Fields. A bad field only sets a flag there, so the lambda runs on and
 * parse_with checks once at the end. The same tables turn a command back into its text.
 */
#include "request_parser.hpp"

#include <array>
#include <limits>
#include <utility>

#include "flat_json_reader.hpp"

namespace gameserver {
namespace {

using Kind = JsonField::Kind;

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

// The keys each endpoint reads, its command's first; the body is read for these alone.
constexpr std::array<std::string_view, 7> profileKeys{"cmd", "id", "tk", "d", "vrs", "pl", "aV"};
constexpr std::array<std::string_view, 6> inboxKeys{"command", "pjId", "id", "tk", "_id", "glb"};

// Takes the fields of the body; a missing or mistyped required field refuses the command.
class Fields {
 public:
  // Both spans are only views, with values[i] holding the field named keys[i]; the arrays behind
  // them must outlive this object.
  Fields(std::span<const std::string_view> keys, std::span<JsonField> values) : keys_(keys), values_(values) {}

  bool ok() const { return ok_; }

  void text(std::string_view key, std::string& out, bool required = true) {
    JsonField* value = find(key, required);
    if (!value) return;
    // A field of the wrong type fails even when it is optional; only an absent one is let through,
    // leaving `out` at its default.
    if (value->kind != Kind::Text) return fail();
    // Moved out of the slot, so each key should be taken only once.
    out = std::move(value->text);
  }
  // An id: text of at most kMaxIdBytes.
  void id(std::string_view key, std::string& out) {
    text(key, out);
    if (out.size() > kMaxIdBytes) fail();
  }

  template <class Int>
  void integer(std::string_view key, Int& out, bool required = true) {
    const JsonField* value = find(key, required);
    if (!value) return;
    // Only JSON integers: 5.0 or "5" are not what the game sends.
    if (value->kind == Kind::Unsigned) {
      // Compared as unsigned 64-bit before the cast, so nothing can wrap: for a 32-bit field
      // 2147483647 passes and 2147483648 is refused.
      if (value->unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return fail();
      out = static_cast<Int>(value->unsignedValue);
    } else if (value->kind == Kind::Integer) {
      if (value->integerValue < std::numeric_limits<Int>::min()) return fail();
      out = static_cast<Int>(value->integerValue);
    } else {
      fail();
    }
  }

  void boolean(std::string_view key, bool& out) {
    const JsonField* value = find(key, true);
    if (!value) return;
    if (value->kind != Kind::Boolean) return fail();
    out = value->boolean;
  }

 private:
  // Gives null both for an absent field and for a key not in the list; `required` decides whether
  // that also fails the request.
  JsonField* find(std::string_view key, bool required) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i] != key) continue;
      if (values_[i].kind != Kind::Absent) return &values_[i];
      break;
    }
    if (required) fail();
    return nullptr;
  }
  void fail() { ok_ = false; }

  std::span<const std::string_view> keys_;
  std::span<JsonField> values_;
  bool ok_ = true;
};

// Reads the body and finds its command (the first of `keys`) in `table`.
template <class Request, class Command, std::size_t N, std::size_t K, class ReadFields>
Parsed<Request> parse_with(std::string_view body, const std::array<std::string_view, K>& keys,
                           const std::array<std::pair<const char*, Command>, N>& table, ReadFields readFields) {
  Parsed<Request> parsed;
  std::array<JsonField, K> values;
  if (!read_flat_object(body, keys, values)) {
    parsed.error = ParseError::NotJsonObject;
    return parsed;
  }
  auto refuse = [&](Status status) {
    parsed.error = ParseError::Refused;
    parsed.status = status;
    return parsed;
  };
  const JsonField& command = values[0];
  // A missing command lands here too, since an absent slot is not text.
  if (command.kind != Kind::Text) return refuse(Status::BadRequest);
  bool known = false;
  for (const auto& [text, value] : table) {
    if (command.text == text) {
      parsed.request.command = value;
      // The name is copied from the table and only on a match, so unknown client text never
      // reaches this field. It stays set if a later field refuses the request.
      parsed.command = text;
      known = true;
    }
  }
  if (!known) return refuse(Status::UnknownCommand);

  // Fields are read only after the command is set, because the lambdas branch on it to choose what
  // is required.
  Fields fields(keys, values);
  readFields(fields, parsed.request);
  if (!fields.ok()) return refuse(Status::BadRequest);
  return parsed;
}

}  // namespace

Parsed<ProfileRequest> parse_profile_request(std::string_view body) {
  return parse_with<ProfileRequest>(body, profileKeys, profileCommands, [](Fields& f, ProfileRequest& r) {
    f.id("id", r.id);
    // A missing token is refused as unauthorised; on "gn" it is a fresh sign-in, not a renewal.
    f.text("tk", r.token, /*required=*/false);
    if (r.command == ProfileCommand::GenerateId) return;
    // Only "sg" goes on: backup fields sent with "gn" or "lg" are ignored, even mistyped ones.
    if (r.command != ProfileCommand::Save) return;
    f.text("d", r.data);
    f.integer("vrs", r.version);
    f.integer("pl", r.platform, /*required=*/false);
    f.integer("aV", r.appVersion, /*required=*/false);
  });
}

Parsed<InboxRequest> parse_inbox_request(std::string_view body) {
  return parse_with<InboxRequest>(body, inboxKeys, inboxCommands, [](Fields& f, InboxRequest& r) {
    f.integer("pjId", r.projectId);
    f.id("id", r.id);
    f.text("tk", r.token, /*required=*/false);  // a missing token is refused as unauthorised
    const bool onOneMessage = r.command == InboxCommand::Read || r.command == InboxCommand::Claim ||
                              r.command == InboxCommand::Delete;
    // Counting and fetching stop here, so they need neither "_id" nor "glb".
    if (!onOneMessage) return;
    f.id("_id", r.messageKey);
    f.boolean("glb", r.global);
  });
}

const char* command_name(ProfileCommand command) {
  for (const auto& [text, value] : profileCommands)
    if (value == command) return text;
  // Reached only by a value outside the enum's named ones, as the table holds all three.
  return "?";
}

const char* command_name(InboxCommand command) {
  for (const auto& [text, value] : inboxCommands)
    if (value == command) return text;
  return "?";
}

}  // namespace gameserver
