#pragma once

#include <array>
#include <string>
#include <vector>

namespace gameserver {

// Every statement either backend runs, written once in the SQL both SQLite and
// PostgreSQL accept. Parameters are $1, $2, ...: PostgreSQL's own form, and in SQLite
// named parameters bound by their name. Nothing from a request is ever spliced into
// SQL text; everything is bound.
enum class Query {
  ProfileInsert,
  ProfileByPlatform,
  TokenInsert,
  TokenPrune,
  TokenList,
  TokenMarkUsed,
  TokenDevice,
  TokenRenew,
  TokenPruneDevice,
  TokenDevicesInUse,
  BackupLoad,
  BackupSave,
  MessageInsert,
  MessagesPersonal,
  MessagesGlobal,
  CountUnread,
  VisibleMessage,
  SetRead,
  SetClaimed,
  SetDeleted,
  ProfileList,
  ProfileFind,
  MessageList,
  MessageFind,
  Count_,
};

// BackupSave's parts, for the PostgreSQL form that checks the token in the same statement:
// the stored row changes only when the incoming version is not lower.
#define BACKUP_INSERT "INSERT INTO backups (number_id, data, version, platform, app_version, updated_ms) "
#define BACKUP_UPSERT                                                                          \
  " ON CONFLICT (number_id) DO UPDATE SET "                                                    \
  "data = excluded.data, version = excluded.version, platform = excluded.platform, "           \
  "app_version = excluded.app_version, updated_ms = excluded.updated_ms "                      \
  "WHERE backups.version <= excluded.version"

inline constexpr std::size_t kQueryCount = static_cast<std::size_t>(Query::Count_);

const char* query_text(Query query);
const char* query_name(Query query);  // for PostgreSQL's prepared statement names

// Column order of MessagesPersonal and MessagesGlobal rows.
enum MessageColumn { MKey, MRecipient, MName, MAvatar, MTitle, MContent, MLink, MRewards, MTime, MRead, MClaimed };
// Column order of TokenList rows.
enum TokenColumn { TSeq, THash, TUsed };
// Column order of ProfileList and ProfileFind rows.
enum ProfileColumn { PNumber, PPlatform, PCreated, PTokens, PVersion, PBytes, PUpdated };
// Column order of MessageList and MessageFind rows: the MessageColumn ones up to MTime, then:
enum MessageStatsColumn { SRead = MTime + 1, SClaimed, SDeleted };

// The schema, one entry per migration step, for the backend's column types.
struct SchemaTypes {
  const char* serialKey;  // an auto-numbered primary key
  const char* integer;    // a 64-bit integer
};
std::vector<std::string> schema_migrations(const SchemaTypes& types);

}  // namespace gameserver
