#include "open_storage.hpp"

#include <thread>

#include "postgres_storage.hpp"
#include "sqlite_storage.hpp"

namespace gameserver {

std::unique_ptr<Storage> open_storage(const Settings& settings) {
  // One connection per request thread: a thread never waits for another's connection.
  const int connections =
      settings.threads > 0 ? settings.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (settings.storage == "sqlite") return std::make_unique<SqliteStorage>(settings.sqlitePath, connections);
  return std::make_unique<PostgresStorage>(settings.postgresUrl, connections);
}

}  // namespace gameserver
