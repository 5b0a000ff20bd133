#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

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
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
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

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

}  // namespace

PreferenceStore::PreferenceStore(Context& context, PreferenceStoreDef def)
    : Subsystem(context), file_(std::move(def.file)) {
  std::string error;
  if (file_.empty()) {
    sqlite3_open(":memory:", &db_);
    Exec(db_, kSchema, error);
    return;
  }
  if (OpenFile(error) && LoadAll(error)) return;

  // A file we cannot read is never overwritten: it is moved aside for
  // inspection and the game starts from empty preferences.
  openError_ = fmt::format("preference store {}: {}", file_.string(), error);
  Close();
  values_.clear();
  std::error_code ec;
  if (std::filesystem::exists(file_, ec)) KeepAside();
  std::string retryError;
  if (keptAside_.empty() || !OpenFile(retryError)) {
    log::Error("{}; preferences are kept in memory only", openError_);
    Close();
    file_.clear();
    sqlite3_open(":memory:", &db_);
    Exec(db_, kSchema, retryError);
    return;
  }
  log::Error("{}; moved aside to {}", openError_, keptAside_.string());
}

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::OpenFile(std::string& error) {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync survives a killed process; the size limit keeps the log small.
  if (!Exec(db_, "PRAGMA journal_mode=WAL", error)) return false;
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return false;
  if (!Exec(db_, "PRAGMA journal_size_limit=1048576", error)) return false;
  if (!Exec(db_, kSchema, error)) return false;
  Statement check(db_, "PRAGMA quick_check");
  if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::string_view(verdict) != "ok") {
    error = std::string("corrupt: ") + (verdict ? verdict : "?");
    return false;
  }
  return true;
}

bool PreferenceStore::LoadAll(std::string& error) {
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.ok()) {
    error = sqlite3_errmsg(db_);
    return false;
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
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)));
      }
    }
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void PreferenceStore::KeepAside() {
  const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
  std::filesystem::path aside = file_;
  aside += ".unreadable-" + stamp;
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
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path from = file_, to = aside;
    from += suffix;
    to += suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
  }
  keptAside_ = aside;
}

void PreferenceStore::Close() {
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

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Save() {
  if (!db_ || (dirty_.empty() && !clearAll_)) return true;
  std::string error;
  if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
    log::Error("Saving preferences failed: {}", error);
    return false;
  }
  bool ok = !clearAll_ || Exec(db_, "DELETE FROM prefs", error);
  Statement upsert(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  ok = ok && upsert.ok() && remove.ok();
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const Value* v = Find(*it);
    Statement& stmt = v ? upsert : remove;
    sqlite3_reset(stmt.get());
    stmt.BindText(1, *it);
    if (v) {
      if (const auto* i = std::get_if<std::int32_t>(v)) sqlite3_bind_int(stmt.get(), 2, *i);
      else if (const auto* f = std::get_if<float>(v)) sqlite3_bind_double(stmt.get(), 2, *f);
      else stmt.BindText(2, std::get<std::string>(*v));
    }
    ok = sqlite3_step(stmt.get()) == SQLITE_DONE;
  }
  if (ok) ok = Exec(db_, "COMMIT", error);
  if (!ok) {
    if (error.empty()) error = sqlite3_errmsg(db_);
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    log::Error("Saving preferences failed: {}", error);
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine
