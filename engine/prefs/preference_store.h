#pragma once
// The game's key-value preferences: typed values (int, float, text) in one
// SQLite file (WAL). Changes live in memory until Save, which writes them all
// in one transaction, so a crash keeps either the old or the new values.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/subsystem.h"

struct sqlite3;

namespace engine {

struct PreferenceStoreDef {
  /// The database file; empty keeps the preferences in memory only.
  std::filesystem::path file;
};

class PreferenceStore final : public Subsystem {
 public:
  PreferenceStore(Context& context, PreferenceStoreDef def);
  ~PreferenceStore() override;

  /// True when the key holds a value of any type.
  bool Has(std::string_view key) const;
  /// The value, or `fallback` when the key is absent or holds another type.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes every change since the last save in one transaction; false (and
  /// the changes kept for the next save) when the write failed.
  bool Save();

  /// True when the values are kept in a file (false after an open failure).
  bool persistent() const { return db_ != nullptr && !file_.empty(); }
  /// Why the file could not be used as it was; empty when it opened cleanly.
  const std::string& openError() const { return openError_; }
  /// Where an unreadable database was moved to; empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  bool OpenFile(std::string& error);
  bool LoadAll(std::string& error);
  void KeepAside();
  void Close();
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;
  std::string openError_;
  std::filesystem::path keptAside_;
};

}  // namespace engine
