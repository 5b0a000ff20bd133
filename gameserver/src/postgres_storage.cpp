#include "postgres_storage.hpp"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include "connection_pool.hpp"
#include "guarded_queries.hpp"
#include "queries.hpp"
#include "row_mapping.hpp"
#include "token.hpp"

namespace gameserver {
namespace {

// Any fixed number; it only has to be the same in every server process.
constexpr std::int64_t kMigrationLock = 0x4e4d4252;  // "NMBR"

// `skip` leading columns are not the record's (a guarded read's `authorized`).
struct PgRow {
  const pqxx::row& row;
  int skip = 0;
  std::int64_t integer(int column) const { return row[column + skip].as<std::int64_t>(); }
  std::optional<std::int64_t> optionalInteger(int column) const {
    return row[column + skip].is_null() ? std::nullopt : std::optional(integer(column));
  }
  std::string text(int column) const {
    const auto& field = row[column + skip];
    return field.is_null() ? std::string() : std::string(field.c_str(), field.size());
  }
};

// The guarded commands, each with its parameter count and the order its rows come in.
struct GuardedRead {
  Query read;
  int parameters;
  const char* order;
};
constexpr GuardedRead kGuardedReads[] = {
    {Query::BackupLoad, 1, ""},
    {Query::MessagesPersonal, 1, " ORDER BY r.time_ms DESC, r.id DESC"},
    {Query::MessagesGlobal, 1, " ORDER BY r.time_ms DESC, r.id DESC"},
    {Query::CountUnread, 1, ""},
    {Query::VisibleMessage, 2, ""},
};

std::string guarded_name(Query command) { return std::string("guarded_") + query_name(command); }

// libpq quotes a string it cannot parse in its message, password and all: check it
// first and say only that it is malformed.
void check_connection_string(const std::string& url) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
  if (error) PQfreemem(error);
  if (!options) throw StorageError("postgresql: postgres-url is not a valid libpq connection string");
  PQconninfoFree(options);
}

std::unique_ptr<pqxx::connection> connect(const std::string& url) {
  auto c = std::make_unique<pqxx::connection>(url);
  for (std::size_t i = 0; i < kQueryCount; ++i) c->prepare(query_name(static_cast<Query>(i)), query_text(static_cast<Query>(i)));
  for (const auto& g : kGuardedReads) c->prepare(guarded_name(g.read), guarded_read_text(g.read, g.parameters, g.order));
  c->prepare(guarded_name(Query::BackupSave), guarded_backup_save_text());
  return c;
}

void migrate(pqxx::connection& c) {
  pqxx::work w(c);
  // Several servers may start at once on one database: let one migrate, the rest wait.
  w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
  w.exec0("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER NOT NULL)");
  const auto version = w.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<std::int64_t>();
  const auto steps = schema_migrations({"BIGSERIAL PRIMARY KEY", "BIGINT"});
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

PostgresStorage::PostgresStorage(std::string url, int maxConnections)
    : pool_(std::make_unique<Pool>(maxConnections, [url] { return connect(url); })) {
  check_connection_string(url);
  try {
    auto first = connect(url);
    migrate(*first);
    pool_->add(std::move(first));
  } catch (const pqxx::failure& e) {
    throw StorageError(std::string("postgresql: ") + e.what());
  }
}

PostgresStorage::~PostgresStorage() = default;

template <class Body>
auto PostgresStorage::withConnection(Body body) {
  auto c = pool_->borrow();
  try {
    return body(*c);
  } catch (const pqxx::broken_connection& e) {
    c.discard();  // the server went away or restarted; open a fresh one next time
    throw StorageError(std::string("postgresql: connection lost: ") + e.what());
  } catch (const pqxx::failure& e) {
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
    const auto r = n.exec_prepared(q(Query::ProfileByPlatform), id);
    if (r.empty()) return std::nullopt;  // the candidate number was taken
    return r[0][0].as<std::int64_t>();
  });
}

void PostgresStorage::addTokenHash(ProfileNumber profile, std::string_view tokenHash, int keep, std::int64_t nowMs) {
  withConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_prepared(q(Query::TokenInsert), profile, std::string(tokenHash), nowMs);
    w.exec_prepared(q(Query::TokenPrune), profile, std::int64_t{keep});
    w.commit();
    return 0;
  });
}

namespace {

std::vector<StoredToken> stored_tokens(pqxx::nontransaction& n, ProfileNumber profile) {
  std::vector<StoredToken> tokens;
  for (const auto& row : n.exec_prepared(q(Query::TokenList), profile))
    tokens.push_back({PgRow{row}.integer(TSeq), PgRow{row}.text(THash), PgRow{row}.integer(TUsed) != 0});
  return tokens;
}

}  // namespace

