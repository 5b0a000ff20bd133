#include "sqlite_storage.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "connection_pool.hpp"
#include "file_sync.hpp"
#include "group_commit.hpp"
#include "queries.hpp"
#include "rewards.hpp"
#include "row_mapping.hpp"
#include "token.hpp"

namespace gameserver {
namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw StorageError(std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "exec");
}

// The most parameters ($1..$n) a statement takes.
constexpr int kMaxParameters = 8;

// A prepared statement and where each of its parameters $n sits, found once when it is
// prepared rather than looked up by name on every bind.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  std::array<int, kMaxParameters + 1> slot{};  // by n; 0 where the text has no $n
};

// Parameters are written $1, $2, ...: a statement may name them in any order and more
// than once (SQLite gives each name one slot).
void find_slots(Statement& s, const char* sql) {
  for (int i = 1; i <= sqlite3_bind_parameter_count(s.stmt); ++i) {
    const char* name = sqlite3_bind_parameter_name(s.stmt, i);
    const int n = name && name[0] == '$' ? std::atoi(name + 1) : 0;
    if (n < 1 || n > kMaxParameters) throw StorageError(std::string("sqlite: unexpected parameter in ") + sql);
    s.slot[static_cast<std::size_t>(n)] = i;
  }
}

// One run of a prepared statement; resets it on the way out so it can be reused.
// Text is bound without a copy: what is bound must outlive the run.
class Run {
 public:
  Run(sqlite3* db, const Statement& statement) : db_(db), stmt_(statement.stmt), slot_(statement.slot) {}
  ~Run() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Run& bind(int n, std::int64_t value) { return check(sqlite3_bind_int64(stmt_, index(n), value)); }
  Run& bind(int n, std::string_view value) {
    return check(sqlite3_bind_text(stmt_, index(n), value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
  }
  Run& bind(int n, std::optional<std::int64_t> value) {
    return value ? bind(n, *value) : check(sqlite3_bind_null(stmt_, index(n)));
  }

  // True while there is a row to read.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(db_, "step");
    return false;
  }
  // Runs to the end; the number of rows it changed.
  int changes() {
    while (step()) {
    }
    return sqlite3_changes(db_);
  }

  std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::optional<std::int64_t> optionalInteger(int column) const {
    return isNull(column) ? std::nullopt : std::optional(integer(column));
  }
  std::string text(int column) const { return std::string(textView(column)); }
  // Valid until the next step.
  std::string_view textView(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string_view();
  }

 private:
  int index(int n) const {
    const int i = n >= 1 && n <= kMaxParameters ? slot_[static_cast<std::size_t>(n)] : 0;
    if (i == 0) throw StorageError("sqlite: statement has no parameter $" + std::to_string(n));
    return i;
  }
  Run& check(int rc) {
    if (rc != SQLITE_OK) fail(db_, "bind");
    return *this;
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  const std::array<int, kMaxParameters + 1>& slot_;
};

// A run's columns from `first` on, numbered from 0: the read's own, after the token's.
class ColumnsFrom {
 public:
  ColumnsFrom(const Run& run, int first) : run_(run), first_(first) {}
  std::int64_t integer(int column) const { return run_.integer(first_ + column); }
  std::optional<std::int64_t> optionalInteger(int column) const { return run_.optionalInteger(first_ + column); }
  std::string text(int column) const { return run_.text(first_ + column); }

 private:
  const Run& run_;
  int first_;
};

// The reads of at most one row that run with their token check as one statement.
constexpr std::array kOneRowReads = {Query::BackupLoad, Query::CountUnread, Query::VisibleMessage};
// In those statements, the token's columns (as in TokenList) come before the read's.
constexpr int kTokenColumns = TUsed + 1;

// The profile's tokens (TokenList rows, the read's columns null), then the read's row
// with the token's columns null: one statement is one snapshot, like a read
// transaction, without its BEGIN and COMMIT. UNION ALL yields its left side first.
std::string token_then_read_text(Query read, int readColumns) {
  std::string nulls, tokenNulls;
  for (int i = 0; i < readColumns; ++i) nulls += ", NULL";
  for (int i = 0; i < kTokenColumns; ++i) tokenNulls += i == 0 ? "NULL" : ", NULL";
  return std::string("SELECT t.*") + nulls + " FROM (" + query_text(Query::TokenList) + ") t UNION ALL SELECT " +
         tokenNulls + ", r.* FROM (" + query_text(read) + ") r";
}

// Before the first open: SQLite's memory statistics take a global lock on every allocation.
void configure_sqlite_once() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

}  // namespace

class SqliteStorage::Connection {
 public:
  explicit Connection(const std::string& path) {
    configure_sqlite_once();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StorageError("sqlite: cannot open database: " + error);
    }
    try {
      // Writers wait for each other instead of failing; WAL lets readers run beside them.
      sqlite3_busy_timeout(db_, 5000);
      exec(db_, "PRAGMA journal_mode = WAL");
      // FULL: a commit is on disk before the request is answered, so an acknowledged
      // backup survives a power cut too, not only a crash of this process.
      exec(db_, "PRAGMA synchronous = FULL");
      exec(db_, "PRAGMA foreign_keys = ON");
      exec(db_, "PRAGMA journal_size_limit = 67108864");
      // No memory map of the database: a reading connection drops its map whenever
      // another has committed, and every unmap interrupts each core the server runs on
      // to flush its TLB. Reads into the page cache cost less under load.
      exec(db_, "PRAGMA mmap_size = 0");
      for (std::size_t i = 0; i < kControlText.size(); ++i) prepare(kControlText[i], control_[i]);
    } catch (...) {
      for (auto& s : control_) sqlite3_finalize(s.stmt);
      sqlite3_close(db_);
      throw;
    }
  }
  ~Connection() {
    for (auto& s : statements_) sqlite3_finalize(s.stmt);
    for (auto& s : tokenThenRead_) sqlite3_finalize(s.stmt);
    for (auto& s : control_) sqlite3_finalize(s.stmt);
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* db() const { return db_; }

  // For the committing connection: its commits reach the log without a sync, and the
  // group commit syncs the log (walPath) itself before it answers any of them.
  void leaveSyncToCaller() { exec(db_, "PRAGMA synchronous = NORMAL"); }
  std::string walPath() const { return sqlite3_filename_wal(sqlite3_db_filename(db_, "main")); }

  void prepareAll() {
    for (std::size_t i = 0; i < kQueryCount; ++i) prepare(query_text(static_cast<Query>(i)), statements_[i]);
    for (std::size_t i = 0; i < kOneRowReads.size(); ++i) {
      const Query read = kOneRowReads[i];
      const int columns = sqlite3_column_count(statements_[static_cast<std::size_t>(read)].stmt);
      prepare(token_then_read_text(read, columns).c_str(), tokenThenRead_[i]);
    }
  }

  Run run(Query query) { return Run(db_, statements_[static_cast<std::size_t>(query)]); }
  // One of kOneRowReads with its token check, as one statement (see token_then_read_text).
  Run runTokenThen(Query read) {
    const auto at = std::find(kOneRowReads.begin(), kOneRowReads.end(), read);
    if (at == kOneRowReads.end()) throw StorageError(std::string("sqlite: no token-guarded form of ") + query_name(read));
    return Run(db_, tokenThenRead_[static_cast<std::size_t>(at - kOneRowReads.begin())]);
  }

  // A write transaction, taken up front so two writers never deadlock upgrading a read lock.
  void begin() { step(Begin); }

  void commit() { step(Commit); }
  // Never throws: it runs while an error is on its way out.
  void rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
  // Around each write of a group commit.
  void savepoint() { step(Savepoint); }
  void release() { step(Release); }
  void rollbackToSavepoint() {
    step(RollbackToSavepoint);
    step(Release);
  }

  // Runs `body` in a write transaction of its own.
  template <class Body>
  auto transaction(Body body) {
    return within(Begin, body);
  }
  // Runs `body` in a read transaction: its statements see one snapshot, under one read lock.
  template <class Body>
  auto readTransaction(Body body) {
    return within(BeginRead, body);
  }

 private:
  // The transaction statements, prepared once like the queries: a group commit runs
  // them around every write.
  enum Control { Begin, BeginRead, Commit, Savepoint, Release, RollbackToSavepoint };
  static constexpr std::array<const char*, 6> kControlText = {"BEGIN IMMEDIATE",     "BEGIN",
                                                              "COMMIT",              "SAVEPOINT one_write",
                                                              "RELEASE one_write",   "ROLLBACK TO one_write"};

  template <class Body>
  auto within(Control start, Body body) {
    step(start);
    try {
      auto result = body();
      commit();
      return result;
    } catch (...) {
      rollback();
      throw;
    }
  }

  void prepare(const char* sql, Statement& s) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) != SQLITE_OK) fail(db_, sql);
    find_slots(s, sql);
  }
  void step(Control control) {
    sqlite3_stmt* stmt = control_[control].stmt;
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) fail(db_, kControlText[control]);
  }

  sqlite3* db_ = nullptr;
  std::array<Statement, kQueryCount> statements_{};
  std::array<Statement, kOneRowReads.size()> tokenThenRead_{};
  std::array<Statement, kControlText.size()> control_{};
};

