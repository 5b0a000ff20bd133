#pragma once
// The game's key-value preferences: typed values (int, float, text) in one
// SQLite file (WAL). Changes live in memory until Save, which writes them all
// in one transaction, so a crash keeps either the old or the new values.
//
// A file that is not a database, or fails its quick check, is moved aside and
// the game starts from empty preferences. A file that is only busy (another
// process holds it locked) or cannot be opened for writing is never moved:
// the store reads a copy of it, runs on that in memory, and tries the file
// again at every save until one lands.

#include <chrono>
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
  /// How long each try to open a busy file waits for its lock, and how many tries are made.
  std::chrono::milliseconds openLockWait{500};
  int openTries = 3;
};

class PreferenceStore final : public Subsystem {
 public:
  /// How long an ordinary save waits for another process's lock: a frame's
  /// save must not stall the game; a failed save is tried again at the next.
  static constexpr std::chrono::milliseconds kBriefLockWait{200};
  /// How long the save at quit waits out a lock: it is the last chance.
  static constexpr std::chrono::milliseconds kQuitLockWait{5000};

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

  /// Writes every change since the last save in one transaction, waiting at
  /// most `lockWait` for another process's lock; false (and the changes kept
  /// for the next save) when the write failed.
  bool Save(std::chrono::milliseconds lockWait = kBriefLockWait);

  /// True when saves go to a file: open, or waiting to be reopened at the next save.
  bool persistent() const { return mode_ == Mode::kFile || mode_ == Mode::kDetached; }
  /// True while the store runs in memory because the file could not be opened; each save tries it again.
  bool detached() const { return mode_ == Mode::kDetached; }
  /// Why the file could not be used as it was; empty when it opened cleanly.
  const std::string& openError() const { return openError_; }
  /// How many saves have committed a change of this key since the store opened.
  std::uint32_t CommitCount(std::string_view key) const;
  /// Where an unreadable database was moved to; empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

 private:
  // A save went through: its changes are counted and forgotten.
  void Committed();
  using Value = std::variant<std::int32_t, float, std::string>;

  enum class Mode {
    kMemory,    ///< no file was asked for: saves keep the values in memory
    kFile,      ///< the file is open
    kDetached,  ///< running on a copy of the file (or on nothing, when there was none); each save tries it again
    kStranded,  ///< a file that could be neither read nor moved aside: it is never written over, saves fail
  };
  /// Why opening or reading the file failed.
  enum class Failure {
    kNone,
    kBusy,        ///< locked by another connection: wait, never move aside
    kUnreadable,  ///< not a database, or it fails its quick check
    kUnavailable, ///< any other trouble (permissions, a full disk): the file may be sound
  };

  static Failure FailureOf(sqlite3* db);
  void OpenAtStart(const PreferenceStoreDef& def);
  /// Opens `file` into db_ with the pragmas and the schema, and checks it.
  Failure OpenFile(const std::filesystem::path& file, std::chrono::milliseconds lockWait, std::string& error);
  /// Reads every value of db_ into values_.
  Failure LoadAll(std::string& error);
  bool LoadCopy(std::string& error);
  bool Reopen(std::chrono::milliseconds lockWait);
  void KeepAside();
  void Close();
  void Set(std::string_view key, Value value);
  /// The save's statements on db_, prepared at its first save and kept until it closes.
  struct SaveStatements;
  const Value* Find(std::string_view key) const;

  std::filesystem::path file_;
  Mode mode_ = Mode::kMemory;
  sqlite3* db_ = nullptr;
  std::unique_ptr<SaveStatements> statements_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  std::map<std::string, std::uint32_t, std::less<>> commits_;
  bool clearAll_ = false;
  std::string openError_;
  std::filesystem::path keptAside_;
};

}  // namespace engine
