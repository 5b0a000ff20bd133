/*
 * Turns the words of an admin command line into storage calls and prints the results as text.
 * run_admin splits the arguments into words and options, dispatch picks the action from the first
 * two words, and helpers read numbers, build a message or print records. Bad input is thrown as
 * UsageError wherever it is found, and run_admin alone turns it into a line on the error stream
 * and an exit code. Stored strings go through shown before they are printed.
 */
#include "admin_commands.hpp"

#include <charconv>
#include <ctime>
#include <map>
#include <optional>

#include "auth.hpp"
#include "clock.hpp"
#include "rewards.hpp"
#include "utf8.hpp"

namespace gameserver {
namespace {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "--name value" options after the positional words; --reward may repeat, --global takes none.
struct Options {
  std::vector<std::string> words;
  // Equal names keep the order they were given in, so repeated --reward options reach the message
  // in command line order.
  std::multimap<std::string, std::string> values;

  std::optional<std::string> one(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  bool has(const std::string& name) const { return values.count(name) > 0; }
};

Options read_options(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      options.words.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    if (name == "global") {
      options.values.emplace(name, "");
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
    // The next argument is taken as it is, even when it starts with dashes: --title --global gives
    // the title "--global" and sets no global option.
    options.values.emplace(name, args[++i]);
  }
  return options;
}

std::int64_t number_option(const Options& options, const std::string& name, std::int64_t fallback) {
  const auto text = options.one(name);
  if (!text) return fallback;
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "10x" reads
  // 10 but leaves "x" and is refused, as is a value too large for 64 bits.
  if (ec != std::errc{} || ptr != text->data() + text->size()) throw UsageError("--" + name + " needs a number");
  return value;
}

// Words 0 and 1 are the group and the action, so an action's own first argument is at index 2.
std::int64_t id_word(const Options& options, std::size_t index, const char* what) {
  if (options.words.size() <= index) throw UsageError(std::string("missing ") + what);
  const auto id = parse_number_id(options.words[index]);
  if (!id) throw UsageError(std::string("not a valid ") + what);
  return *id;
}

std::string utc(std::int64_t ms) {
  // Zero prints as a dash instead of a date in 1970. Other times lose their milliseconds: 1500
  // prints as 1970-01-01T00:00:01Z.
  if (ms == 0) return "-";
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

std::string rewards_text(const std::vector<Reward>& rewards) {
  if (rewards.empty()) return "none";
  std::string out;
  for (const auto& r : rewards) out += (out.empty() ? "" : ", ") + reward_type_name(r.type) + " " + std::to_string(r.amount);
  return out;
}

// Stored text as the operator's terminal may show it: a platform id is whatever a client
// sent, so control characters (C0, DEL, C1) and bytes that are not UTF-8 are written as
// \xNN, and a backslash as \\, so no text can move the cursor, recolour the terminal or
// forge a line of output, nor pass for an escape of its own.
std::string shown(std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](unsigned char byte) {
    out.append("\\x").append(1, digits[byte >> 4]).append(1, digits[byte & 0xf]);
  };
  // Each pass handles one character and moves past it: an ASCII byte, a UTF-8 sequence, or the
  // bytes just escaped. The byte 0x1b comes out as \x1b, its two halves 1 and b looked up in the
  // digits.
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7f) escape(byte);
      else out.append(byte == '\\' ? "\\\\" : std::string(1, static_cast<char>(byte)));
      ++at;
      continue;
    }
    const int length = utf8_sequence(text, at);
    // U+0080..U+009F, the C1 controls, are 0xC2 0x80..0x9F.
    const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if (length < 0 || c1) {
      // A C1 control is valid UTF-8, so both of its bytes are escaped. For a malformed sequence
      // only one byte is, and reading resumes at the next, so a good character right after a stray
      // byte is still shown as it is.
      const std::size_t bad = c1 ? 2 : 1;
      for (std::size_t i = 0; i < bad; ++i) escape(static_cast<unsigned char>(text[at + i]));
      at += bad;
      continue;
    }
    out.append(text.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
  }
  return out;
}

void print_profile(std::ostream& out, const ProfileSummary& p) {
  // The backup text itself is never shown: it is the player's data, not the operator's.
  out << "profile " << p.number << "\n"
      << "  platform id: " << shown(p.platformId) << "\n"
      << "  created: " << utc(p.createdMs) << "\n"
      << "  valid tokens: " << p.validTokens << "\n";
  if (p.backupVersion)
    out << "  backup: version " << *p.backupVersion << ", " << p.backupBytes << " bytes, stored "
        << utc(p.backupUpdatedMs) << "\n";
  else
    out << "  backup: none\n";
}

// A newline inside the title or content comes out as \x0a, so it cannot start a line that looks
// like another field. A message without a recipient is shown as global.
void print_message(std::ostream& out, const MessageSummary& s) {
  const MessageView& m = s.message;
  out << "message " << m.key << " (" << (m.recipient ? "to " + std::to_string(*m.recipient) : "global") << ")\n"
      << "  time: " << utc(m.timeMs) << "\n"
      << "  from: " << shown(m.senderName) << " (avatar " << m.senderAvatar << ")\n"
      << "  title: " << shown(m.title) << "\n"
      << "  content: " << shown(m.content) << "\n"
      << "  link: " << shown(m.link) << "\n"
      << "  rewards: " << rewards_text(m.rewards) << "\n"
      << "  read by " << s.readCount << ", claimed by " << s.claimedCount << ", deleted by " << s.deletedCount
      << "\n";
}

// Reads and checks the whole message before the one storage call at the end, so a command refused
// on the way stores nothing. On success the new key is printed alone on its line.
int create_message(const Options& options, Storage& storage, std::ostream& out) {
  const bool global = options.has("global");
  const auto to = options.one("to");
  // Equal means both were given or neither was; exactly one is allowed.
  if (global == to.has_value()) throw UsageError("give either --to PROFILE or --global");

  NewMessage message;
  if (to) {
    message.recipient = parse_number_id(*to);
    // An empty recipient marks a global message, so a number that does not parse must stop here;
    // otherwise a mistyped --to would name no profile at all.
    if (!message.recipient) throw UsageError("--to needs a profile number");
  }
  message.title = options.one("title").value_or("");
  if (message.title.empty()) throw UsageError("--title is required");
  message.content = options.one("content").value_or("");
  message.senderName = options.one("from").value_or("");
  message.link = options.one("link").value_or("");
  message.senderAvatar = number_option(options, "avatar", 0);
  message.timeMs = now_ms();

  for (auto [it, end] = options.values.equal_range("reward"); it != end; ++it) {
    const std::string& text = it->second;
    const auto colon = text.find(':');
    if (colon == std::string::npos) throw UsageError("--reward needs TYPE:AMOUNT");
    const auto type = reward_type_from_text(text.substr(0, colon));
    std::int64_t amount = 0;
    const std::string amountText = text.substr(colon + 1);
    const auto [ptr, ec] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
    // With COIN:50 the type is read from "COIN" and the amount from "50". The split is at the
    // first colon, so COIN:5:6 leaves ":6" unread and is refused, as is an empty amount or an
    // unknown type.
    if (!type || ec != std::errc{} || ptr != amountText.data() + amountText.size() || amountText.empty())
      throw UsageError("--reward " + text + ": needs TYPE:AMOUNT");
    const Reward reward{*type, amount};
    if (const auto problem = check_reward(reward, global); problem != RewardProblem::None)
      throw UsageError("--reward " + text + ": " + describe(problem));
    message.rewards.push_back(reward);
  }

  const auto key = storage.createMessage(message);
  if (!key) throw UsageError("no profile " + *to);
  out << *key << "\n";
  return 0;
}

int dispatch(const Options& options, Storage& storage, std::ostream& out) {
  const auto& w = options.words;
  if (w.size() < 2) throw UsageError("expected a group and an action");
  const std::string what = w[0] + " " + w[1];
  if (what == "profile list") {
    for (const auto& p : storage.listProfiles(number_option(options, "limit", 100))) print_profile(out, p);
    return 0;
  }
  if (what == "profile show") {
    const auto p = storage.findProfile(id_word(options, 2, "profile number"));
    if (!p) throw UsageError("no such profile");
    print_profile(out, *p);
    return 0;
  }
  if (what == "message create") return create_message(options, storage, out);
  if (what == "message list") {
    for (const auto& m : storage.listMessages(number_option(options, "limit", 100))) print_message(out, m);
    return 0;
  }
  if (what == "message show") {
    const auto m = storage.findMessage(id_word(options, 2, "message key"));
    if (!m) throw UsageError("no such message");
    print_message(out, *m);
    return 0;
  }
  throw UsageError("unknown admin command " + what);
}

}  // namespace

// Returns 0 on success, 2 for a wrong command and 1 when the storage fails. The options are read
// inside the try as well, because a missing option value throws there. Other exceptions pass
// through to the caller.
int run_admin(const std::vector<std::string>& args, Storage& storage, std::ostream& out, std::ostream& err) {
  try {
    return dispatch(read_options(args), storage, out);
  } catch (const UsageError& e) {
    err << "admin: " << e.what() << "\n";
    return 2;
  } catch (const StorageError& e) {
    err << "admin: " << e.what() << "\n";
    return 1;
  }
}

// Written by hand: a new action or option in dispatch or create_message has to be added here too.
std::string admin_help() {
  return "  admin profile list [--limit N]\n"
         "  admin profile show PROFILE\n"
         "  admin message create (--to PROFILE | --global) --title TEXT [--content TEXT] [--from NAME]\n"
         "                       [--avatar N] [--link TEXT] [--reward TYPE:AMOUNT]...\n"
         "      TYPE is a name (COIN, KEY, LIVE, ...) or a number; global messages take no LEVEL or NOADS\n"
         "      and keep amounts within the game's caps\n"
         "  admin message list [--limit N]\n"
         "  admin message show KEY\n";
}

}  // namespace gameserver
