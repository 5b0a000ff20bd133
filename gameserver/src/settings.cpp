/*
 * Builds the server's Settings from up to three layers: a JSON file, then the environment, then
 * command-line flags, each overriding the one before. One table of keys drives all of them, along
 * with the help text. Every layer is first turned into "--key=value" arguments and then run
 * through CLI11 by apply, so the same checks hold wherever a value comes from. Settings::http then
 * copies the part the HTTP server needs.
 */
#include "settings.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <limits>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace gameserver {
namespace {

constexpr const char* kConfigEnv = "NEMBRIX_SERVER_CONFIG";
constexpr const char* kSecretKey = "postgres-url";

// One setting: its flag and file key, and how it binds to Settings; the environment
// name is NEMBRIX_SERVER_ + the key in upper case.
struct Key {
  const char* name;
  const char* help;
  // Registers the setting on a parser so that parsing writes straight into the given Settings;
  // called once for each layer, with a new parser.
  std::function<CLI::Option*(CLI::App&, Settings&, const std::string& flag)> bind;
};

template <class T>
Key number(const char* name, const char* help, T Settings::*field, T min, T max) {
  // Captured by value, because the function is kept in the static table long after this call's
  // parameters are gone. Both ends of the range are allowed.
  return {name, help, [=](CLI::App& app, Settings& s, const std::string& flag) {
            return app.add_option(flag, s.*field, help)->check(CLI::Range(min, max));
          }};
}

Key text(const char* name, const char* help, std::string Settings::*field) {
  return {name, help,
          [=](CLI::App& app, Settings& s, const std::string& flag) { return app.add_option(flag, s.*field, help); }};
}

template <class T>
Key backup_limit(const char* name, const char* help, T BackupLimits::*field) {
  return {name, help, [=](CLI::App& app, Settings& s, const std::string& flag) {
            // Zero is refused here, so it cannot be used to mean "no limit".
            return app.add_option(flag, s.backup.*field, help)->check(CLI::PositiveNumber);
          }};
}

Key token_rule(const char* name, const char* help, int TokenRules::*field) {
  return {name, help, [=](CLI::App& app, Settings& s, const std::string& flag) {
            return app.add_option(flag, s.tokens.*field, help)->check(CLI::Range(1, 1000));
          }};
}

Key gn_limit(const char* name, const char* help, double GnLimits::*field) {
  return {name, help, [=](CLI::App& app, Settings& s, const std::string& flag) {
            return app.add_option(flag, s.gn.*field, help)->check(CLI::PositiveNumber);
          }};
}

const std::vector<Key>& keys() {
  constexpr auto sizeMax = std::numeric_limits<std::size_t>::max();
  // Built on the first call and never changed, so the pointers find_key returns stay valid. A key
  // added here is at once accepted in the file and the environment, listed in the help and, unless
  // it is the secret key, taken as a flag.
  static const std::vector<Key> table = {
      {"storage", "sqlite (default) or postgresql",
       [](CLI::App& app, Settings& s, const std::string& flag) {
         return app.add_option(flag, s.storage, "sqlite (default) or postgresql")
             ->check(CLI::IsMember({"sqlite", "postgresql"}));
       }},
      text("sqlite-path", "the SQLite database file", &Settings::sqlitePath),
      text(kSecretKey, "libpq connection string (a secret: environment or settings file only, never a flag)",
           &Settings::postgresUrl),
      text("listen-address", "address to bind (default 127.0.0.1)", &Settings::listenAddress),
      number("port", "port to bind (default 8080; 0 picks a free one)", &Settings::port, 0, 65535),
      number<std::size_t>("max-body-bytes", "largest request body accepted, in any framing", &Settings::maxBodyBytes,
                          1, sizeMax),
      backup_limit("max-backup-bytes", "largest backup text accepted", &BackupLimits::maxTextBytes),
      backup_limit("max-inflated-bytes", "largest size a backup may inflate to", &BackupLimits::maxInflatedBytes),
      token_rule("tokens-kept", "how many recent tokens of a profile stay valid, of the fresh ones and of each device's",
                 &TokenRules::keep),
      token_rule("devices-kept", "devices of a profile signed in at once; past them a fresh sign-in gets 429",
                 &TokenRules::devices),
      number("threads", "worker threads for the storage work (0: one per hardware thread)", &Settings::threads, 0,
             4096),
      number("io-threads", "threads on the sockets (0: one per hardware thread)", &Settings::ioThreads, 0,
             256),
      number<std::size_t>("max-header-bytes", "largest request header accepted", &Settings::maxHeaderBytes, 256,
                          1024 * 1024),
      number("request-timeout-ms", "time a request has from its first byte to its last", &Settings::requestTimeoutMs,
             1, 3'600'000),
      number("idle-timeout-ms", "time a keep-alive connection may wait for its next request",
             &Settings::idleTimeoutMs, 1, 3'600'000),
      number<std::size_t>("max-connections", "open connections in all; past it, new ones get 503",
                          &Settings::maxConnections, 1, sizeMax),
      number<std::size_t>("max-connections-per-address", "open connections from one client address",
                          &Settings::maxConnectionsPerAddress, 1, sizeMax),
      number<std::size_t>("max-slow-requests-per-address",
                          "connections from one address whose request is not in whole after a second",
                          &Settings::maxSlowRequestsPerAddress, 1, sizeMax),
      gn_limit("gn-per-minute-per-id", "\"gn\" requests a minute for one platform id", &GnLimits::perMinutePerId),
      gn_limit("gn-per-minute-per-address", "\"gn\" requests a minute from one client address",
               &GnLimits::perMinutePerAddress),
  };
  return table;
}

const Key* find_key(const std::string& name) {
  for (const auto& key : keys())
    if (name == key.name) return &key;
  return nullptr;
}

std::string env_name(const char* key) {
  std::string out = "NEMBRIX_SERVER_";
  // "io-threads" becomes NEMBRIX_SERVER_IO_THREADS.
  for (const char* c = key; *c; ++c) out += *c == '-' ? '_' : static_cast<char>(std::toupper(*c));
  return out;
}

// Reads one layer of settings, given as "--key=value" arguments, over `settings`.
// `source` names the layer in errors, and `nameOf` how a key is spelt there.
void apply(Settings& settings, const std::vector<std::string>& args, const std::string& source,
           const std::function<std::string(const char* key)>& nameOf) {
  // A new parser for each layer, over the same Settings: an option absent from `args` leaves its
  // field alone, which is how values of earlier layers survive.
  CLI::App app;
  app.set_help_flag();
  app.allow_extras(false);
  for (const auto& key : keys()) key.bind(app, settings, std::string("--") + key.name);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // CLI11 names the flag and the rule; a value it quotes is never the secret, which takes any text.
    std::string what = e.what();
    for (const auto& key : keys()) {
      // The colon makes the whole name match, so "--max-connections:" is not found in an error
      // about "--max-connections-per-address:". In the environment layer a message beginning
      // "--port:" then begins "NEMBRIX_SERVER_PORT:".
      const std::string flag = std::string("--") + key.name + ":";
      if (what.rfind(flag, 0) == 0) what = nameOf(key.name) + ":" + what.substr(flag.size());
    }
    throw SettingsError(source + ": " + what);
  }
}

