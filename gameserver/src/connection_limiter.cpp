#include "connection_limiter.hpp"

namespace gameserver {

ConnectionLimiter::Slot& ConnectionLimiter::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = other.owner_;
    address_ = std::move(other.address_);
    other.owner_ = nullptr;
  }
  return *this;
}

void ConnectionLimiter::Slot::release() {
  if (owner_) owner_->leave(address_);
  owner_ = nullptr;
}

ConnectionLimiter::Slot ConnectionLimiter::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (total_ >= maxTotal_) return {};
  auto& mine = perAddress_[address];
  if (mine >= maxPerAddress_) {
    if (mine == 0) perAddress_.erase(address);
    return {};
  }
  ++mine;
  ++total_;
  return Slot(this, address);
}

std::size_t ConnectionLimiter::open() const {
  std::lock_guard lock(mutex_);
  return total_;
}

void ConnectionLimiter::leave(const std::string& address) {
  std::lock_guard lock(mutex_);
  --total_;
  const auto it = perAddress_.find(address);
  if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

}  // namespace gameserver
