/*
 * Keeps the SQL text of both backends in one table and builds the schema steps for a given
 * backend's column types. The macros are string literals that the compiler joins into whole
 * statements, so shared columns, joins and conditions stay the same wherever they are used. A
 * Query value is the index into the table, and query_text and query_name return the two halves of
 * its entry. The schema text goes through with_types first, because the backends spell its column
 * types differently.
 */
#include "queries.hpp"

#include <utility>

namespace gameserver {
namespace {

// Must follow MessageColumn from MKey to MTime, and needs `messages` aliased as m. Both the player
// lists and MESSAGE_SUMMARY append their own columns after these, so a column added here shifts
// theirs too.
#define MESSAGE_COLUMNS                                                                              \
  "m.id, m.recipient, m.sender_name, m.sender_avatar, m.title, m.content, m.link, m.rewards, m.time_ms"
// The player's own state row, if any; no row means unread, unclaimed, not deleted.
#define PLAYER_STATE " LEFT JOIN message_states s ON s.message_id = m.id AND s.number_id = $1 "
// Without a state row the left join gives NULL, and NULL = 0 is not true, so a bare comparison
// would hide each message the player has not touched. The spaces at both ends separate it from the
// WHERE and AND around it.
#define NOT_DELETED " COALESCE(s.is_deleted, 0) = 0 "
// Ends in AND, so a condition must follow. PLAYER_STATE already uses $1 for the player, which is
// why messages_personal can compare the recipient with $1 and messages_global needs no other
// parameter.
#define PLAYER_MESSAGES                                                                              \
  "SELECT " MESSAGE_COLUMNS ", COALESCE(s.is_read, 0), COALESCE(s.is_claimed, 0) FROM messages m" \
  PLAYER_STATE "WHERE" NOT_DELETED "AND "
// The id settles the order of messages sent in the same millisecond.
#define NEWEST_FIRST " ORDER BY m.time_ms DESC, m.id DESC"
// $1 is the player and $2 the message. The first flag set inserts the row, leaving the other flags
// at their default 0; later ones update only their own column. When the WHERE fails, no row
// changes, and that count is how the outcome shows: a first claim changes one row, a second claim
// none, and so does any flag on a deleted message.
#define SET_FLAG(flag, extra)                                                                        \
  "INSERT INTO message_states (message_id, number_id, " flag ") VALUES ($2, $1, 1) "               \
  "ON CONFLICT (message_id, number_id) DO UPDATE SET " flag " = 1 "                                  \
  "WHERE message_states.is_deleted = 0" extra
// One row per profile, in ProfileColumn order. Tokens are counted in a subquery because joining
// them would repeat the profile for each token. Without a backup the version stays NULL, while the
// size and update time become 0.
#define PROFILE_SUMMARY                                                                              \
  "SELECT p.number_id, p.platform_id, p.created_ms, "                                               \
  "(SELECT COUNT(*) FROM profile_tokens t WHERE t.number_id = p.number_id), "                       \
  "b.version, COALESCE(LENGTH(b.data), 0), COALESCE(b.updated_ms, 0) "                              \
  "FROM profiles p LEFT JOIN backups b ON b.number_id = p.number_id "
// The three counts land at SRead, SClaimed and SDeleted, right after MTime. A message that 5
// players read and 2 of them claimed ends in 5, 2, 0; one without state rows ends in 0, 0, 0.
#define MESSAGE_SUMMARY                                                                              \
  "SELECT " MESSAGE_COLUMNS ", "                                                                    \
  "(SELECT COUNT(*) FROM message_states s WHERE s.message_id = m.id AND s.is_read = 1), "           \
  "(SELECT COUNT(*) FROM message_states s WHERE s.message_id = m.id AND s.is_claimed = 1), "        \
  "(SELECT COUNT(*) FROM message_states s WHERE s.message_id = m.id AND s.is_deleted = 1) "         \
  "FROM messages m "

// Entries must stand in the order of Query: ProfileByPlatform is 1, so it picks the second entry.
// Two swapped entries still compile and run the wrong statement, and a missing one leaves null
// pointers at the end. Names must differ, as they name prepared statements. Some statements answer
// through their rows: profile_insert changes none if the number or platform id is taken, and
// message_insert returns no id if its recipient has no profile, while a NULL recipient addresses
// everyone.
constexpr std::array<std::pair<const char*, const char*>, kQueryCount> queries{{
    {"profile_insert",
     "INSERT INTO profiles (number_id, platform_id, created_ms) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"},
    {"profile_by_platform", "SELECT number_id FROM profiles WHERE platform_id = $1"},
    {"token_insert", "INSERT INTO profile_tokens (number_id, token_hash, created_ms) VALUES ($1, $2, $3)"},
    // Of the tokens not used yet, the `keep` newest stay; tokens in use are left alone.
    {"token_prune",
     "DELETE FROM profile_tokens WHERE number_id = $1 AND used_ms IS NULL "
     "AND seq NOT IN (SELECT seq FROM profile_tokens WHERE number_id = $1 AND used_ms IS NULL "
     "ORDER BY seq DESC LIMIT $2)"},
    {"token_list",
     "SELECT seq, token_hash, CASE WHEN used_ms IS NULL THEN 0 ELSE 1 END FROM profile_tokens WHERE number_id = $1"},
    {"token_mark_used", "UPDATE profile_tokens SET used_ms = $2 WHERE seq = $1 AND used_ms IS NULL"},
    // A device is the chain of tokens renewed from its first one: `device` names that
    // first token's seq, and is null on the first token itself.
    {"token_device", "SELECT COALESCE(device, seq) FROM profile_tokens WHERE seq = $1"},
    // A renewal's token: the presenter's device, in use from the start ($4 the device).
    {"token_renew",
     "INSERT INTO profile_tokens (number_id, token_hash, created_ms, used_ms, device) "
     "VALUES ($1, $2, $3, $3, $4)"},
    {"token_prune_device",
     "DELETE FROM profile_tokens WHERE number_id = $1 AND COALESCE(device, seq) = $2 "
     "AND seq NOT IN (SELECT seq FROM profile_tokens WHERE number_id = $1 AND COALESCE(device, seq) = $2 "
     "ORDER BY seq DESC LIMIT $3)"},
    {"token_devices_in_use",
     "SELECT COUNT(DISTINCT COALESCE(device, seq)) FROM profile_tokens WHERE number_id = $1 AND used_ms IS NOT NULL"},
    {"backup_load", "SELECT data, version FROM backups WHERE number_id = $1"},
    // One statement, so two servers racing on the same profile cannot both win:
    // the stored row changes only when the incoming version is not lower.
    {"backup_save",
     BACKUP_INSERT "VALUES ($1, $2, $3, $4, $5, $6)" BACKUP_UPSERT},
    {"message_insert",
     "INSERT INTO messages (recipient, sender_name, sender_avatar, title, content, link, rewards, time_ms) "
     // Casts, so PostgreSQL knows the types of parameters in a SELECT list.
     "SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS BIGINT), CAST($4 AS TEXT), CAST($5 AS TEXT), "
     "CAST($6 AS TEXT), CAST($7 AS TEXT), CAST($8 AS BIGINT) "
     "WHERE CAST($1 AS BIGINT) IS NULL OR EXISTS (SELECT 1 FROM profiles WHERE number_id = CAST($1 AS BIGINT)) "
     "RETURNING id"},
    {"messages_personal", PLAYER_MESSAGES "m.recipient = $1" NEWEST_FIRST},
    {"messages_global", PLAYER_MESSAGES "m.recipient IS NULL" NEWEST_FIRST},
    {"count_unread",
     "SELECT COUNT(*) FROM messages m" PLAYER_STATE
     "WHERE (m.recipient IS NULL OR m.recipient = $1) AND" NOT_DELETED "AND COALESCE(s.is_read, 0) = 0"},
    {"visible_message",
     "SELECT CASE WHEN m.recipient IS NULL THEN 1 ELSE 0 END, CASE WHEN m.rewards <> '' THEN 1 ELSE 0 END "
     "FROM messages m" PLAYER_STATE
     "WHERE m.id = $2 AND (m.recipient IS NULL OR m.recipient = $1) AND" NOT_DELETED},
    {"set_read", SET_FLAG("is_read", "")},
    {"set_claimed", SET_FLAG("is_claimed", " AND message_states.is_claimed = 0")},
    {"set_deleted", SET_FLAG("is_deleted", "")},
    {"profile_list", PROFILE_SUMMARY "ORDER BY p.number_id LIMIT $1"},
    {"profile_find", PROFILE_SUMMARY "WHERE p.number_id = $1"},
    {"message_list", MESSAGE_SUMMARY "ORDER BY m.id DESC LIMIT $1"},
    {"message_find", MESSAGE_SUMMARY "WHERE m.id = $1"},
}};

std::string with_types(std::string text, const SchemaTypes& types) {
  auto replace = [&text](const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contained the placeholder
    // itself could not loop forever.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  // Stands for the whole column definition, key included: the schema adds no PRIMARY KEY to `seq`
  // or `id`, yet message_states references messages (id), which needs a unique key.
  replace("{serial}", types.serialKey);
  replace("{int}", types.integer);
  return text;
}

}  // namespace

// The index is not checked, so Count_ must not be passed. The pointer is to a literal and stays
// valid for the whole run.
const char* query_text(Query query) { return queries[static_cast<std::size_t>(query)].second; }
const char* query_name(Query query) { return queries[static_cast<std::size_t>(query)].first; }

// Steps come back in the order they must run, since later ones alter tables the first creates. The
// first step holds several statements separated by semicolons, so it has to be run in a way that
// accepts more than one. The added columns allow NULL, which older rows then hold, and the queries
// read that as a token not used yet and as the first token of its device.
std::vector<std::string> schema_migrations(const SchemaTypes& types) {
  // Append new steps; never edit one that has shipped.
  const std::vector<std::string> steps = {
      "CREATE TABLE profiles ("
      " number_id {int} PRIMARY KEY,"
      " platform_id TEXT NOT NULL UNIQUE,"
      " created_ms {int} NOT NULL);"
      "CREATE TABLE profile_tokens ("
      " seq {serial},"
      " number_id {int} NOT NULL REFERENCES profiles (number_id),"
      " token_hash TEXT NOT NULL,"
      " created_ms {int} NOT NULL);"
      "CREATE INDEX profile_tokens_by_profile ON profile_tokens (number_id, seq);"
      "CREATE TABLE backups ("
      " number_id {int} PRIMARY KEY REFERENCES profiles (number_id),"
      " data TEXT NOT NULL,"
      " version {int} NOT NULL,"
      " platform {int} NOT NULL,"
      " app_version {int} NOT NULL,"
      " updated_ms {int} NOT NULL);"
      "CREATE TABLE messages ("
      " id {serial},"
      " recipient {int} REFERENCES profiles (number_id),"
      " sender_name TEXT NOT NULL,"
      " sender_avatar {int} NOT NULL,"
      " title TEXT NOT NULL,"
      " content TEXT NOT NULL,"
      " link TEXT NOT NULL,"
      " rewards TEXT NOT NULL,"
      " time_ms {int} NOT NULL);"
      "CREATE INDEX messages_by_recipient ON messages (recipient, time_ms);"
      "CREATE TABLE message_states ("
      " message_id {int} NOT NULL REFERENCES messages (id),"
      " number_id {int} NOT NULL REFERENCES profiles (number_id),"
      " is_read {int} NOT NULL DEFAULT 0,"
      " is_claimed {int} NOT NULL DEFAULT 0,"
      " is_deleted {int} NOT NULL DEFAULT 0,"
      " PRIMARY KEY (message_id, number_id));",
      // When a token first passed a check: tokens in use outlive fresh ones.
      "ALTER TABLE profile_tokens ADD COLUMN used_ms {int}",
      // The device a renewal's token belongs to (see token_device).
      "ALTER TABLE profile_tokens ADD COLUMN device {int}",
  };
  std::vector<std::string> out;
  for (const auto& step : steps) out.push_back(with_types(step, types));
  return out;
}

}  // namespace gameserver
