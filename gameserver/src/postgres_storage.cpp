/*
 * Keeps profiles, tokens, backups and messages in PostgreSQL over two sets of connections. The
 * backup calls and a player's message reads check the token inside their own statement and run on
 * the shared libpq pipeline; the other calls borrow a pqxx connection from the pool and wait for
 * the answer. The constructor migrates the schema before it creates the pipeline, because
 * preparing a statement needs its tables to exist. It also makes a second view on the same pool
 * and pipeline, where blocking calls throw WouldWait while the calls ending in Then still queue
 * their work and report through a callback.
 */
#include "postgres_storage.hpp"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include <array>
#include <cstdlib>

#include "connection_pool.hpp"
#include "guarded_queries.hpp"
#include "postgres_pipeline.hpp"
#include "queries.hpp"
#include "row_mapping.hpp"
#include "token.hpp"

namespace gameserver {
namespace {

// Any fixed number; it only has to be the same in every server process.
constexpr std::int64_t kMigrationLock = 0x4e4d4252;  // "NMBR"

// Offers the same accessors as GuardedRow, over a pqxx row. It holds the row by reference, so use
// it within the expression or loop step that owns the row.
struct PgRow {
  const pqxx::row& row;
  std::int64_t integer(int column) const { return row[column].as<std::int64_t>(); }
  std::optional<std::int64_t> optionalInteger(int column) const {
    return row[column].is_null() ? std::nullopt : std::optional(integer(column));
  }
  // A null column reads as an empty string, so a caller cannot tell the two apart here.
  std::string text(int column) const {
    const auto& field = row[column];
    return field.is_null() ? std::string() : std::string(field.c_str(), field.size());
  }
};

// A guarded statement's row, from libpq's text form; its first two columns, the token's
// (`authorized` and `first_use`), are not the record's.
struct GuardedRow {
  // Shifts the record's columns past the token's: column 0 here is column 2 of the result, column
  // 1 is column 3.
  static constexpr int kTokenColumns = 2;
  const PGresult& result;
  int row = 0;
  // The pointer leads into the PGresult and dies with it. For a null libpq gives an empty string,
  // which `integer` turns into 0; where null matters, use `optionalInteger` or `isNull`.
  const char* value(int column) const { return PQgetvalue(&result, row, column + kTokenColumns); }
  bool isNull(int column) const { return PQgetisnull(&result, row, column + kTokenColumns) != 0; }
  std::int64_t integer(int column) const { return std::strtoll(value(column), nullptr, 10); }
  std::optional<std::int64_t> optionalInteger(int column) const {
    return isNull(column) ? std::nullopt : std::optional(integer(column));
  }
  std::string text(int column) const {
    return std::string(value(column), static_cast<std::size_t>(PQgetlength(&result, row, column + kTokenColumns)));
  }
};

// Booleans arrive as 't' or 'f' in text form. A result without rows counts as not authorized, so
// the other columns must not be read before this has returned true.
bool authorized(const PGresult& r) { return PQntuples(&r) > 0 && *PQgetvalue(&r, 0, 0) == 't'; }
// The seq of the matching token when this is its first use.
std::optional<std::int64_t> first_use(const PGresult& r) {
  if (!authorized(r) || PQgetisnull(&r, 0, 1)) return std::nullopt;
  return std::strtoll(PQgetvalue(&r, 0, 1), nullptr, 10);
}
// Whether a guarded read's row holds a record (the read's first column is never null).
bool has_record(const GuardedRow& row) { return !row.isNull(0); }

// The guarded commands, each with its parameter count and the order its rows come in.
struct GuardedRead {
  Query read;
  // Counts the values before the token hash: 1 is the profile alone, 2 the profile and a message
  // key. guarded_statement appends the hash, so VisibleMessage is sent with three values.
  int parameters;
  const char* order;
};
// Messages come newest first, and the id settles the order of those with the same time. BackupSave
// is not in this table because it has a text of its own, prepared separately in open_pipelined.
constexpr GuardedRead kGuardedReads[] = {
    {Query::BackupLoad, 1, ""},
    {Query::MessagesPersonal, 1, " ORDER BY r.time_ms DESC, r.id DESC"},
    {Query::MessagesGlobal, 1, " ORDER BY r.time_ms DESC, r.id DESC"},
    {Query::CountUnread, 1, ""},
    {Query::VisibleMessage, 2, ""},
};

// The name a guarded command is prepared under.
const char* guarded_name(Query command) {
  // Built once, on first use, and kept until the process ends: Statement::name is a bare pointer
  // that sits in the pipeline's queue long after the caller has returned.
  static const auto names = [] {
    std::array<std::string, kQueryCount> all;
    for (std::size_t i = 0; i < kQueryCount; ++i) all[i] = std::string("guarded_") + query_name(static_cast<Query>(i));
    return all;
  }();
  return names[static_cast<std::size_t>(command)].c_str();
}

// Declares no parameter types, so the server infers them from the statement's text; the pipeline
// can then send each value as a string. A null result is an error here too, as PQresultStatus
// reports it as fatal.
void prepare(PGconn* c, const char* name, const std::string& text) {
  const std::unique_ptr<PGresult, decltype(&PQclear)> r(PQprepare(c, name, text.c_str(), 0, nullptr), PQclear);
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
    throw StorageError(std::string("postgresql: ") + PQresultErrorMessage(r.get()));
}

// A connection for the pipeline, with the guarded commands prepared, and the marking of
// a token's first use that follows them.
PGconn* open_pipelined(const std::string& url) {
  // Owned here until everything is prepared, so a failing prepare closes the connection. Pipeline
  // mode is left to the caller: PQprepare waits for its answer and is refused in that mode.
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(url.c_str()), PQfinish);
  if (PQstatus(c.get()) != CONNECTION_OK) throw StorageError(std::string("postgresql: ") + PQerrorMessage(c.get()));
  for (const auto& g : kGuardedReads) prepare(c.get(), guarded_name(g.read), guarded_read_text(g.read, g.parameters, g.order));
  prepare(c.get(), guarded_name(Query::BackupSave), guarded_backup_save_text());
  prepare(c.get(), query_name(Query::TokenMarkUsed), query_text(Query::TokenMarkUsed));
  // From here the pipeline owns the connection and closes it with PQfinish.
  return c.release();
}

// The pipeline's connections: a few for all the workers, so fewer backends, each with
// more in one batch.
int pipeline_connections(int maxConnections) { return std::clamp(maxConnections / 8, 1, 4); }

// libpq quotes a string it cannot parse in its message, password and all: check it
// first and say only that it is malformed.
void check_connection_string(const std::string& url) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
  // libpq sets the message only on failure, and it has to be freed before the throw below.
  if (error) PQfreemem(error);
  if (!options) throw StorageError("postgresql: postgres-url is not a valid libpq connection string");
  PQconninfoFree(options);
}

