#pragma once

#include <string_view>

namespace gameserver {

// One fuzz input: read as a body of both endpoints, and a backup found in it checked; the
// body reader is held to a whole parsed tree of the same input, and aborts where they differ.
void fuzz_request(std::string_view body);

// One fuzz input as bytes off a connection: read as the front reads requests, in pieces
// and pipelined, under small caps so the limits are reached too.
void fuzz_http_framing(std::string_view bytes);

}  // namespace gameserver
