#pragma once
// The game's settings: built-in defaults, then a settings file (JSON object or
// key=value lines), then NEMBRIX_* environment variables, then command-line
// overrides, each later source winning. Only known keys are accepted
// (engine/settings/setting_keys.h). Secret values are never logged.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/settings/secret.h"

namespace engine {

struct SettingsSource {
  /// A settings file; empty for none.
  std::filesystem::path file;
  /// Environment entries "NAME=VALUE" (main passes the process environment; tests pass their own).
  std::vector<std::string> environment;
  /// "key=value" overrides from the command line.
  std::vector<std::string> overrides;
};

class Settings final : public Subsystem {
 public:
  Settings(Context& context, SettingsSource source = {});

  /// The text value of a known key (its default when no source set it).
  std::string GetString(std::string_view key) const;
  /// The value read as a number; the default's value when it does not parse.
  double GetDouble(std::string_view key) const;
  /// The value read as true/false (also 1/0, yes/no, on/off).
  bool GetBool(std::string_view key) const;
  /// A secret key's value.
  Secret GetSecret(std::string_view key) const;

  /// Sets a known key's value (tests and tools); false for an unknown key.
  bool Set(std::string_view key, std::string value);

  /// What could not be read: unknown keys, unreadable file, malformed lines.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void ReadFile(const std::filesystem::path& file);
  void Apply(std::string_view key, std::string value, std::string_view from);

  std::map<std::string, std::string, std::less<>> values_;
  std::vector<std::string> errors_;
};

}  // namespace engine
