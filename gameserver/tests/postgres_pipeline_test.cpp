// The batches PostgreSQL's statements go in: the writes of one batch share a commit,
// one that fails costs only itself, and a lost connection acknowledges nothing.
#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <cstdlib>
#include <future>
#include <set>
#include <thread>

#include "postgres_pipeline.hpp"
#include "storage.hpp"
#include "test_postgres.hpp"

namespace gameserver {
namespace {

class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* url = std::getenv("NEMBRIX_TEST_PG");
    if (!url || !*url) GTEST_SKIP() << "NEMBRIX_TEST_PG is not set: start a cluster with gameserver/scripts/pg-test-cluster";
    base_ = url;
    schema_ = create_test_schema(base_);
    // Tests run in parallel on one cluster: each has gates of its own.
    gate_ = std::stoll(schema_.substr(schema_.find('_') + 1)) % 1'000'000'000 * 2;
    url_ = base_ + " options='-csearch_path=" + schema_ + "'";
    admin_ = std::make_unique<pqxx::connection>(url_);
    exec("CREATE TABLE saved (n INTEGER PRIMARY KEY CHECK (n >= 0))");
    // One connection, so what queues behind the gate goes in one batch.
    pipeline_ = std::make_unique<PostgresPipeline>([this] { return open(); }, 1);
  }
  void TearDown() override {
    pipeline_.reset();
    admin_.reset();
    if (!schema_.empty()) drop_test_schema(base_, schema_);
  }

  PGconn* open() {
    PGconn* c = PQconnectdb(url_.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
      const std::string why = PQerrorMessage(c);
      PQfinish(c);
      throw StorageError(why);
    }
    for (const auto& [name, text] : {std::pair{"gate", "SELECT pg_advisory_lock_shared($1::bigint)"},
                                     std::pair{"save", "INSERT INTO saved (n) VALUES ($1::int) RETURNING xmin::text"},
                                     // The reading transaction's id (assigned for it), or an error for 0.
                                     std::pair{"read", "SELECT (txid_current() + 0 * (1 / $1::int))::text"}})
      PQclear(PQprepare(c, name, text, 0, nullptr));
    return c;
  }

  pqxx::result exec(const std::string& sql) { return pqxx::nontransaction(*admin_).exec(sql); }

  // Holds the dispatcher in a statement until the gate opens, so what is submitted meanwhile
  // queues up for the next batch.
  std::future<void> closeGate(std::int64_t gate) {
    exec("SELECT pg_advisory_lock(" + std::to_string(gate) + ")");
    auto passed = std::make_shared<std::promise<void>>();
    auto future = passed->get_future();
    pipeline_->submit({"gate", {std::to_string(gate)}}, [](const PGresult&) {},
                      [passed](std::exception_ptr e) { e ? passed->set_exception(e) : passed->set_value(); });
    return future;
  }
  void waitAtGate(std::int64_t gate) {
    while (exec("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND objid = " +
                std::to_string(gate))
               .empty())
      std::this_thread::yield();
  }
  void openGate(std::int64_t gate) { exec("SELECT pg_advisory_unlock(" + std::to_string(gate) + ")"); }

  struct Outcome {
    std::string xmin;  // the transaction that ran it
    std::exception_ptr error;
  };
  static PostgresPipeline::Statement save(int n) { return {"save", {std::to_string(n)}, true, n}; }
  static PostgresPipeline::Statement read(int n) { return {"read", {std::to_string(n)}, false, n}; }
  std::future<Outcome> submit(PostgresPipeline::Statement s) {
    auto outcome = std::make_shared<Outcome>();
    auto done = std::make_shared<std::promise<Outcome>>();
    auto future = done->get_future();
    pipeline_->submit(
        s, [outcome](const PGresult& r) { outcome->xmin = PQgetvalue(&r, 0, 0); },
        [outcome, done](std::exception_ptr e) {
          outcome->error = e;
          done->set_value(*outcome);
        });
    return future;
  }

