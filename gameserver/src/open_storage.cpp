#include "open_storage.hpp"

#include "http_front.hpp"
#include "postgres_storage.hpp"
#include "sqlite_storage.hpp"

namespace gameserver {

std::unique_ptr<Storage> open_storage(const Settings& settings) {
  // One connection per thread that works on requests, workers and I/O threads: a
  // thread never waits for another's connection.
  const auto threads = settings.http(nullptr);
  const int connections = static_cast<int>(worker_count(threads) + io_thread_count(threads));
  if (settings.storage == "sqlite") return std::make_unique<SqliteStorage>(settings.sqlitePath, connections);
  return std::make_unique<PostgresStorage>(settings.postgresUrl, connections);
}

}  // namespace gameserver
