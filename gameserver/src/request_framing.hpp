#pragma once

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>

namespace gameserver {

// How a request is read off a connection: the limits on its header and body, and
// which requests are refused before their body is read. Shared by the connections
// and the framing fuzzer, so both run the same rules.
using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

struct FramingLimits {
  std::size_t maxHeaderBytes = 8 * 1024;
  std::size_t maxBodyBytes = 128 * 1024;  // for every framing: a Content-Length, or chunks as they come
};

// Sets the parser's caps for one request.
void limit_parser(RequestParser& parser, const FramingLimits& limits);

// Once the header is in: the HTTP status that refuses the request before its body is
// read (415 for an encoded body: nothing is inflated; 501 for a transfer coding other
// than chunked), or 0 to read the body.
int refusal_before_body(const RequestParser& parser);

// The HTTP status that answers a request the parser failed on: 413 past the body cap,
// 431 past the header cap, 501 for a transfer coding it has no framing for, 400 for
// anything else that is not HTTP/1.1.
int status_for_framing_error(const boost::system::error_code& error);

// Whether the client waits for "100 Continue" before it sends the body.
bool expects_continue(const RequestParser& parser);

}  // namespace gameserver
