#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "settings.hpp"
#include "storage.hpp"

namespace gameserver {

// A fresh, empty database of one backend for one test: a temporary directory for
// SQLite, a schema of its own in the CI cluster for PostgreSQL, removed afterwards.
class TestDatabase {
 public:
  // Empty, with `skipReason` set, when the backend is not available here.
  static std::unique_ptr<TestDatabase> create(const std::string& backend, std::string& skipReason);
  ~TestDatabase();

  // Settings that open this database, for a server process of its own.
  const Settings& settings() const { return settings_; }
  // Opens the database (the schema is created on first open).
  std::unique_ptr<Storage> open() const;
  const std::filesystem::path& directory() const { return directory_; }

 private:
  TestDatabase() = default;
  Settings settings_;
  std::filesystem::path directory_;
  std::string schema_;  // PostgreSQL only
};

// The backends the protocol suites run against.
inline const std::string kBackends[] = {"sqlite", "postgresql"};

}  // namespace gameserver