bool PostgresStorage::hasToken(ProfileNumber profile, std::string_view tokenHash) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::nontransaction n(c);
    return find_token(stored_tokens(n, profile), tokenHash) != nullptr;
  });
}

namespace {

// A guarded command's one statement; its first column says whether the token matched.
template <class... Params>
pqxx::result run_guarded(pqxx::connection& c, Query command, std::string_view tokenHash, std::int64_t nowMs,
                         const Params&... params) {
  pqxx::nontransaction n(c);
  return n.exec_prepared(guarded_name(command), params..., std::string(tokenHash), nowMs);
}

bool authorized(const pqxx::result& r) { return r[0][0].as<bool>(); }
// Whether a guarded read's row holds a record (the read's first column is never null).
bool has_record(const pqxx::row& row) { return !row[1].is_null(); }

}  // namespace

Guarded<std::optional<StoredBackup>> PostgresStorage::loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                                  std::int64_t nowMs) {
  return withConnection([&](pqxx::connection& c) {
    Guarded<std::optional<StoredBackup>> result;
    const auto r = run_guarded(c, Query::BackupLoad, tokenHash, nowMs, profile);
    if (!authorized(r)) return result;
    result.authorized = true;
    if (has_record(r[0])) result.value = StoredBackup{PgRow{r[0], 1}.text(0), PgRow{r[0], 1}.integer(1)};
    return result;
  });
}

Guarded<SaveOutcome> PostgresStorage::saveBackup(std::string_view tokenHash, const BackupWrite& w) {
  return withConnection([&](pqxx::connection& c) {
    Guarded<SaveOutcome> result;
    const auto r = run_guarded(c, Query::BackupSave, tokenHash, w.nowMs, w.profile, w.data, w.version,
                               std::int64_t{w.platform}, std::int64_t{w.appVersion}, w.nowMs);
    if (!authorized(r)) return result;
    result = {true, r[0][1].as<std::int64_t>() > 0 ? SaveOutcome::Stored : SaveOutcome::StaleVersion};
    return result;
  });
}

std::optional<MessageKey> PostgresStorage::createMessage(const NewMessage& m) {
  return withConnection([&](pqxx::connection& c) -> std::optional<MessageKey> {
    pqxx::nontransaction n(c);
    const auto r = n.exec_prepared(q(Query::MessageInsert), m.recipient, m.senderName, m.senderAvatar, m.title,
                                   m.content, m.link, encode_rewards(m.rewards), m.timeMs);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
  });
}

Guarded<std::vector<MessageView>> PostgresStorage::messagesFor(ProfileNumber profile, std::string_view tokenHash,
                                                               std::int64_t nowMs, bool global) {
  return withConnection([&](pqxx::connection& c) {
    Guarded<std::vector<MessageView>> result;
    const auto r = run_guarded(c, global ? Query::MessagesGlobal : Query::MessagesPersonal, tokenHash, nowMs, profile);
    if (!authorized(r)) return result;
    result.authorized = true;
    for (const auto& row : r)
      if (has_record(row)) result.value.push_back(player_message_from(PgRow{row, 1}));
    return result;
  });
}

Guarded<std::int64_t> PostgresStorage::countUnread(ProfileNumber profile, std::string_view tokenHash,
                                                   std::int64_t nowMs) {
  return withConnection([&](pqxx::connection& c) {
    Guarded<std::int64_t> result;
    const auto r = run_guarded(c, Query::CountUnread, tokenHash, nowMs, profile);
    if (!authorized(r)) return result;
    result = {true, PgRow{r[0], 1}.integer(0)};
    return result;
  });
}

Guarded<std::optional<VisibleMessage>> PostgresStorage::visibleMessage(ProfileNumber profile,
                                                                       std::string_view tokenHash, std::int64_t nowMs,
                                                                       MessageKey key) {
  return withConnection([&](pqxx::connection& c) {
    Guarded<std::optional<VisibleMessage>> result;
    const auto r = run_guarded(c, Query::VisibleMessage, tokenHash, nowMs, profile, key);
    if (!authorized(r)) return result;
    result.authorized = true;
    const PgRow row{r[0], 1};
    if (has_record(r[0])) result.value = VisibleMessage{row.integer(0) != 0, row.integer(1) != 0};
    return result;
  });
}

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
    for (const auto& row : n.exec_prepared(q(Query::ProfileList), limit)) out.push_back(profile_from(PgRow{row}));
    return out;
  });
}

std::optional<ProfileSummary> PostgresStorage::findProfile(ProfileNumber profile) {
  return withConnection([&](pqxx::connection& c) -> std::optional<ProfileSummary> {
    pqxx::nontransaction n(c);
    const auto r = n.exec_prepared(q(Query::ProfileFind), profile);
    if (r.empty()) return std::nullopt;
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
    return message_summary_from(PgRow{r[0]});
  });
}

}  // namespace gameserver