std::unique_ptr<pqxx::connection> connect(const std::string& url) {
  auto c = std::make_unique<pqxx::connection>(url);
  // The name is the key that q() gives later, so any pooled connection can run any Query.
  for (std::size_t i = 0; i < kQueryCount; ++i) c->prepare(query_name(static_cast<Query>(i)), query_text(static_cast<Query>(i)));
  return c;
}

void migrate(pqxx::connection& c) {
  // The steps and their version rows share one transaction: a failing step leaves the schema as it
  // was. The advisory lock ends with that transaction as well, on commit or rollback.
  pqxx::work w(c);
  // Several servers may start at once on one database: let one migrate, the rest wait.
  w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
  // Comes after the lock, since two sessions creating the same table at once can collide in spite
  // of IF NOT EXISTS.
  w.exec0("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER NOT NULL)");
  // Read under the lock, so a server that waited sees the versions the first one recorded. An
  // empty table gives 0.
  const auto version = w.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<std::int64_t>();
  const auto steps = schema_migrations({"BIGSERIAL PRIMARY KEY", "BIGINT"});
  // steps[v] leads from version v to v + 1. At version 2 with four steps, steps[2] and steps[3]
  // run and 3 and 4 are recorded; at version 4 or above nothing runs. New steps therefore go at
  // the end, and those already applied somewhere must keep their place.
  for (auto v = static_cast<std::size_t>(version); v < steps.size(); ++v) {
    w.exec0(steps[v]);
    w.exec_params0("INSERT INTO schema_migrations (version) VALUES ($1)", static_cast<std::int64_t>(v + 1));
  }
  w.commit();
}

