// libFuzzer entry (clang): fuzz/corpus holds the seeds.
#include <cstddef>
#include <cstdint>

#include "fuzz_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gameserver::fuzz_request({reinterpret_cast<const char*>(data), size});
  return 0;
}
