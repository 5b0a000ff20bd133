#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace gameserver {

// A bounded pool of database connections, opened on demand. A request thread borrows
// one for the length of a storage call; a connection found broken is discarded
// instead of returned, and the next borrow opens a fresh one.
template <class Connection>
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Connection>()>;

  ConnectionPool(int maxConnections, Factory open)
      : max_(maxConnections < 1 ? 1 : maxConnections), open_(std::move(open)) {}

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() {
      if (connection_) pool_.giveBack(std::move(connection_));
    }
    Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(std::move(other.connection_)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() const { return connection_.get(); }
    Connection& operator*() const { return *connection_; }
    // Drops the connection rather than returning it.
    void discard() {
      connection_.reset();
      pool_.forget();
    }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> connection_;
  };

  // Adds an already open connection (the one that ran the migrations).
  void add(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    ++opened_;
    idle_.push_back(std::move(connection));
  }

  Lease borrow() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty() || opened_ < max_; });
    return take(lock);
  }

  // A connection without waiting for one given back: empty when every one is out.
  std::optional<Lease> borrowIfFree() {
    std::unique_lock lock(mutex_);
    if (idle_.empty() && opened_ >= max_) return std::nullopt;
    return take(lock);
  }

 private:
  // An idle connection, or a new one when there is none; the lock is held on entry.
  Lease take(std::unique_lock<std::mutex>& lock) {
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
    ++opened_;
    lock.unlock();
    try {
      return Lease(*this, open_());
    } catch (...) {
      forget();
      throw;
    }
  }

  void giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
    available_.notify_one();
  }
  void forget() {
    std::lock_guard lock(mutex_);
    --opened_;
    available_.notify_one();
  }

  const int max_;
  Factory open_;
  int opened_ = 0;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace gameserver
