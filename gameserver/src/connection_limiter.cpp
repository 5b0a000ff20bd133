/*
 * Keeps the counts of open and slow connections behind one mutex, which each method of the limiter
 * takes for itself. admit returns a Slot, and the Slot gives its place back through leave when
 * released, so the limiter must outlive its slots.
 */
#include "connection_limiter.hpp"

namespace gameserver {

ConnectionLimiter::Slot& ConnectionLimiter::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    // The place held so far is given back first; clearing the other slot's owner below keeps the
    // moved place from being given back twice.
    release();
    owner_ = other.owner_;
    address_ = std::move(other.address_);
    slow_ = other.slow_;
    other.owner_ = nullptr;
  }
  return *this;
}

void ConnectionLimiter::Slot::release() {
  if (owner_) owner_->leave(address_, slow_);
  owner_ = nullptr;
  slow_ = false;
}

bool ConnectionLimiter::Slot::markSlow() {
  if (!owner_ || slow_) return slow_;
  slow_ = owner_->takeSlow(address_);
  return slow_;
}

void ConnectionLimiter::Slot::markDone() {
  if (owner_ && slow_) owner_->dropSlow(address_);
  slow_ = false;
}

ConnectionLimiter::Slot ConnectionLimiter::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (total_ >= maxTotal_) return {};
  auto& mine = perAddress_[address];
  if (mine.open >= maxPerAddress_) {
    // Reached only with a cap of 0: the lookup above has just made this entry, and it would
    // otherwise stay in the map.
    if (mine.open == 0) perAddress_.erase(address);
    return {};
  }
  ++mine.open;
  ++total_;
  return Slot(this, address);
}

std::size_t ConnectionLimiter::open() const {
  std::lock_guard lock(mutex_);
  return total_;
}

void ConnectionLimiter::leave(const std::string& address, bool slow) {
  std::lock_guard lock(mutex_);
  --total_;
  const auto it = perAddress_.find(address);
  if (it == perAddress_.end()) return;
  if (slow) --it->second.slow;
  // The entry goes with its last connection, so the map does not grow with addresses that have
  // left.
  if (--it->second.open == 0) perAddress_.erase(it);
}

bool ConnectionLimiter::takeSlow(const std::string& address) {
  std::lock_guard lock(mutex_);
  const auto it = perAddress_.find(address);
  if (it == perAddress_.end() || it->second.slow >= maxSlowPerAddress_) return false;
  ++it->second.slow;
  return true;
}

void ConnectionLimiter::dropSlow(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (const auto it = perAddress_.find(address); it != perAddress_.end()) --it->second.slow;
}

}  // namespace gameserver
