#include "postgres_storage.hpp"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include "connection_pool.hpp"
#include "queries.hpp"
#include "row_mapping.hpp"
#include "token.hpp"

namespace gameserver {
namespace {

// Any fixed number; it only has to be the same in every server process.
constexpr std::int64_t kMigrationLock = 0x4e4d4252;  // "NMBR"

struct PgRow {
  const pqxx::row& row;
  std::int64_t integer(int column) const { return row[column].as<std::int64_t>(); }
  std::optional<std::int64_t> optionalInteger(int column) const {
    return row[column].is_null() ? std::nullopt : std::optional(integer(column));
  }
  std::string text(int column) const {
    return row[column].is_null() ? std::string() : std::string(row[column].c_str(), row[column].size());
  }
};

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

template <class Body>
auto PostgresStorage::guarded(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs, Body body) {
  return withConnection([&](pqxx::connection& c) {
    pqxx::nontransaction n(c);
    Guarded<std::invoke_result_t<Body, pqxx::nontransaction&>> result;
    const auto tokens = stored_tokens(n, profile);
    const StoredToken* token = find_token(tokens, tokenHash);
    if (!token) return result;
    if (!token->used) n.exec_prepared(q(Query::TokenMarkUsed), token->seq, nowMs);
    result = {true, body(n)};
    return result;
  });
}

Guarded<std::optional<StoredBackup>> PostgresStorage::loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                                  std::int64_t nowMs) {
  return guarded(profile, tokenHash, nowMs, [&](pqxx::nontransaction& n) -> std::optional<StoredBackup> {
    const auto r = n.exec_prepared(q(Query::BackupLoad), profile);
    if (r.empty()) return std::nullopt;
    return StoredBackup{PgRow{r[0]}.text(0), PgRow{r[0]}.integer(1)};
  });
}

Guarded<SaveOutcome> PostgresStorage::saveBackup(std::string_view tokenHash, const BackupWrite& w) {
  return guarded(w.profile, tokenHash, w.nowMs, [&](pqxx::nontransaction& n) {
    const auto r = n.exec_prepared(q(Query::BackupSave), w.profile, w.data, w.version, std::int64_t{w.platform},
                                   std::int64_t{w.appVersion}, w.nowMs);
    return r.affected_rows() > 0 ? SaveOutcome::Stored : SaveOutcome::StaleVersion;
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
  return guarded(profile, tokenHash, nowMs, [&](pqxx::nontransaction& n) {
    std::vector<MessageView> out;
    for (const auto& row : n.exec_prepared(q(global ? Query::MessagesGlobal : Query::MessagesPersonal), profile))
      out.push_back(player_message_from(PgRow{row}));
    return out;
  });
}

Guarded<std::int64_t> PostgresStorage::countUnread(ProfileNumber profile, std::string_view tokenHash,
                                                   std::int64_t nowMs) {
  return guarded(profile, tokenHash, nowMs, [&](pqxx::nontransaction& n) {
    return n.exec_prepared(q(Query::CountUnread), profile)[0][0].as<std::int64_t>();
  });
}

Guarded<std::optional<VisibleMessage>> PostgresStorage::visibleMessage(ProfileNumber profile,
                                                                       std::string_view tokenHash, std::int64_t nowMs,
                                                                       MessageKey key) {
  return guarded(profile, tokenHash, nowMs, [&](pqxx::nontransaction& n) -> std::optional<VisibleMessage> {
    const auto r = n.exec_prepared(q(Query::VisibleMessage), profile, key);
    if (r.empty()) return std::nullopt;
    return VisibleMessage{PgRow{r[0]}.integer(0) != 0, PgRow{r[0]}.integer(1) != 0};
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
