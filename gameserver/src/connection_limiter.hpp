#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

// Counts open connections in all and per client address, so one address (or a crowd)
// cannot take every socket the server has. Safe from any thread.
class ConnectionLimiter {
 public:
  ConnectionLimiter(std::size_t maxTotal, std::size_t maxPerAddress)
      : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

  // Holds one connection's place until it goes out of scope; empty when refused.
  class Slot {
   public:
    Slot() = default;
    Slot(ConnectionLimiter* owner, std::string address) : owner_(owner), address_(std::move(address)) {}
    Slot(Slot&& other) noexcept : owner_(other.owner_), address_(std::move(other.address_)) { other.owner_ = nullptr; }
    Slot& operator=(Slot&& other) noexcept;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { release(); }

    explicit operator bool() const { return owner_ != nullptr; }
    const std::string& address() const { return address_; }

   private:
    void release();
    ConnectionLimiter* owner_ = nullptr;
    std::string address_;
  };

  // A place for a new connection from `address`, or an empty slot when a cap is reached.
  Slot admit(const std::string& address);

  std::size_t open() const;

 private:
  void leave(const std::string& address);

  const std::size_t maxTotal_;
  const std::size_t maxPerAddress_;
  mutable std::mutex mutex_;
  std::size_t total_ = 0;
  std::unordered_map<std::string, std::size_t> perAddress_;
};

}  // namespace gameserver
