/*
 * Makes tokens and profile numbers from OpenSSL's random bytes, and turns tokens into the hex
 * digests by which they are looked up. A new token leaves as 64 hex characters, and token_hash
 * digests those characters, not the 32 bytes behind them. find_token then compares such a digest
 * with the stored ones. The only state kept between calls is one digest context in each thread.
 */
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

// One digest context a thread, set up once: a one-shot digest allocates and sets up a
// fresh context for every token checked. The algorithm is fetched once too: looking it
// up takes the provider store's lock.
class Sha256 {
 public:
  Sha256() : md_(EVP_MD_fetch(nullptr, "SHA256", nullptr)), context_(EVP_MD_CTX_new()) {}
  ~Sha256() {
    EVP_MD_CTX_free(context_);
    EVP_MD_free(md_);
  }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  std::string hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // The init starts the context afresh, so nothing of an earlier digest, even one that failed
    // half way, enters this one. A fetch or allocation that failed in the constructor surfaces
    // here as the exception.
    if (!md_ || !context_ || EVP_DigestInit_ex2(context_, md_, nullptr) != 1 ||
        EVP_DigestUpdate(context_, data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context_, digest.data(), &size) != 1)
      throw std::runtime_error("SHA-256 failed");
    return to_hex(digest.data(), size);
  }

 private:
  EVP_MD* md_;
  EVP_MD_CTX* context_;
};

}  // namespace

std::string new_token() {
  std::array<unsigned char, 32> bytes{};
  random_bytes(bytes.data(), bytes.size());
  return to_hex(bytes.data(), bytes.size());
}

std::string token_hash(std::string_view token) {
  thread_local Sha256 sha256;
  return sha256.hex(token);
}

bool hashes_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

const StoredToken* find_token(const std::vector<StoredToken>& stored, std::string_view hash) {
  const StoredToken* found = nullptr;
  // There is no early exit on a match; were a hash stored twice, the last one would be returned.
  for (const auto& token : stored)
    if (hashes_equal(token.hash, hash)) found = &token;
  return found;
}

std::int64_t random_profile_number() {
  constexpr std::uint64_t low = 100'000'000'000ULL;  // 12 digits, no leading zero
  constexpr std::uint64_t span = 900'000'000'000ULL;
  std::uint64_t value = 0;
  random_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
  // A remainder of 0 gives 100000000000 and the largest, 899999999999, gives 999999999999, so the
  // result keeps its 12 digits.
  return static_cast<std::int64_t>(low + value % span);
}

}  // namespace gameserver