struct SqliteStorage::Pool : ConnectionPool<Connection> {
  using ConnectionPool::ConnectionPool;
  using Lease = ConnectionPool::Lease;
  // SQLite takes one writer at a time; queued writes share its transaction and sync.
  // Set once the schema is migrated; it commits on a connection of its own.
  std::unique_ptr<GroupCommit<Connection>> writes;
};

namespace {

// Runs `body` as one write of a group commit; its result once that commit is on disk.
template <class Body>
auto grouped_write(SqliteStorage::Pool& pool, Body body) {
  std::invoke_result_t<Body, SqliteStorage::Connection&> result{};
  pool.writes->run([&](SqliteStorage::Connection& on) { result = body(on); });
  return result;
}

// The profile's token whose hash was presented: its seq, and whether it is in use.
struct TokenMatch {
  std::int64_t seq = 0;
  bool used = false;
};
std::optional<TokenMatch> matching_token(SqliteStorage::Connection& c, ProfileNumber profile,
                                         std::string_view tokenHash);
void note_if_presented(const Run& tokenRow, std::string_view tokenHash, std::optional<TokenMatch>& found);

// A connection for a read; one that may not wait takes only a free one.
SqliteStorage::Pool::Lease borrow(SqliteStorage::Pool& pool, bool mayWait) {
  if (mayWait) return pool.borrow();
  auto free = pool.borrowIfFree();
  if (!free) throw WouldWait();
  return std::move(*free);
}

// Runs a read guarded by a token: `checkAndRead(connection, token)` finds the presented
// token and, when found, reads, both in one snapshot. A token's first use is recorded
// once, in a write of its own after the read (so a read that may not wait gives way to
// a worker then).
template <class CheckAndRead>
auto guarded_read(SqliteStorage::Pool& pool, bool mayWait, std::int64_t nowMs, CheckAndRead checkAndRead) {
  std::optional<TokenMatch> token;
  Guarded<std::invoke_result_t<CheckAndRead, SqliteStorage::Connection&, std::optional<TokenMatch>&>> result;
  {
    auto c = borrow(pool, mayWait);
    auto value = checkAndRead(*c, token);
    if (token) result = {true, std::move(value)};
  }
  if (!token) return result;
  if (!token->used && !mayWait) throw WouldWait();
  if (!token->used)
    grouped_write(pool, [&](SqliteStorage::Connection& c) {
      return c.run(Query::TokenMarkUsed).bind(1, token->seq).bind(2, nowMs).changes();
    });
  return result;
}

// The token check, then `body(connection)`, in one read transaction.
template <class Body>
auto in_read_transaction(ProfileNumber profile, std::string_view tokenHash, Body body) {
  return [=](SqliteStorage::Connection& c, std::optional<TokenMatch>& token) {
    return c.readTransaction([&] {
      token = matching_token(c, profile, tokenHash);
      return token ? body(c) : std::invoke_result_t<Body, SqliteStorage::Connection&>{};
    });
  };
}

// One of kOneRowReads and its token check as one statement; `bind(run)` binds the read's
// parameters after $1, `fromRow(columns)` takes its row. No row: the value's default.
template <class Bind, class FromRow>
auto token_then_read(Query read, ProfileNumber profile, std::string_view tokenHash, Bind bind, FromRow fromRow) {
  return [=](SqliteStorage::Connection& c, std::optional<TokenMatch>& token) {
    auto row = c.runTokenThen(read);
    row.bind(1, profile);
    bind(row);
    std::invoke_result_t<FromRow, const ColumnsFrom&> value{};
    while (row.step()) {
      if (row.isNull(TSeq)) {
        if (token) value = fromRow(ColumnsFrom(row, kTokenColumns));
        break;
      }
      note_if_presented(row, tokenHash, token);
    }
    return value;
  };
}

// A write guarded by a token, inside its transaction: checked, and its first use recorded.
template <class Body>
auto guarded(SqliteStorage::Connection& c, ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
             Body body) -> Guarded<std::invoke_result_t<Body, SqliteStorage::Connection&>> {
  const auto token = matching_token(c, profile, tokenHash);
  if (!token) return {};
  if (!token->used) c.run(Query::TokenMarkUsed).bind(1, token->seq).bind(2, nowMs).changes();
  return {true, body(c)};
}

Guarded<SaveOutcome> save_backup(SqliteStorage::Connection& c, std::string_view tokenHash, const BackupWrite& w) {
  return guarded(c, w.profile, tokenHash, w.nowMs, [&](SqliteStorage::Connection& on) {
    const int changed = on.run(Query::BackupSave)
                            .bind(1, w.profile)
                            .bind(2, std::string_view(w.data))
                            .bind(3, w.version)
                            .bind(4, std::int64_t{w.platform})
                            .bind(5, std::int64_t{w.appVersion})
                            .bind(6, w.nowMs)
                            .changes();
    return changed > 0 ? SaveOutcome::Stored : SaveOutcome::StaleVersion;
  });
}

// Each stored hash is compared where the row holds it, in constant time and every one,
// as find_token does, so timing tells neither whether nor which one matched.
void note_if_presented(const Run& tokenRow, std::string_view tokenHash, std::optional<TokenMatch>& found) {
  if (hashes_equal(tokenRow.textView(THash), tokenHash))
    found = TokenMatch{tokenRow.integer(TSeq), tokenRow.integer(TUsed) != 0};
}

std::optional<TokenMatch> matching_token(SqliteStorage::Connection& c, ProfileNumber profile,
                                         std::string_view tokenHash) {
  auto row = c.run(Query::TokenList);
  row.bind(1, profile);
  std::optional<TokenMatch> found;
  while (row.step()) note_if_presented(row, tokenHash, found);
  return found;
}

}  // namespace