// A JSON settings file as "--key=value" arguments.
std::vector<std::string> read_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SettingsError("cannot read settings file " + path);
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so meets the same error as an array or a bare number.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) throw SettingsError("settings file " + path + " is not a JSON object");
  std::vector<std::string> args;
  for (const auto& [name, value] : doc.items()) {
    if (!find_key(name)) throw SettingsError("settings file " + path + ": unknown key " + name);
    // Text is passed on without its JSON quotes, and a number as its JSON form, so 8080 and "8080"
    // give the same argument. Booleans, null, arrays and nested objects are refused.
    if (value.is_string()) args.push_back("--" + name + "=" + value.get<std::string>());
    else if (value.is_number()) args.push_back("--" + name + "=" + value.dump());
    else throw SettingsError("settings file " + path + ": " + name + " must be text or a number");
  }
  return args;
}

// Gives "port" for both "--port=80" and "--port"; without an "=" the count is still huge and
// substr stops at the end. An empty result means the argument is not a flag.
std::string flag_name(const std::string& arg) { return arg.rfind("--", 0) == 0 ? arg.substr(2, arg.find('=') - 2) : ""; }

}  // namespace

HttpOptions Settings::http(std::FILE* log) const {
  HttpOptions options;
  options.maxBodyBytes = maxBodyBytes;
  options.threads = threads;
  options.log = log;
  options.ioThreads = ioThreads;
  options.maxHeaderBytes = maxHeaderBytes;
  options.requestTimeout = std::chrono::milliseconds(requestTimeoutMs);
  options.idleTimeout = std::chrono::milliseconds(idleTimeoutMs);
  options.maxConnections = maxConnections;
  options.maxConnectionsPerAddress = maxConnectionsPerAddress;
  options.maxSlowRequestsPerAddress = maxSlowRequestsPerAddress;
  return options;
}

