#include "token.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace gameserver {
namespace {

std::string to_hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0xf];
  }
  return out;
}

void random_bytes(unsigned char* out, std::size_t size) {
  if (RAND_bytes(out, static_cast<int>(size)) != 1) throw std::runtime_error("no randomness available");
}

}  // namespace

std::string new_token() {
  std::array<unsigned char, 32> bytes{};
  random_bytes(bytes.data(), bytes.size());
  return to_hex(bytes.data(), bytes.size());
}

std::string token_hash(std::string_view token) {
  // Fetched once: EVP_sha256() alone makes every digest look the algorithm up again,
  // under the provider store's lock.
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (!sha256 || EVP_Digest(token.data(), token.size(), digest.data(), &size, sha256, nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return to_hex(digest.data(), size);
}

bool hashes_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

const StoredToken* find_token(const std::vector<StoredToken>& stored, std::string_view hash) {
  const StoredToken* found = nullptr;
  for (const auto& token : stored)
    if (hashes_equal(token.hash, hash)) found = &token;
  return found;
}

std::int64_t random_profile_number() {
  constexpr std::uint64_t low = 100'000'000'000ULL;  // 12 digits, no leading zero
  constexpr std::uint64_t span = 900'000'000'000ULL;
  std::uint64_t value = 0;
  random_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
  return static_cast<std::int64_t>(low + value % span);
}

}  // namespace gameserver