SqliteStorage::SqliteStorage(std::string path, int maxConnections)
    : pool_(std::make_shared<Pool>(maxConnections, [path] {
        auto connection = std::make_unique<Connection>(path);
        connection->prepareAll();
        return connection;
      })) {
  auto first = std::make_unique<Connection>(path);
  const auto steps = schema_migrations({"INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER"});
  first->transaction([&] {
    exec(first->db(), "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER NOT NULL)");
    Statement current;
    if (sqlite3_prepare_v2(first->db(), "SELECT COALESCE(MAX(version), 0) FROM schema_migrations", -1,
                           &current.stmt, nullptr) != SQLITE_OK)
      fail(first->db(), "schema version");
    std::int64_t version = 0;
    {
      Run run(first->db(), current);
      if (run.step()) version = run.integer(0);
    }
    sqlite3_finalize(current.stmt);
    for (auto v = static_cast<std::size_t>(version); v < steps.size(); ++v) {
      exec(first->db(), steps[v]);
      exec(first->db(), "INSERT INTO schema_migrations (version) VALUES (" + std::to_string(v + 1) + ")");
    }
    return 0;
  });
  first->prepareAll();
  pool_->add(std::move(first));
  auto committing = std::make_unique<Connection>(path);
  committing->prepareAll();
  committing->leaveSyncToCaller();
  // The log exists while any connection is open, and this one stays open as long.
  auto log = std::make_shared<FileSync>(committing->walPath());
  pool_->writes = std::make_unique<GroupCommit<Connection>>(std::move(committing), [log] { log->sync(); });
  withoutWaiting_.reset(new SqliteStorage(pool_));
}