// The statement's name, as prepared on every connection.
std::string q(Query query) { return query_name(query); }

}  // namespace

struct PostgresStorage::Pool : ConnectionPool<pqxx::connection> {
  using ConnectionPool::ConnectionPool;
};

// Fails with StorageError on a malformed URL and on a pqxx failure while connecting or migrating,
// so a constructed storage has a migrated schema.
PostgresStorage::PostgresStorage(std::string url, int maxConnections)
    : pool_(std::make_shared<Pool>(maxConnections, [url] { return connect(url); })) {
  check_connection_string(url);
  try {
    auto first = connect(url);
    migrate(*first);
    // The connection that migrated is kept for the first borrower.
    pool_->add(std::move(first));
    // The URL is captured by value because dispatchers open their connections later, at their
    // first batch and again after a loss. Up to 15 connections give one dispatcher, 16 give two,
    // 32 and more give four.
    pipeline_ = std::make_shared<PostgresPipeline>([url] { return open_pipelined(url); },
                                                   pipeline_connections(maxConnections));
    withoutWaiting_.reset(new PostgresStorage(pool_, pipeline_));
  } catch (const pqxx::failure& e) {
    throw StorageError(std::string("postgresql: ") + e.what());
  }
}

// The view that must not block: it opens and migrates nothing, and mayWait_ set to false makes
// withConnection, guardedRead and saveBackup throw before they start any work.
PostgresStorage::PostgresStorage(std::shared_ptr<Pool> pool, std::shared_ptr<PostgresPipeline> pipeline)
    : pool_(std::move(pool)), pipeline_(std::move(pipeline)), mayWait_(false) {}

// Gives up this object's share of the pool and the pipeline. When the pipeline's last owner goes,
// its destructor still runs what is queued, so callbacks may run during that time.
PostgresStorage::~PostgresStorage() = default;

// Runs `body` on a borrowed connection and turns pqxx failures into StorageError. The transaction
// is a local of `body`, so it has ended, rolled back if not committed, before the connection is
// given back. What `body` returns must not refer to the connection.
template <class Body>
auto PostgresStorage::withConnection(Body body) {
  if (!mayWait_) throw WouldWait();
  auto c = pool_->borrow();
  try {
    return body(*c);
  } catch (const pqxx::broken_connection& e) {
    // broken_connection is itself a pqxx::failure, so it has to be caught first; otherwise the
    // dead connection would go back to the pool.
    c.discard();  // the server went away or restarted; open a fresh one next time
    throw StorageError(std::string("postgresql: connection lost: ") + e.what());
  } catch (const pqxx::failure& e) {
    // The statement failed but the connection still works, so it is kept.
    throw StorageError(std::string("postgresql: ") + e.what());
  }
}

// Single statements run in autocommit: each is atomic on its own, and its commit is
// flushed before the call returns (synchronous_commit on, the default).

std::optional<ProfileNumber> PostgresStorage::profileFor(std::string_view platformId, ProfileNumber candidate,
                                                         std::int64_t nowMs) {
  return withConnection([&](pqxx::connection& c) -> std::optional<ProfileNumber> {
    pqxx::nontransaction n(c);
    const std::string id(platformId);
    n.exec_prepared(q(Query::ProfileInsert), candidate, id, nowMs);
    // The lookup decides, not the insert: it gives the candidate when the platform id was new, and
    // the number already held when it was known. Two calls racing for one platform id thus end
    // with the same number.
    const auto r = n.exec_prepared(q(Query::ProfileByPlatform), id);
    if (r.empty()) return std::nullopt;  // the candidate number was taken
    return r[0][0].as<std::int64_t>();
  });
}

