#include "request_framing.hpp"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>

namespace gameserver {

namespace http = boost::beast::http;

void limit_parser(RequestParser& parser, const FramingLimits& limits) {
  parser.header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
  parser.body_limit(limits.maxBodyBytes);
}

int refusal_before_body(const RequestParser& parser) {
  const auto& header = parser.get();
  // Only chunked is read: any other coding (gzip, say, before the chunks) would reach
  // the handler still coded, so it is refused rather than ignored.
  const auto transfer = header[http::field::transfer_encoding];
  if (!transfer.empty() && !boost::beast::iequals(transfer, "chunked")) return 501;
  const auto encoding = header[http::field::content_encoding];
  if (!encoding.empty() && !boost::beast::iequals(encoding, "identity")) return 415;
  return 0;
}

int status_for_framing_error(const boost::system::error_code& error) {
  if (error == http::error::body_limit) return 413;
  if (error == http::error::header_limit) return 431;
  // A coding the parser knows no framing for (one not ending in chunked).
  if (error == http::error::bad_transfer_encoding) return 501;
  return 400;
}

bool expects_continue(const RequestParser& parser) {
  return boost::beast::iequals(parser.get()[http::field::expect], "100-continue");
}

}  // namespace gameserver
