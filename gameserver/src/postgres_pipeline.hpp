#pragma once

#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {

// Prepared statements of many threads, sent to PostgreSQL in batches over a few
// connections in libpq's pipeline mode: a batch costs one round trip, one wake-up of
// its backend and two sends back, where most of a short statement's CPU goes
// otherwise. The reads of a batch share one transaction, its writes another, so one
// WAL flush; a statement is settled only once its transaction has committed. When one
// of them fails, its transaction was rolled back, and the others run again, each on
// its own.
class PostgresPipeline {
 public:
  struct Statement {
    const char* name;  // prepared on every connection
    std::vector<std::string> parameters;  // in text form
    bool writes = false;
    // Statements of a batch run in this order, so two batches never wait on each
    // other's row locks in a circle (a token's first use is marked by a write).
    std::int64_t lockOrder = 0;
  };
  // Reads the statement's result, on a dispatching thread; may throw.
  using Take = std::function<void(const PGresult&)>;
  // Runs once the statement is done (and for a write, committed) or failed.
  using Settle = std::function<void(std::exception_ptr)>;
  // Opens a connection: prepared, not yet in pipeline mode. Throws StorageError.
  using Open = std::function<PGconn*()>;

  PostgresPipeline(Open open, int connections);
  // Finishes what is queued, then stops.
  ~PostgresPipeline();
  PostgresPipeline(const PostgresPipeline&) = delete;
  PostgresPipeline& operator=(const PostgresPipeline&) = delete;

  // Queues the statement and returns at once.
  void submit(Statement statement, Take take, Settle settle);
  // Runs the statement and returns once it is done; throws its error.
  void run(Statement statement, const Take& take);

  struct Pending {
    Statement statement;
    Take take;
    Settle settle;
    std::exception_ptr error;
  };

 private:
  void dispatchUntilStopped();

  Open open_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::vector<Pending> queue_;
  int idle_ = 0;  // dispatchers waiting for statements
  bool stopping_ = false;
  std::vector<std::thread> dispatchers_;  // last: they start once everything above is ready
};

}  // namespace gameserver