namespace {

// Takes either kind of transaction: renewTokenHash reads inside its own, hasToken in autocommit.
std::vector<StoredToken> stored_tokens(pqxx::transaction_base& t, ProfileNumber profile) {
  std::vector<StoredToken> tokens;
  for (const auto& row : t.exec_prepared(q(Query::TokenList), profile))
    tokens.push_back({PgRow{row}.integer(TSeq), PgRow{row}.text(THash), PgRow{row}.integer(TUsed) != 0});
  return tokens;
}

}  // namespace

// The lookup of profileFor without its insert: an unknown platform id gives nullopt and creates
// nothing.
std::optional<ProfileNumber> PostgresStorage::findProfileOf(std::string_view platformId) {
  return withConnection([&](pqxx::connection& c) -> std::optional<ProfileNumber> {
    pqxx::nontransaction n(c);
    const auto r = n.exec_prepared(q(Query::ProfileByPlatform), std::string(platformId));
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
  });
}

bool PostgresStorage::addTokenHash(ProfileNumber profile, std::string_view tokenHash, TokenRules rules,
                                   std::int64_t nowMs) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    // With rules.devices at 3, a profile with two devices in use gets the token and one with three
    // is refused. Returning without commit rolls the transaction back.
    if (w.exec_prepared1(q(Query::TokenDevicesInUse), profile)[0].as<std::int64_t>() >= rules.devices) return false;
    w.exec_prepared(q(Query::TokenInsert), profile, std::string(tokenHash), nowMs);
    // After the insert and in the same transaction, so the new token is there when the old ones
    // are pruned and no reader sees the state between.
    w.exec_prepared(q(Query::TokenPrune), profile, std::int64_t{rules.keep});
    w.commit();
    return true;
  });
}

bool PostgresStorage::renewTokenHash(ProfileNumber profile, std::string_view presentedHash,
                                     std::string_view tokenHash, TokenRules rules, std::int64_t nowMs) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    const auto tokens = stored_tokens(w, profile);
    const StoredToken* presented = find_token(tokens, presentedHash);
    // An unknown token changes nothing.
    if (!presented) return false;
    // Presenting the token is a use of it, so a first use is recorded here, together with the
    // renewal or not at all.
    if (!presented->used) w.exec_prepared(q(Query::TokenMarkUsed), presented->seq, nowMs);
    // The new token takes over the presented one's device. Renewing thus adds no device, which is
    // why the device limit of addTokenHash is not checked here, and the pruning below stays within
    // that device.
    const auto device = w.exec_prepared1(q(Query::TokenDevice), presented->seq)[0].as<std::int64_t>();
    w.exec_prepared(q(Query::TokenRenew), profile, std::string(tokenHash), nowMs, device);
    w.exec_prepared(q(Query::TokenPruneDevice), profile, device, std::int64_t{rules.keep});
    w.commit();
    return true;
  });
}

// Only looks: unlike the guarded commands and renewTokenHash, it does not record a first use.
bool PostgresStorage::hasToken(ProfileNumber profile, std::string_view tokenHash) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::nontransaction n(c);
    return find_token(stored_tokens(n, profile), tokenHash) != nullptr;
  });
}

