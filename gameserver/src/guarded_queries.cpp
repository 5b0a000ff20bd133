#include "guarded_queries.hpp"

namespace gameserver {
namespace {

// The matching token, and its first use recorded; data-modifying CTEs run whether or
// not the rest of the statement reads them.
std::string token_ctes(int parameters) {
  const auto hash = "$" + std::to_string(parameters + 1);
  const auto now = "$" + std::to_string(parameters + 2);
  return "WITH token AS (SELECT seq, used_ms FROM profile_tokens WHERE number_id = $1 AND token_hash = " + hash +
         "), mark AS (UPDATE profile_tokens SET used_ms = CAST(" + now +
         " AS BIGINT) WHERE used_ms IS NULL AND seq IN (SELECT seq FROM token WHERE used_ms IS NULL)) ";
}

}  // namespace

std::string guarded_read_text(Query read, int parameters, const char* order) {
  return token_ctes(parameters) +
         "SELECT ok.authorized, r.* FROM (SELECT EXISTS (SELECT 1 FROM token) AS authorized) ok "
         "LEFT JOIN LATERAL (" + query_text(read) + ") r ON ok.authorized" + order;
}

std::string guarded_backup_save_text() {
  return token_ctes(6) +
         ", saved AS (" BACKUP_INSERT
         "SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS BIGINT), CAST($4 AS BIGINT), "
         "CAST($5 AS BIGINT), CAST($6 AS BIGINT) WHERE EXISTS (SELECT 1 FROM token)" BACKUP_UPSERT " RETURNING 1) "
         "SELECT EXISTS (SELECT 1 FROM token), (SELECT COUNT(*) FROM saved)";
}

}  // namespace gameserver
