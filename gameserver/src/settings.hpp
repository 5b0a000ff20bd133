#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "auth.hpp"
#include "backup_check.hpp"
#include "http_front.hpp"

namespace gameserver {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Settings {
  std::string storage = "sqlite";                 // "sqlite" or "postgresql"
  std::string sqlitePath = "nembrix-server.db";
  std::string postgresUrl;                        // a libpq connection string; a secret, never logged
  std::string listenAddress = "127.0.0.1";
  int port = 8080;
  std::size_t maxBodyBytes = 128 * 1024;
  BackupLimits backup;
  TokenRules tokens;
  int threads = 0;                                // worker threads; 0: one per hardware thread
  int ioThreads = 0;                              // socket threads; 0: one per hardware thread
  std::size_t maxHeaderBytes = 8 * 1024;
  int requestTimeoutMs = 10'000;
  int idleTimeoutMs = 5'000;
  std::size_t maxConnections = 10'000;
  std::size_t maxConnectionsPerAddress = 256;
  std::size_t maxSlowRequestsPerAddress = 32;
  GnLimits gn;

  // The HTTP front's part of these settings, logging to `log`.
  HttpOptions http(std::FILE* log) const;
};

// Settings from, in rising precedence: defaults, a JSON settings file (`--config` or
// NEMBRIX_SERVER_CONFIG), NEMBRIX_SERVER_* environment variables, `--key=value` flags.
// `args` are the flags only; anything else is an error. The PostgreSQL connection
// string is refused as a flag: it may hold a password, which argv shows to every user.
Settings load_settings(const std::vector<std::string>& args, const std::map<std::string, std::string>& env);

// Whether `--name` is a settings flag (or --config), for commands that mix their own options in.
bool is_settings_flag(const std::string& name);

// The environment of this process as a map, for load_settings.
std::map<std::string, std::string> process_environment();

// The keys and what they mean, for --help.
std::string settings_help();

}  // namespace gameserver