namespace {

// A guarded command's statement: the profile and the command's other parameters, then the
// token hash.
PostgresPipeline::Statement guarded_statement(Query command, ProfileNumber profile, std::vector<std::string> more,
                                              std::string_view tokenHash) {
  // The order has to match the placeholders of the prepared text. For VisibleMessage with profile
  // 7 and key 42 the values are "7", "42" and the hash. They are copied into strings, as the
  // statement may outlive the caller's view.
  std::vector<std::string> parameters{std::to_string(profile)};
  for (auto& p : more) parameters.push_back(std::move(p));
  parameters.emplace_back(tokenHash);
  // The profile is the lock order, so a batch handles its statements by ascending profile.
  // `writes` is false here; save_statement turns it on.
  return {guarded_name(command), std::move(parameters), false, profile};
}

PostgresPipeline::Statement mark_used_statement(ProfileNumber profile, std::int64_t seq, std::int64_t nowMs) {
  // Marked as a write and ordered by profile, as a save is, so both lock rows in the same order
  // within a batch's write transaction.
  return {query_name(Query::TokenMarkUsed), {std::to_string(seq), std::to_string(nowMs)}, true, profile};
}

void take_nothing(const PGresult&) {}

// A guarded command, run on the pipeline; a first use of the token it reports is recorded
// before the command counts as done, as it would be in one statement.
void run_guarded(PostgresPipeline& pipeline, PostgresPipeline::Statement statement, std::int64_t nowMs,
                 const PostgresPipeline::Take& take) {
  // Read before the statement is moved into the pipeline; the marking needs it afterwards.
  const ProfileNumber profile = statement.lockOrder;
  std::optional<std::int64_t> unused;
  // Capturing locals by reference works because `run` returns only after the statement has
  // settled.
  pipeline.run(std::move(statement), [&](const PGresult& r) {
    unused = first_use(r);
    take(r);
  });
  // A second trip to the server, made on a token's first use. If it fails, the call throws
  // although the command itself, even a save, has already gone through.
  if (unused) pipeline.run(mark_used_statement(profile, *unused, nowMs), take_nothing);
}

// As run_guarded, queued: `settle` runs once the command, and any marking after it, is done.
void submit_guarded(PostgresPipeline& pipeline, PostgresPipeline::Statement statement, std::int64_t nowMs,
                    PostgresPipeline::Take take, PostgresPipeline::Settle settle) {
  const ProfileNumber profile = statement.lockOrder;
  // Shared by the two callbacks below, which outlive this call: the first writes it, the second
  // reads it once the statement has settled.
  auto unused = std::make_shared<std::optional<std::int64_t>>();
  // By reference: the pipeline finishes what is queued, this marking too, before it goes.
  pipeline.submit(
      std::move(statement),
      [unused, take = std::move(take)](const PGresult& r) {
        *unused = first_use(r);
        take(r);
      },
      [&pipeline, unused, profile, nowMs, settle = std::move(settle)](std::exception_ptr error) {
        // A failed command is reported at once, without marking. So is one whose token needs none.
        if (error || !*unused) return settle(error);
        // Runs on a dispatching thread, so it has to be `submit`: `run` would block the very
        // thread that may have to send the marking. The queue's mutex is not held during a batch,
        // so queuing from here does not deadlock. A failure of the marking reaches `settle` as the
        // command's error.
        pipeline.submit(mark_used_statement(profile, **unused, nowMs), take_nothing, settle);
      });
}

}  // namespace

namespace {

// Reads a guarded statement's result into `result` through `take(result, value)`.
template <class T, class Take>
void take_guarded(const PGresult& r, Guarded<T>& result, const Take& take) {
  // Leaves `result` as it was constructed, so a refused token yields no value.
  if (!authorized(r)) return;
  result.authorized = true;
  take(r, result.value);
}

// With a valid token but no backup the row is still there, its record columns null, and `backup`
// stays empty.
void take_backup(const PGresult& r, std::optional<StoredBackup>& backup) {
  const GuardedRow row{r};
  if (has_record(row)) backup = StoredBackup{row.text(0), row.integer(1)};
}

void take_count(const PGresult& r, std::int64_t& count) { count = GuardedRow{r}.integer(0); }

}  // namespace

// Blocks until the pipeline has settled the statement and throws its error. `take` fills the value
// on a dispatching thread while this one waits.
template <class T, class Take>
Guarded<T> PostgresStorage::guardedRead(Query command, ProfileNumber profile, std::vector<std::string> more,
                                        std::string_view tokenHash, std::int64_t nowMs, Take take) {
  if (!mayWait_) throw WouldWait();
  Guarded<T> result;
  run_guarded(*pipeline_, guarded_statement(command, profile, std::move(more), tokenHash), nowMs,
              [&](const PGresult& r) { take_guarded(r, result, take); });
  return result;
}

