#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

// Counts open connections in all and per client address, so one address (or a crowd)
// cannot take every socket the server has; and, per address, the connections whose
// request is slow to come in whole, so that a few addresses of slow clients cannot hold
// the places of everyone else. Safe from any thread.
class ConnectionLimiter {
 public:
  ConnectionLimiter(std::size_t maxTotal, std::size_t maxPerAddress, std::size_t maxSlowPerAddress)
      : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress), maxSlowPerAddress_(maxSlowPerAddress) {}

  // Holds one connection's place until it goes out of scope; empty when refused.
  class Slot {
   public:
    Slot() = default;
    Slot(ConnectionLimiter* owner, std::string address) : owner_(owner), address_(std::move(address)) {}
    Slot(Slot&& other) noexcept : owner_(other.owner_), address_(std::move(other.address_)), slow_(other.slow_) {
      other.owner_ = nullptr;
    }
    Slot& operator=(Slot&& other) noexcept;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { release(); }

    explicit operator bool() const { return owner_ != nullptr; }
    const std::string& address() const { return address_; }

    // Counts this connection among its address's slow ones, until markDone or the slot
    // goes; false, and not counted, when the address has as many as it may.
    bool markSlow();
    void markDone();
    bool slow() const { return slow_; }

   private:
    void release();
    ConnectionLimiter* owner_ = nullptr;
    std::string address_;
    bool slow_ = false;
  };

  // A place for a new connection from `address`, or an empty slot when a cap is reached.
  Slot admit(const std::string& address);

  std::size_t open() const;

 private:
  struct Counts {
    std::size_t open = 0;
    std::size_t slow = 0;
  };
  void leave(const std::string& address, bool slow);
  bool takeSlow(const std::string& address);
  void dropSlow(const std::string& address);

  const std::size_t maxTotal_;
  const std::size_t maxPerAddress_;
  const std::size_t maxSlowPerAddress_;
  mutable std::mutex mutex_;
  std::size_t total_ = 0;
  std::unordered_map<std::string, Counts> perAddress_;
};

}  // namespace gameserver