SqliteStorage::SqliteStorage(std::shared_ptr<Pool> pool) : pool_(std::move(pool)), mayWait_(false) {}

SqliteStorage::~SqliteStorage() = default;

SqliteStorage::Pool& SqliteStorage::writes() {
  if (!mayWait_) throw WouldWait();
  return *pool_;
}

std::optional<ProfileNumber> SqliteStorage::profileFor(std::string_view platformId, ProfileNumber candidate,
                                                       std::int64_t nowMs) {
  return grouped_write(writes(), [&](Connection& c) -> std::optional<ProfileNumber> {
    c.run(Query::ProfileInsert).bind(1, candidate).bind(2, platformId).bind(3, nowMs).changes();
    auto row = c.run(Query::ProfileByPlatform);
    row.bind(1, platformId);
    if (!row.step()) return std::nullopt;  // the candidate number was taken
    return row.integer(0);
  });
}

std::optional<ProfileNumber> SqliteStorage::findProfileOf(std::string_view platformId) {
  auto c = borrow(*pool_, mayWait_);
  auto row = c->run(Query::ProfileByPlatform);
  row.bind(1, platformId);
  if (!row.step()) return std::nullopt;
  return row.integer(0);
}

bool SqliteStorage::addTokenHash(ProfileNumber profile, std::string_view tokenHash, TokenRules rules,
                                 std::int64_t nowMs) {
  return grouped_write(writes(), [&](Connection& c) {
    {
      auto devices = c.run(Query::TokenDevicesInUse);
      devices.bind(1, profile);
      if (devices.step() && devices.integer(0) >= rules.devices) return false;
    }
    c.run(Query::TokenInsert).bind(1, profile).bind(2, tokenHash).bind(3, nowMs).changes();
    c.run(Query::TokenPrune).bind(1, profile).bind(2, std::int64_t{rules.keep}).changes();
    return true;
  });
}