// Returns at once and does not look at mayWait_, so both views may call it. `settled` runs on a
// dispatching thread: a slow one holds up that connection's next batch, and what it throws is
// swallowed by the pipeline. When it gets an error, the result beside it is not to be used.
template <class T, class Take>
void PostgresStorage::guardedReadThen(Query command, ProfileNumber profile, std::vector<std::string> more,
                                      std::string_view tokenHash,
                                      std::int64_t nowMs, Take take, Settled<Guarded<T>> settled) {
  auto result = std::make_shared<Guarded<T>>();
  submit_guarded(
      *pipeline_, guarded_statement(command, profile, std::move(more), tokenHash), nowMs,
      [result, take](const PGresult& r) { take_guarded(r, *result, take); },
      [result, settled = std::move(settled)](std::exception_ptr error) { settled(*result, error); });
}

Guarded<std::optional<StoredBackup>> PostgresStorage::loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                                  std::int64_t nowMs) {
  // The value type is spelled out because no argument carries it; guardedReadThen deduces it from
  // `settled`.
  return guardedRead<std::optional<StoredBackup>>(Query::BackupLoad, profile, {}, tokenHash, nowMs,
                                                  take_backup);
}

void PostgresStorage::loadBackupThen(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                                     Settled<Guarded<std::optional<StoredBackup>>> settled) {
  guardedReadThen(Query::BackupLoad, profile, {}, tokenHash, nowMs, take_backup, std::move(settled));
}

namespace {

PostgresPipeline::Statement save_statement(std::string_view tokenHash, const BackupWrite& w) {
  // Seven values in all: the profile, the five listed here in this order, then the token hash.
  auto s = guarded_statement(Query::BackupSave, w.profile,
                             {w.data, std::to_string(w.version), std::to_string(w.platform),
                              std::to_string(w.appVersion), std::to_string(w.nowMs)},
                             tokenHash);
  // Puts the save in the batch's write transaction, so it settles after that has committed.
  s.writes = true;
  return s;
}

void take_save(const PGresult& r, Guarded<SaveOutcome>& saved) {
  if (!authorized(r)) return;
  // The first record column tells whether the write took effect: above 0 it was stored, at 0 the
  // version was refused as stale. Neither is an error, so the caller has to look at the outcome.
  saved = {true, GuardedRow{r}.integer(0) > 0 ? SaveOutcome::Stored : SaveOutcome::StaleVersion};
}

}  // namespace

// Returns once the save has committed, and after a token's first use once that is recorded too,
// both with w.nowMs as the time.
Guarded<SaveOutcome> PostgresStorage::saveBackup(std::string_view tokenHash, const BackupWrite& w) {
  if (!mayWait_) throw WouldWait();
  Guarded<SaveOutcome> saved;
  run_guarded(*pipeline_, save_statement(tokenHash, w), w.nowMs, [&](const PGresult& r) { take_save(r, saved); });
  return saved;
}

void PostgresStorage::saveBackupThen(std::string_view tokenHash, const BackupWrite& w,
                                     Settled<Guarded<SaveOutcome>> settled) {
  // Queued, so both views may call it: the caller's thread goes on while the save waits
  // for its commit.
  auto saved = std::make_shared<Guarded<SaveOutcome>>();
  // save_statement copies the fields of `w` and the hash into the statement, so neither has to
  // outlive this call.
  submit_guarded(
      *pipeline_, save_statement(tokenHash, w), w.nowMs, [saved](const PGresult& r) { take_save(r, *saved); },
      [saved, settled = std::move(settled)](std::exception_ptr error) { settled(*saved, error); });
}

std::optional<MessageKey> PostgresStorage::createMessage(const NewMessage& m) {
  return withConnection([&](pqxx::connection& c) -> std::optional<MessageKey> {
    pqxx::nontransaction n(c);
    const auto r = n.exec_prepared(q(Query::MessageInsert), m.recipient, m.senderName, m.senderAvatar, m.title,
                                   m.content, m.link, encode_rewards(m.rewards), m.timeMs);
    // No row back means that no message was created.
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
  });
}

