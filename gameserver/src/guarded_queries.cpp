/*
 * Builds the PostgreSQL texts of token-guarded commands: both start from the same token CTE and
 * report through kTokenColumns, so a caller learns of a mismatch from a row and not from an empty
 * result.
 */
#include "guarded_queries.hpp"

namespace gameserver {
namespace {

// The matching token.
std::string token_cte(int parameters) {
  return "WITH token AS (SELECT seq, used_ms FROM profile_tokens WHERE number_id = $1 AND token_hash = $" +
         std::to_string(parameters + 1) + ") ";
}

// Whether the token matches, and its seq while it was never used.
constexpr const char* kTokenColumns =
    "EXISTS (SELECT 1 FROM token) AS authorized, (SELECT seq FROM token WHERE used_ms IS NULL LIMIT 1) AS first_use";

}  // namespace

std::string guarded_read_text(Query read, int parameters, const char* order) {
  // The left join keeps the single ok row when the token fails or nothing is found; three rows
  // found repeat its two columns three times.
  return token_cte(parameters) + "SELECT ok.authorized, ok.first_use, r.* FROM (SELECT " + kTokenColumns +
         ") ok LEFT JOIN LATERAL (" + query_text(read) + ") r ON ok.authorized" + order;
}

std::string guarded_backup_save_text() {
  // Six parameters of its own put the token hash at $7. Without a matching token the SELECT yields
  // no row, so nothing is stored and the count is 0.
  return token_cte(6) +
         ", saved AS (" BACKUP_INSERT
         "SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS BIGINT), CAST($4 AS BIGINT), "
         "CAST($5 AS BIGINT), CAST($6 AS BIGINT) WHERE EXISTS (SELECT 1 FROM token)" BACKUP_UPSERT " RETURNING 1) "
         "SELECT " + kTokenColumns + ", (SELECT COUNT(*) FROM saved)";
}

}  // namespace gameserver
