/*
 * Gives a test its own database: create() prepares the place and the settings for one backend,
 * open() opens storage from those settings, and the destructor removes what create() made.
 */
#include "test_database.hpp"

#include <cstdlib>
#include <random>

#include "open_storage.hpp"
#include "test_postgres.hpp"

namespace gameserver {

std::unique_ptr<TestDatabase> TestDatabase::create(const std::string& backend, std::string& skipReason) {
  std::unique_ptr<TestDatabase> db(new TestDatabase());
  std::string pattern = (std::filesystem::temp_directory_path() / "nembrix-server-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real directory name from here
  // on.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  db->directory_ = pattern;
  db->settings_.threads = 4;
  if (backend == "sqlite") {
    db->settings_.storage = "sqlite";
    db->settings_.sqlitePath = (db->directory_ / "server.db").string();
    return db;
  }
  const char* url = std::getenv("NEMBRIX_TEST_PG");
  if (!url || !*url) {
    skipReason = "NEMBRIX_TEST_PG is not set: start a cluster with gameserver/scripts/pg-test-cluster";
    // Returning here destroys db, which also removes the directory made above.
    return nullptr;
  }
  db->schema_ = create_test_schema(url);
  db->settings_.storage = "postgresql";
  // The option makes unqualified table names resolve to this test's schema.
  db->settings_.postgresUrl = std::string(url) + " options='-csearch_path=" + db->schema_ + "'";
  return db;
}

TestDatabase::~TestDatabase() {
  if (!schema_.empty()) drop_test_schema(std::getenv("NEMBRIX_TEST_PG"), schema_);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::unique_ptr<Storage> TestDatabase::open() const { return open_storage(settings_); }

}  // namespace gameserver