bool SqliteStorage::renewTokenHash(ProfileNumber profile, std::string_view presentedHash, std::string_view tokenHash,
                                   TokenRules rules, std::int64_t nowMs) {
  return grouped_write(writes(), [&](Connection& c) {
    const auto presented = matching_token(c, profile, presentedHash);
    if (!presented) return false;
    if (!presented->used) c.run(Query::TokenMarkUsed).bind(1, presented->seq).bind(2, nowMs).changes();
    std::int64_t device = presented->seq;
    {
      auto row = c.run(Query::TokenDevice);
      row.bind(1, presented->seq);
      if (row.step()) device = row.integer(0);
    }
    c.run(Query::TokenRenew).bind(1, profile).bind(2, tokenHash).bind(3, nowMs).bind(4, device).changes();
    c.run(Query::TokenPruneDevice).bind(1, profile).bind(2, device).bind(3, std::int64_t{rules.keep}).changes();
    return true;
  });
}

bool SqliteStorage::hasToken(ProfileNumber profile, std::string_view tokenHash) {
  auto c = borrow(*pool_, mayWait_);
  return matching_token(*c, profile, tokenHash).has_value();
}

Guarded<std::optional<StoredBackup>> SqliteStorage::loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                                std::int64_t nowMs) {
  return guarded_read(*pool_, mayWait_, nowMs,
                      token_then_read(
                          Query::BackupLoad, profile, tokenHash, [](Run&) {},
                          [](const ColumnsFrom& row) { return std::optional(StoredBackup{row.text(0), row.integer(1)}); }));
}

Guarded<SaveOutcome> SqliteStorage::saveBackup(std::string_view tokenHash, const BackupWrite& w) {
  return grouped_write(writes(), [&](Connection& c) { return save_backup(c, tokenHash, w); });
}

void SqliteStorage::saveBackupThen(std::string_view tokenHash, const BackupWrite& w,
                                   Settled<Guarded<SaveOutcome>> settled) {
  // Queued, so both views may call it: nothing here waits.
  auto saved = std::make_shared<Guarded<SaveOutcome>>();
  pool_->writes->submit([saved, hash = std::string(tokenHash), w](Connection& c) { *saved = save_backup(c, hash, w); },
                        [saved, settled = std::move(settled)](std::exception_ptr error) { settled(*saved, error); });
}

