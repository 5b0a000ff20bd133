#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// Backups built the way the game builds them: JSON, gzip (window bits 31), Base64.
std::string gzip(std::string_view bytes);
std::string zlib_stream(std::string_view bytes);
std::string base64(std::string_view bytes);
std::string make_backup(std::string_view json);
// Text that does not compress, to make a backup of a given size.
std::string random_text(std::size_t size, unsigned seed = 1);

}  // namespace gameserver
