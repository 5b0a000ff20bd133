#pragma once
// A gzip bomb for the tests of what inflates outside input: a valid gzip
// stream of zeros about a thousandth of its inflated size.

#include <cstddef>
#include <string>

namespace nembrix::testing {

/// One gzip stream of `mebibytes` MiB of zero bytes (about 1 KB a MiB).
std::string GzipBomb(std::size_t mebibytes);

}  // namespace nembrix::testing
