#pragma once

#include <string>

#include "queries.hpp"

namespace gameserver {

// PostgreSQL runs a command a token guards as one statement: the token check and the
// command itself, so one round trip and one transaction. Parameters: the command's own
// $1..$n (with $1 the profile), then the token hash as $n+1.
//
// The statement does not record the token's first use; it tells of one: its second
// column is the matching token's seq while that token was never used, else null. The
// caller then runs TokenMarkUsed before it answers. (Recording it in the statement
// itself, a data-modifying CTE, put an update into every guarded read: about a fifth
// more CPU a request, the database's included, for what happens once a token.)

// A read: rows of (authorized, first use, the read's columns...). One row with the
// read's columns null when the token does not match or the read found nothing; the
// read's first column is never null otherwise. `order` sorts the rows again after the
// join.
std::string guarded_read_text(Query read, int parameters, const char* order = "");

// BackupSave guarded: one row of (authorized, first use, rows stored).
std::string guarded_backup_save_text();

}  // namespace gameserver