  // The statements, run in one batch behind `gate`.
  std::vector<Outcome> inOneBatch(std::int64_t gate, const std::vector<PostgresPipeline::Statement>& statements) {
    auto passed = closeGate(gate);
    waitAtGate(gate);
    std::vector<std::future<Outcome>> futures;
    for (const auto& s : statements) futures.push_back(submit(s));
    openGate(gate);
    passed.get();
    std::vector<Outcome> outcomes;
    for (auto& f : futures) outcomes.push_back(f.get());
    return outcomes;
  }
  static std::size_t transactions(const std::vector<Outcome>& outcomes) {
    std::set<std::string> ids;
    for (const auto& o : outcomes) {
      EXPECT_FALSE(o.error);
      ids.insert(o.xmin);
    }
    return ids.size();
  }
  static std::vector<bool> failures(const std::vector<Outcome>& outcomes) {
    std::vector<bool> failed;
    for (const auto& o : outcomes) failed.push_back(o.error != nullptr);
    return failed;
  }

  std::set<int> stored() {
    std::set<int> rows;
    for (const auto& row : exec("SELECT n FROM saved")) rows.insert(row[0].as<int>());
    return rows;
  }

  // Advisory locks the test holds to stop the dispatcher in a statement.
  std::int64_t gate_ = 0;
  std::string base_, schema_, url_;
  std::unique_ptr<pqxx::connection> admin_;
  std::unique_ptr<PostgresPipeline> pipeline_;
};

TEST_F(Pipeline, TheWritesOfOneBatchShareOneCommit) {
  const auto saves = inOneBatch(gate_, {save(5), save(3), save(9), save(1)});
  EXPECT_EQ(transactions(saves), 1u) << "each write committed on its own";
  EXPECT_EQ(stored(), (std::set<int>{1, 3, 5, 9}));
}

TEST_F(Pipeline, TheReadsOfOneBatchShareOneTransactionAndAFailingOneCostsOnlyItself) {
  const auto reads = inOneBatch(gate_, {read(1), read(2), read(3)});
  EXPECT_EQ(transactions(reads), 1u);
  // 0 divides by zero.
  const auto apart = inOneBatch(gate_ + 1, {read(1), read(0), read(2)});
  EXPECT_EQ(failures(apart), (std::vector<bool>{false, true, false}));
}

TEST_F(Pipeline, AFailingWriteCostsOnlyItself) {
  // -1 breaks the table's check; 4 twice breaks its key, the second time only.
  const auto saves = inOneBatch(gate_, {save(2), save(-1), save(4), save(4), save(6)});
  EXPECT_EQ(failures(saves), (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(stored(), (std::set<int>{2, 4, 6}));
}

TEST_F(Pipeline, ALostConnectionAcknowledgesNothingAndTheNextBatchReconnects) {
  // The second gate and the save go in one batch: the save is sent, then its backend goes.
  auto first = closeGate(gate_);
  waitAtGate(gate_);
  auto second = closeGate(gate_ + 1);
  auto lost = submit(save(7));
  openGate(gate_);
  first.get();
  waitAtGate(gate_ + 1);
  exec("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND objid = " +
       std::to_string(gate_ + 1));
  openGate(gate_ + 1);
  EXPECT_THROW(second.get(), StorageError);
  const Outcome o = lost.get();
  ASSERT_TRUE(o.error);
  EXPECT_THROW(std::rethrow_exception(o.error), StorageError);
  EXPECT_TRUE(stored().empty());

  EXPECT_FALSE(submit(save(8)).get().error);
  EXPECT_EQ(stored(), (std::set<int>{8}));
}

TEST_F(Pipeline, RunWaitsForTheResultAndThrowsTheStatementsError) {
  std::string xmin;
  pipeline_->run(save(11), [&](const PGresult& r) { xmin = PQgetvalue(&r, 0, 0); });
  EXPECT_FALSE(xmin.empty());
  EXPECT_THROW(pipeline_->run(save(11), [](const PGresult&) {}), StorageError);
  EXPECT_EQ(stored(), (std::set<int>{11}));
}

}  // namespace
}  // namespace gameserver
