#include "settings.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>

extern char** environ;

namespace gameserver {
namespace {

template <class Int>
Int parse_number(const std::string& key, const std::string& text, Int min) {
  Int value{};
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || text.empty() || value < min)
    throw SettingsError("setting " + key + ": expected a whole number of at least " + std::to_string(min));
  return value;
}

struct Key {
  const char* name;  // flag and file key; the environment name is NEMBRIX_SERVER_ + upper case
  const char* help;
  std::function<void(Settings&, const std::string&, const std::string&)> set;
};

const std::array<Key, 10>& keys() {
  static const std::array<Key, 10> table{{
      {"storage", "sqlite (default) or postgresql",
       [](Settings& s, const std::string& k, const std::string& v) {
         if (v != "sqlite" && v != "postgresql") throw SettingsError("setting " + k + ": sqlite or postgresql");
         s.storage = v;
       }},
      {"sqlite-path", "the SQLite database file",
       [](Settings& s, const std::string&, const std::string& v) { s.sqlitePath = v; }},
      {"postgres-url", "libpq connection string (secret: prefer the environment or the file)",
       [](Settings& s, const std::string&, const std::string& v) { s.postgresUrl = v; }},
      {"listen-address", "address to bind (default 127.0.0.1)",
       [](Settings& s, const std::string&, const std::string& v) { s.listenAddress = v; }},
      {"port", "port to bind (default 8080; 0 picks a free one)",
       [](Settings& s, const std::string& k, const std::string& v) {
         s.port = parse_number<int>(k, v, 0);
         if (s.port > 65535) throw SettingsError("setting " + k + ": at most 65535");
       }},
      {"max-body-bytes", "largest request body accepted",
       [](Settings& s, const std::string& k, const std::string& v) { s.maxBodyBytes = parse_number<std::size_t>(k, v, 1); }},
      {"max-backup-bytes", "largest backup text accepted",
       [](Settings& s, const std::string& k, const std::string& v) {
         s.backup.maxTextBytes = parse_number<std::size_t>(k, v, 1);
       }},
      {"max-inflated-bytes", "largest size a backup may inflate to",
       [](Settings& s, const std::string& k, const std::string& v) {
         s.backup.maxInflatedBytes = parse_number<std::size_t>(k, v, 1);
       }},
      {"tokens-kept", "how many recent tokens of a profile stay valid",
       [](Settings& s, const std::string& k, const std::string& v) { s.tokensKept = parse_number<int>(k, v, 1); }},
      {"threads", "request threads (0: one per hardware thread)",
       [](Settings& s, const std::string& k, const std::string& v) { s.threads = parse_number<int>(k, v, 0); }},
  }};
  return table;
}

const Key* find_key(const std::string& name) {
  for (const auto& key : keys())
    if (name == key.name) return &key;
  return nullptr;
}

std::string env_name(const char* key) {
  std::string out = "NEMBRIX_SERVER_";
  for (const char* c = key; *c; ++c) out += *c == '-' ? '_' : static_cast<char>(std::toupper(*c));
  return out;
}

void apply_file(Settings& settings, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SettingsError("cannot read settings file " + path);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) throw SettingsError("settings file " + path + " is not a JSON object");
  for (const auto& [name, value] : doc.items()) {
    const Key* key = find_key(name);
    if (!key) throw SettingsError("settings file " + path + ": unknown key " + name);
    if (value.is_string()) key->set(settings, name, value.get<std::string>());
    else if (value.is_number_integer()) key->set(settings, name, value.dump());
    else throw SettingsError("settings file " + path + ": " + name + " must be text or a whole number");
  }
}

// Splits "--key=value" or "--key value" flags into pairs.
std::vector<std::pair<std::string, std::string>> read_flags(const std::vector<std::string>& args) {
  std::vector<std::pair<std::string, std::string>> flags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) throw SettingsError("unexpected argument " + arg);
    const auto eq = arg.find('=');
    if (eq != std::string::npos) {
      flags.emplace_back(arg.substr(2, eq - 2), arg.substr(eq + 1));
    } else {
      if (i + 1 >= args.size()) throw SettingsError("flag " + arg + " needs a value");
      flags.emplace_back(arg.substr(2), args[++i]);
    }
  }
  return flags;
}

}  // namespace

Settings load_settings(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  const auto flags = read_flags(args);
  Settings settings;

  std::string file;
  if (auto it = env.find("NEMBRIX_SERVER_CONFIG"); it != env.end()) file = it->second;
  for (const auto& [name, value] : flags)
    if (name == "config") file = value;
  if (!file.empty()) apply_file(settings, file);

  for (const auto& key : keys())
    if (auto it = env.find(env_name(key.name)); it != env.end()) key.set(settings, env_name(key.name), it->second);

  for (const auto& [name, value] : flags) {
    if (name == "config") continue;
    const Key* key = find_key(name);
    if (!key) throw SettingsError("unknown flag --" + name);
    key->set(settings, "--" + name, value);
  }
  if (settings.storage == "postgresql" && settings.postgresUrl.empty())
    throw SettingsError("storage postgresql needs postgres-url");
  return settings;
}

bool is_settings_flag(const std::string& name) { return name == "config" || find_key(name) != nullptr; }

std::map<std::string, std::string> process_environment() {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return env;
}

std::string settings_help() {
  std::string out = "  --config FILE  (NEMBRIX_SERVER_CONFIG)  JSON settings file with the keys below\n";
  for (const auto& key : keys())
    out += "  --" + std::string(key.name) + "  (" + env_name(key.name) + ")  " + key.help + "\n";
  return out;
}

}  // namespace gameserver
