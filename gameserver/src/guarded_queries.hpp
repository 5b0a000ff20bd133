#pragma once

#include <string>

#include "queries.hpp"

namespace gameserver {

// PostgreSQL runs a command a token guards as one statement: the token check, the
// marking of its first use and the command itself, so one round trip and one
// transaction. Parameters: the command's own $1..$n (with $1 the profile), then the
// token hash as $n+1 and the time now as $n+2.

// A read: rows of (authorized, the read's columns...). One row with the read's columns
// null when the token does not match or the read found nothing; the read's first
// column is never null otherwise. `order` sorts the rows again after the join.
std::string guarded_read_text(Query read, int parameters, const char* order = "");

// BackupSave guarded: one row of (authorized, rows stored).
std::string guarded_backup_save_text();

}  // namespace gameserver
