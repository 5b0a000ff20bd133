/*
 * Creates and drops randomly named PostgreSQL schemas, each call over a connection of its own.
 */
#include "test_postgres.hpp"

#include <pqxx/pqxx>

#include <random>

namespace gameserver {

std::string create_test_schema(const std::string& url) {
  std::random_device seed;
  std::mt19937_64 rng(seed());
  const std::string schema = "test_" + std::to_string(rng() % 1'000'000'000'000ULL);
  pqxx::connection c(url);
  // A nontransaction runs each statement in autocommit mode, so no commit follows.
  pqxx::nontransaction n(c);
  n.exec0("CREATE SCHEMA " + n.quote_name(schema));
  return schema;
}

void drop_test_schema(const std::string& url, const std::string& schema) {
  try {
    pqxx::connection c(url);
    pqxx::nontransaction n(c);
    // CASCADE also drops the tables the test left in the schema.
    n.exec0("DROP SCHEMA IF EXISTS " + n.quote_name(schema) + " CASCADE");
  } catch (const std::exception&) {
    // A leftover schema in a throwaway cluster does no harm.
  }
}

}  // namespace gameserver
