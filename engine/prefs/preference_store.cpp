/*
 * Serves typed preferences from a map in memory and carries the changed ones to a SQLite file on
 * request. Construction opens the file, loads its rows into values_ and settles mode_, which then
 * decides what Save does. Getters read values_ only; setters and deletions change values_ and note
 * the key in dirty_ or raise clearAll_. Save replays those notes in one transaction and forgets
 * them once it has committed. The one connection, db_, serves each open in turn, the scratch
 * copy's included, so Close has to run before the next open.
 */
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include <fmt/chrono.h>

#include "engine/util/log.h"

namespace engine {
namespace {

// Every statement runs with bound parameters; no key or value is ever part of SQL text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void BindText(int i, std::string_view s) {
    // The text outlives the statement's step: SQLite need not copy it.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// The files SQLite keeps beside a database in WAL mode.
constexpr const char* kWalSuffix = "-wal";
constexpr const char* kShmSuffix = "-shm";

std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) { return file += suffix; }

// The value column has no declared type, so SQLite converts nothing on insert: an integer, a float
// and a text keep their storage class, from which LoadAll picks the type again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

}  // namespace

// Preparing these again on every save was most of a save's own cost.
struct PreferenceStore::SaveStatements {
  // BEGIN IMMEDIATE takes the write lock up front, so another writer shows up as a failed BEGIN,
  // before any row is touched. ?2 occurs twice in the upsert but is bound once.
  explicit SaveStatements(sqlite3* db)
      : begin(db, "BEGIN IMMEDIATE"),
        upsert(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2"),
        remove(db, "DELETE FROM prefs WHERE key = ?1"),
        commit(db, "COMMIT") {}
  bool ok() const { return begin.ok() && upsert.ok() && remove.ok() && commit.ok(); }
  Statement begin, upsert, remove, commit;
};

namespace {

// Runs a kept statement once and leaves it reset, holding nothing open.
bool Run(const Statement& statement) {
  // None of the kept statements returns rows, so anything but SQLITE_DONE is a failure. The reset
  // leaves old bindings in place; Save binds afresh before each run.
  const bool done = sqlite3_step(statement.get()) == SQLITE_DONE;
  sqlite3_reset(statement.get());
  return done;
}

}  // namespace

PreferenceStore::PreferenceStore(Context& context, PreferenceStoreDef def)
    : Subsystem(context), file_(std::move(def.file)) {
  if (!file_.empty()) OpenAtStart(def);
}

// Closing writes nothing: changes still noted in dirty_ are lost unless Save ran first.
PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::OpenAtStart(const PreferenceStoreDef& def) {
  std::string error;
  Failure failure = Failure::kNone;
  // At least one try is made, even for openTries of 0. With the defaults, a file that answers busy
  // at once is tried at about 0, 500 and 1000 ms, and the last try is waited out too.
  for (int attempt = 0; attempt < std::max(1, def.openTries); ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    failure = OpenFile(file_, def.openLockWait, error);
    if (failure == Failure::kNone) failure = LoadAll(error);
    if (failure == Failure::kNone) {
      mode_ = Mode::kFile;
      return;
    }
    // The next OpenFile overwrites db_, so the connection has to go first, even one whose open
    // failed. LoadAll may have stopped midway, hence the clear.
    Close();
    values_.clear();
    if (failure != Failure::kBusy) break;
    // SQLite may answer "busy" at once (without calling its busy handler): wait the try out.
    std::this_thread::sleep_until(start + def.openLockWait);
  }
  openError_ = fmt::format("preference store {}: {}", file_.string(), error);

  if (failure == Failure::kUnreadable) {
    // A file we cannot read is never overwritten: it is moved aside for
    // inspection and the game starts from empty preferences.
    KeepAside();
    if (keptAside_.empty()) {
      mode_ = Mode::kStranded;
      log::Error("{}; it cannot be moved aside, so nothing is saved in this run", openError_);
      return;
    }
    log::Error("{}; moved aside to {}", openError_, keptAside_.string());
    std::string freshError;
    if (OpenFile(file_, def.openLockWait, freshError) == Failure::kNone) {
      mode_ = Mode::kFile;
      return;
    }
    Close();
    mode_ = Mode::kDetached;
    log::Error("preference store {}: a fresh file cannot be made ({}); each save tries again", file_.string(),
               freshError);
    return;
  }

  // Busy, or not usable for another reason: the file may well be sound, so it
  // stays where it is and the game runs on what it holds.
  std::error_code ec;
  // An error while looking counts as "exists": only a file known to be absent lets the game start
  // empty without trying a copy.
  const bool exists = std::filesystem::exists(file_, ec) || ec;
  std::string copyError;
  if (!exists || LoadCopy(copyError)) {
    mode_ = Mode::kDetached;
    log::Error("{}; running on {}, and each save tries the file again", openError_,
               exists ? "an in-memory copy of it" : "preferences kept in memory");
    return;
  }
  values_.clear();
  mode_ = Mode::kStranded;
  log::Error("{}; no copy of it could be read either ({}), so it is left untouched and nothing is saved in this run",
             openError_, copyError);
}

// Sorts the connection's latest error, so it has to run before any further call on db, Close
// included. A null db means SQLite could not allocate the handle and counts as kUnavailable.
PreferenceStore::Failure PreferenceStore::FailureOf(sqlite3* db) {
  switch (db ? sqlite3_errcode(db) : SQLITE_NOMEM) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Failure::kBusy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Failure::kUnreadable;
    default:
      return Failure::kUnavailable;
  }
}