std::optional<MessageKey> SqliteStorage::createMessage(const NewMessage& m) {
  const std::string rewards = encode_rewards(m.rewards);
  return grouped_write(writes(), [&](Connection& c) -> std::optional<MessageKey> {
    auto row = c.run(Query::MessageInsert);
    row.bind(1, m.recipient)
        .bind(2, std::string_view(m.senderName))
        .bind(3, m.senderAvatar)
        .bind(4, std::string_view(m.title))
        .bind(5, std::string_view(m.content))
        .bind(6, std::string_view(m.link))
        .bind(7, std::string_view(rewards))
        .bind(8, m.timeMs);
    if (!row.step()) return std::nullopt;
    const MessageKey key = row.integer(0);
    while (row.step()) {
    }
    return key;
  });
}

Guarded<std::vector<MessageView>> SqliteStorage::messagesFor(ProfileNumber profile, std::string_view tokenHash,
                                                             std::int64_t nowMs, bool global) {
  return guarded_read(*pool_, mayWait_, nowMs, in_read_transaction(profile, tokenHash, [=](Connection& c) {
                        auto row = c.run(global ? Query::MessagesGlobal : Query::MessagesPersonal);
                        row.bind(1, profile);
                        std::vector<MessageView> out;
                        while (row.step()) out.push_back(player_message_from(row));
                        return out;
                      }));
}

Guarded<std::int64_t> SqliteStorage::countUnread(ProfileNumber profile, std::string_view tokenHash,
                                                 std::int64_t nowMs) {
  return guarded_read(*pool_, mayWait_, nowMs,
                      token_then_read(
                          Query::CountUnread, profile, tokenHash, [](Run&) {},
                          [](const ColumnsFrom& row) { return row.integer(0); }));
}

Guarded<std::optional<VisibleMessage>> SqliteStorage::visibleMessage(ProfileNumber profile,
                                                                     std::string_view tokenHash, std::int64_t nowMs,
                                                                     MessageKey key) {
  return guarded_read(*pool_, mayWait_, nowMs,
                      token_then_read(
                          Query::VisibleMessage, profile, tokenHash, [key](Run& run) { run.bind(2, key); },
                          [](const ColumnsFrom& row) {
                            return std::optional(VisibleMessage{row.integer(0) != 0, row.integer(1) != 0});
                          }));
}

bool SqliteStorage::setFlag(ProfileNumber profile, MessageKey key, MessageFlag flag) {
  return grouped_write(writes(), [&](Connection& c) { return c.run(flag_query(flag)).bind(1, profile).bind(2, key).changes() > 0; });
}

std::vector<ProfileSummary> SqliteStorage::listProfiles(std::int64_t limit) {
  auto c = borrow(*pool_, mayWait_);
  auto row = c->run(Query::ProfileList);
  row.bind(1, limit);
  std::vector<ProfileSummary> out;
  while (row.step()) out.push_back(profile_from(row));
  return out;
}

std::optional<ProfileSummary> SqliteStorage::findProfile(ProfileNumber profile) {
  auto c = borrow(*pool_, mayWait_);
  auto row = c->run(Query::ProfileFind);
  row.bind(1, profile);
  if (!row.step()) return std::nullopt;
  return profile_from(row);
}

std::vector<MessageSummary> SqliteStorage::listMessages(std::int64_t limit) {
  auto c = borrow(*pool_, mayWait_);
  auto row = c->run(Query::MessageList);
  row.bind(1, limit);
  std::vector<MessageSummary> out;
  while (row.step()) out.push_back(message_summary_from(row));
  return out;
}

std::optional<MessageSummary> SqliteStorage::findMessage(MessageKey key) {
  auto c = borrow(*pool_, mayWait_);
  auto row = c->run(Query::MessageFind);
  row.bind(1, key);
  if (!row.step()) return std::nullopt;
  return message_summary_from(row);
}

}  // namespace gameserver
