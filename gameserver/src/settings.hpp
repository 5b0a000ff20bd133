#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "backup_check.hpp"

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
  int tokensKept = 4;
  int threads = 0;                                // 0: one per hardware thread
};

// Settings from, in rising precedence: defaults, a JSON settings file (`--config` or
// NEMBRIX_SERVER_CONFIG), NEMBRIX_SERVER_* environment variables, `--key=value` flags.
// `args` are the flags only; anything else is an error.
Settings load_settings(const std::vector<std::string>& args, const std::map<std::string, std::string>& env);

// Whether `--name` is a settings flag (or --config), for commands that mix their own options in.
bool is_settings_flag(const std::string& name);

// The environment of this process as a map, for load_settings.
std::map<std::string, std::string> process_environment();

// The keys and what they mean, for --help.
std::string settings_help();

}  // namespace gameserver
