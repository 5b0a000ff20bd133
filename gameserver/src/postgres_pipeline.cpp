#include "postgres_pipeline.hpp"

#include <algorithm>
#include <future>
#include <iterator>
#include <memory>

#include "storage.hpp"

namespace gameserver {
namespace {

// Keeps a busy queue from growing one batch, and the wait of its first statement, without bound.
constexpr std::size_t kMostInOneBatch = 128;

struct Finish {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, Finish>;
struct Clear {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, Clear>;

std::exception_ptr failure(const std::string& what) {
  return std::make_exception_ptr(StorageError("postgresql: " + what));
}

void settle(PostgresPipeline::Pending& p) {
  try {
    p.settle(p.error);
  } catch (...) {
    // A settle that fails must not take the dispatcher, and every statement after it, down.
  }
}

// The connection broke or answered out of turn: nothing more is read from it.
struct Lost {
  std::string what;
};

class Batch {
 public:
  using Pending = PostgresPipeline::Pending;

  Batch(PGconn* c, std::vector<Pending>& pending) : c_(c) {
    for (auto& p : pending) (p.statement.writes ? writes_ : reads_).push_back(&p);
    for (auto* group : {&reads_, &writes_})
      std::stable_sort(group->begin(), group->end(),
                       [](auto* a, auto* b) { return a->statement.lockOrder < b->statement.lockOrder; });
  }

  // Runs every statement and settles it. Throws Lost, with everything not settled failed.
  void run() {
    try {
      sendTogether(reads_);
      sendTogether(writes_);
      std::vector<Pending*> again;
      settleTogether(reads_, again);
      settleTogether(writes_, again);
      for (auto* p : again) sendAlone(*p);
      for (auto* p : again) receiveAlone(*p);
    } catch (const Lost& lost) {
      // A write sent but not seen committed is not taken as stored.
      for (auto* p : reads_) failUnlessFinished(*p, lost.what);
      for (auto* p : writes_) failUnlessFinished(*p, lost.what);
      throw;
    }
  }

 private:
  void send(Pending& p) {
    std::vector<const char*> values;
    values.reserve(p.statement.parameters.size());
    for (const auto& v : p.statement.parameters) values.push_back(v.c_str());
    if (!PQsendQueryPrepared(c_, p.statement.name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0))
      throw Lost{PQerrorMessage(c_)};
  }
  void sync() {
    if (!PQpipelineSync(c_)) throw Lost{PQerrorMessage(c_)};
  }
  void sendAlone(Pending& p) {
    send(p);
    sync();
  }

  // The statement's result, taken; a failure of its own is kept as its error. False when
  // the server did not run it, or ran it and failed.
  bool receive(Pending& p) {
    const Result r(PQgetResult(c_));
    if (!r) throw Lost{PQerrorMessage(c_)};
    while (const Result rest{PQgetResult(c_)}) {
    }
    p.error = nullptr;
    switch (PQresultStatus(r.get())) {
      case PGRES_TUPLES_OK:
      case PGRES_COMMAND_OK:
        try {
          p.take(*r);
        } catch (...) {
          p.error = std::current_exception();
        }
        return true;
      case PGRES_PIPELINE_ABORTED:
        return false;
      case PGRES_FATAL_ERROR:
        if (PQstatus(c_) != CONNECTION_OK) throw Lost{PQresultErrorMessage(r.get())};
        p.error = failure(PQresultErrorMessage(r.get()));
        return false;
      default:
        throw Lost{"unexpected result"};
    }
  }
  void expectSync() {
    const Result r(PQgetResult(c_));
    if (!r || PQresultStatus(r.get()) != PGRES_PIPELINE_SYNC) throw Lost{PQerrorMessage(c_)};
  }
  void receiveAlone(Pending& p) {
    receive(p);
    expectSync();
    finish(p);
  }
  // One transaction for them all: the backend answers them with one send, at the sync.
  void sendTogether(const std::vector<Pending*>& statements) {
    if (statements.empty()) return;
    for (auto* p : statements) send(*p);
    sync();
  }
  // When the server ran every one of them, their transaction committed at the sync and
  // they are settled. Otherwise it was rolled back: the ones that failed are settled with
  // their error, the others go to `again`, to run alone.
  void settleTogether(const std::vector<Pending*>& statements, std::vector<Pending*>& again) {
    if (statements.empty()) return;
    bool ran = true;
    for (auto* p : statements) ran = receive(*p) && ran;
    expectSync();
    for (auto* p : statements) {
      if (ran || p->error) finish(*p);
      else again.push_back(p);
    }
  }

  void finish(Pending& p) {
    finished_.push_back(&p);
    settle(p);
  }
  void failUnlessFinished(Pending& p, const std::string& what) {
    if (std::find(finished_.begin(), finished_.end(), &p) != finished_.end()) return;
    p.error = failure("connection lost: " + what);
    settle(p);
  }

  PGconn* c_;
  std::vector<Pending*> reads_, writes_, finished_;
};

// A fresh connection in pipeline mode; when there is none, the batch fails.
Connection connected(const PostgresPipeline::Open& open, std::vector<PostgresPipeline::Pending>& batch) {
  try {
    Connection c(open());
    if (!PQenterPipelineMode(c.get())) throw StorageError("postgresql: " + std::string(PQerrorMessage(c.get())));
    return c;
  } catch (...) {
    for (auto& p : batch) {
      p.error = std::current_exception();
      settle(p);
    }
    return nullptr;
  }
}

}  // namespace

PostgresPipeline::PostgresPipeline(Open open, int connections) : open_(std::move(open)) {
  for (int i = 0; i < std::max(connections, 1); ++i) dispatchers_.emplace_back([this] { dispatchUntilStopped(); });
}

PostgresPipeline::~PostgresPipeline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (auto& d : dispatchers_) d.join();
}

void PostgresPipeline::submit(Statement statement, Take take, Settle settle) {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(statement), std::move(take), std::move(settle), nullptr});
    wake = idle_ > 0;
  }
  if (wake) queued_.notify_one();
}

void PostgresPipeline::run(Statement statement, const Take& take) {
  // Shared: the dispatcher may still be in set_value when get() returns.
  auto done = std::make_shared<std::promise<void>>();
  auto settled = done->get_future();
  submit(std::move(statement), take, [done](std::exception_ptr error) {
    if (error) done->set_exception(error);
    else done->set_value();
  });
  settled.get();
}

void PostgresPipeline::dispatchUntilStopped() {
  Connection c;
  std::vector<Pending> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    queued_.wait(lock, [&] { return !queue_.empty() || stopping_; });
    --idle_;
    if (queue_.empty()) return;  // stopping, and nothing left to run
    const auto taken = queue_.begin() + static_cast<std::ptrdiff_t>(std::min(kMostInOneBatch, queue_.size()));
    std::move(queue_.begin(), taken, std::back_inserter(batch));
    queue_.erase(queue_.begin(), taken);
    const bool more = !queue_.empty() && idle_ > 0;
    lock.unlock();
    if (more) queued_.notify_one();
    if (!c || PQstatus(c.get()) != CONNECTION_OK) c = connected(open_, batch);
    if (c) {
      try {
        Batch(c.get(), batch).run();
      } catch (const Lost&) {
        c.reset();  // a fresh connection for the next batch
      }
    }
    batch.clear();
    lock.lock();
  }
}

}  // namespace gameserver