// The flags are gone through first but applied last: the file to read may be named among them, and
// it has to be the lowest layer. A --config flag replaces the path from the environment, and with
// no path the file layer is skipped.
Settings load_settings(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  std::string file;
  if (auto it = env.find(kConfigEnv); it != env.end()) file = it->second;
  std::vector<std::string> flags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string name = flag_name(arg);
    if (name.empty()) throw SettingsError("unexpected argument " + arg);
    // Refused before the value is looked at, so the message never repeats it.
    if (name == kSecretKey)
      throw SettingsError("--postgres-url is not taken as a flag: the process list would show its password; set " +
                          env_name(kSecretKey) + " or \"postgres-url\" in the settings file (--config)");
    const bool inline_value = arg.find('=') != std::string::npos;
    if (!inline_value && i + 1 >= args.size()) throw SettingsError("flag " + arg + " needs a value");
    // Splits at the first "=", so a value may contain more of them. In the two-argument form the
    // next argument is taken whatever it looks like, and the increment keeps the loop from reading
    // it as a flag.
    const std::string value = inline_value ? arg.substr(arg.find('=') + 1) : args[++i];
    if (name == "config") file = value;
    else flags.push_back("--" + name + "=" + value);
  }

  Settings settings;
  auto asFlag = [](const char* key) { return std::string("--") + key; };
  if (!file.empty()) apply(settings, read_file(file), "settings file " + file, [](const char* key) { return std::string(key); });
  std::vector<std::string> fromEnv;
  // Goes through the known keys rather than the environment, so a misspelt variable is ignored,
  // unlike a misspelt key in the file.
  for (const auto& key : keys())
    if (auto it = env.find(env_name(key.name)); it != env.end()) fromEnv.push_back(std::string("--") + key.name + "=" + it->second);
  // With port 8080 in the file, 9000 in the environment and 9100 as a flag, the result is 9100.
  // Each layer is checked as it is applied, so an invalid value in the file is an error even if a
  // flag would override it.
  apply(settings, fromEnv, "environment", env_name);
  apply(settings, flags, "flags", asFlag);

  // Can only be checked once all layers are in, as the storage may be chosen in one and the
  // connection string given in another.
  if (settings.storage == "postgresql" && settings.postgresUrl.empty())
    throw SettingsError("storage postgresql needs " + env_name(kSecretKey) + " or postgres-url in the settings file");
  return settings;
}

// "config" is named apart because it is not in the table: it says where a layer is and is not a
// setting itself.
bool is_settings_flag(const std::string& name) { return name == "config" || find_key(name) != nullptr; }

std::map<std::string, std::string> process_environment() {
  std::map<std::string, std::string> env;
  // The array ends with a null pointer.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Only the first "=" separates, so values keep theirs. Should a name occur twice, emplace
    // keeps the first.
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return env;
}

std::string settings_help() {
  std::string out = "  --config FILE  (" + std::string(kConfigEnv) + ")  JSON settings file with the keys below\n";
  for (const auto& key : keys())
    out += "  --" + std::string(key.name) + "  (" + env_name(key.name) + ")  " + key.help + "\n";
  return out;
}

}  // namespace gameserver