Guarded<std::vector<MessageView>> PostgresStorage::messagesFor(ProfileNumber profile, std::string_view tokenHash,
                                                               std::int64_t nowMs, bool global) {
  return guardedRead<std::vector<MessageView>>(
      global ? Query::MessagesGlobal : Query::MessagesPersonal, profile, {}, tokenHash, nowMs,
      [](const PGresult& r, std::vector<MessageView>& messages) {
        // A player without messages still gets one row, which carries the token's columns and a
        // null record. Skipping it gives an empty list instead of one blank message.
        for (int i = 0; i < PQntuples(&r); ++i)
          if (const GuardedRow row{r, i}; has_record(row)) messages.push_back(player_message_from(row));
      });
}

Guarded<std::int64_t> PostgresStorage::countUnread(ProfileNumber profile, std::string_view tokenHash,
                                                   std::int64_t nowMs) {
  return guardedRead<std::int64_t>(Query::CountUnread, profile, {}, tokenHash, nowMs, take_count);
}

void PostgresStorage::countUnreadThen(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                                      Settled<Guarded<std::int64_t>> settled) {
  // The same statement and `take` as countUnread, so both give the same count; this one reports
  // through `settled`.
  guardedReadThen(Query::CountUnread, profile, {}, tokenHash, nowMs, take_count, std::move(settled));
}

Guarded<std::optional<VisibleMessage>> PostgresStorage::visibleMessage(ProfileNumber profile,
                                                                       std::string_view tokenHash, std::int64_t nowMs,
                                                                       MessageKey key) {
  return guardedRead<std::optional<VisibleMessage>>(
      Query::VisibleMessage, profile, {std::to_string(key)}, tokenHash, nowMs,
      [](const PGresult& r, std::optional<VisibleMessage>& visible) {
        const GuardedRow row{r};
        // Without a record `visible` stays empty, which differs from a message that is there with
        // both flags 0.
        if (has_record(row)) visible = VisibleMessage{row.integer(0) != 0, row.integer(1) != 0};
      });
}

// Takes no token, so the caller has to have checked the player before. False means that the
// statement changed no row.
bool PostgresStorage::setFlag(ProfileNumber profile, MessageKey key, MessageFlag flag) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::nontransaction n(c);
    return n.exec_prepared(q(flag_query(flag)), profile, key).affected_rows() > 0;
  });
}

std::vector<ProfileSummary> PostgresStorage::listProfiles(std::int64_t limit) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::nontransaction n(c);
    std::vector<ProfileSummary> out;
    // Each row is turned into a value of its own before the connection goes back to the pool.
    for (const auto& row : n.exec_prepared(q(Query::ProfileList), limit)) out.push_back(profile_from(PgRow{row}));
    return out;
  });
}

std::optional<ProfileSummary> PostgresStorage::findProfile(ProfileNumber profile) {
  return withConnection([&](pqxx::connection& c) -> std::optional<ProfileSummary> {
    pqxx::nontransaction n(c);
    const auto r = n.exec_prepared(q(Query::ProfileFind), profile);
    if (r.empty()) return std::nullopt;
    // PgRow refers to the temporary r[0], which lives until the end of this expression; a PgRow
    // stored in a variable would be left dangling.
    return profile_from(PgRow{r[0]});
  });
}

std::vector<MessageSummary> PostgresStorage::listMessages(std::int64_t limit) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::nontransaction n(c);
    std::vector<MessageSummary> out;
    for (const auto& row : n.exec_prepared(q(Query::MessageList), limit))
      out.push_back(message_summary_from(PgRow{row}));
    return out;
  });
}

std::optional<MessageSummary> PostgresStorage::findMessage(MessageKey key) {
  return withConnection([&](pqxx::connection& c) -> std::optional<MessageSummary> {
    pqxx::nontransaction n(c);
    const auto r = n.exec_prepared(q(Query::MessageFind), key);
    if (r.empty()) return std::nullopt;
    // As in findProfile, the row is read within one expression, while r[0] still exists.
    return message_summary_from(PgRow{r[0]});
  });
}

}  // namespace gameserver