PreferenceStore::Failure PreferenceStore::OpenFile(const std::filesystem::path& file,
                                                   std::chrono::milliseconds lockWait, std::string& error) {
  // Even a failed open can leave a handle in db_, so callers Close after any failure. Opening
  // reads nothing of the file yet: one that is not a database first fails at the statements below.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    return FailureOf(db_);
  }
  sqlite3_busy_timeout(db_, static_cast<int>(lockWait.count()));
  // A close leaves the log for the next open to fold in: every save in it is committed
  // already, and the checkpoint's syncs and the log's removal would hold the program's exit.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // WAL with NORMAL sync survives a killed process; the size limit keeps the log small.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA journal_size_limit=1048576",
                          kSchema})
    if (!Exec(db_, sql, error)) return FailureOf(db_);
  Statement check(db_, "PRAGMA quick_check");
  if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW) {
    error = sqlite3_errmsg(db_);
    return FailureOf(db_);
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  // Here the check itself ran without error and reported damage as a row of text, so FailureOf
  // would find no error code to go by.
  if (!verdict || std::string_view(verdict) != "ok") {
    error = std::string("corrupt: ") + (verdict ? verdict : "?");
    return Failure::kUnreadable;
  }
  return Failure::kNone;
}

// Adds to values_ without clearing it, and an error midway leaves the rows read so far: callers
// clear the map on failure.
PreferenceStore::Failure PreferenceStore::LoadAll(std::string& error) {
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.ok()) {
    error = sqlite3_errmsg(db_);
    return FailureOf(db_);
  }
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER:
        values_[key] = static_cast<std::int32_t>(sqlite3_column_int(select.get(), 1));
        break;
      case SQLITE_FLOAT:
        values_[key] = static_cast<float>(sqlite3_column_double(select.get(), 1));
        break;
      // Text lands here, and so do blobs and nulls; a null gives a null pointer and 0 bytes, hence
      // an empty string.
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)));
      }
    }
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return FailureOf(db_);
  }
  return Failure::kNone;
}

// Reads the file and its write-ahead log as they stand, through copies in a
// scratch directory: a lock held by another process does not stop plain reads.
bool PreferenceStore::LoadCopy(std::string& error) {
  std::error_code ec;
  // Process id and object address keep two running stores out of each other's directory. Once ec
  // is set, the remaining copies are skipped.
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                    fmt::format("nembrix-prefs-{}-{}", ::getpid(), static_cast<const void*>(this));
  if (!ec) std::filesystem::create_directories(dir, ec);
  const std::filesystem::path copy = dir / file_.filename();
  // The shared-memory file is not copied: it is only an index over the log, and SQLite rebuilds it
  // on opening.
  for (const char* suffix : {"", kWalSuffix}) {
    if (ec) break;
    const std::filesystem::path from = WithSuffix(file_, suffix);
    if (*suffix == '\0' || std::filesystem::exists(from, ec)) std::filesystem::copy_file(from, WithSuffix(copy, suffix), ec);
  }
  Failure failure = Failure::kUnavailable;
  if (ec) {
    error = "cannot copy it: " + ec.message();
  } else {
    // db_ points at the copy only inside this branch; Close lets go of it before the directory is
    // removed and before Reopen turns to file_.
    failure = OpenFile(copy, std::chrono::milliseconds(0), error);
    if (failure == Failure::kNone) failure = LoadAll(error);
    Close();
  }
  std::filesystem::remove_all(dir, ec);
  if (failure != Failure::kNone) values_.clear();
  return failure == Failure::kNone;
}

// Does not load the file's rows: values_ may hold newer changes, and Save then writes only the
// noted ones, leaving the file's other rows alone unless DeleteAll was called.
bool PreferenceStore::Reopen(std::chrono::milliseconds lockWait) {
  std::string error;
  if (OpenFile(file_, lockWait, error) != Failure::kNone) {
    Close();
    log::Error("Saving preferences failed: {} still cannot be used ({}); the next save tries again", file_.string(),
               error);
    return false;
  }
  mode_ = Mode::kFile;
  log::Info("Preference store {} can be used again", file_.string());
  return true;
}

void PreferenceStore::KeepAside() {
  const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
  std::filesystem::path aside = file_;
  aside += ".unreadable-" + stamp;
  // On POSIX a rename replaces an existing target file, so a free name is sought: a second file
  // with the same stamp gets "-2", a third "-3".
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file_;
    aside += fmt::format(".unreadable-{}-{}", stamp, n);
  }
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    log::Error("Cannot move {} aside: {}", file_.string(), ec.message());
    return;
  }
  // SQLite finds these by name, so a log left behind would sit beside the fresh database made at
  // file_. They follow only once the main file has moved, which keeps the set together when that
  // rename fails.
  for (const char* suffix : {kWalSuffix, kShmSuffix}) {
    const std::filesystem::path from = WithSuffix(file_, suffix);
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(aside, suffix), ec);
  }
  keptAside_ = aside;
}

void PreferenceStore::Close() {
  statements_.reset();  // a connection with statements left open would not close
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceStore::Has(std::string_view key) const { return Find(key) != nullptr; }

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<std::int32_t>(*v) ? std::get<std::int32_t>(*v) : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

// Only the key is noted; Save looks up the value it has by then, so several sets between two saves
// write one row.
void PreferenceStore::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  dirty_.emplace(key);
}

// Earlier notes are dropped because the full DELETE covers them; keys set afterwards are noted
// anew. SetInt("a", 1), DeleteAll, SetInt("b", 2) saves as a DELETE of all rows, then an upsert of
// "b".
void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Save(std::chrono::milliseconds lockWait) {
  if (dirty_.empty() && !clearAll_) return true;
  switch (mode_) {
    case Mode::kMemory:
      Committed();
      return true;
    case Mode::kStranded:
      log::Error("Saving preferences failed: {} could not be read and is not written over", file_.string());
      return false;
    case Mode::kDetached:
      if (!Reopen(lockWait)) return false;
      break;
    case Mode::kFile:
      break;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(lockWait.count()));
  if (!statements_) statements_ = std::make_unique<SaveStatements>(db_);
  SaveStatements& sql = *statements_;
  if (!sql.ok() || !Run(sql.begin)) {
    log::Error("Saving preferences failed: {}", sqlite3_errmsg(db_));
    statements_.reset();  // prepared again at the next save
    return false;
  }
  std::string error;
  // The full delete comes before the upserts; the other way round it would wipe the rows just
  // written.
  bool ok = !clearAll_ || Exec(db_, "DELETE FROM prefs", error);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    // A noted key without a value was deleted. The bound texts live in dirty_ and values_, which
    // do not change during the loop.
    const Value* v = Find(*it);
    Statement& stmt = v ? sql.upsert : sql.remove;
    stmt.BindText(1, *it);
    if (v) {
      if (const auto* i = std::get_if<std::int32_t>(v)) sqlite3_bind_int(stmt.get(), 2, *i);
      else if (const auto* f = std::get_if<float>(v)) sqlite3_bind_double(stmt.get(), 2, *f);
      else stmt.BindText(2, std::get<std::string>(*v));
    }
    ok = Run(stmt);
  }
  if (ok) ok = Run(sql.commit);
  if (!ok) {
    // The connection's message is read before ROLLBACK can replace it. dirty_ and clearAll_ stay
    // untouched, so the next save repeats the whole set.
    if (error.empty()) error = sqlite3_errmsg(db_);
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    log::Error("Saving preferences failed: {}", error);
    return false;
  }
  Committed();
  return true;
}

void PreferenceStore::Committed() {
  // A key counts once per save however often it was set: three SetInt calls and one Save add 1.
  for (const std::string& key : dirty_) ++commits_[key];
  dirty_.clear();
  clearAll_ = false;
}

std::uint32_t PreferenceStore::CommitCount(std::string_view key) const {
  const auto found = commits_.find(key);
  return found == commits_.end() ? 0 : found->second;
}

}  // namespace engine
