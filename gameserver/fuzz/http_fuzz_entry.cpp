#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

#include "fuzz_entry.hpp"
#include "request_framing.hpp"

namespace gameserver {

namespace http = boost::beast::http;

namespace {

// Bytes as they come off a socket: in pieces of a size the input picks. At least two:
// Boost 1.81's parser asserts, in debug builds only, when a final chunk's line is
// followed by a single byte (an over-strict check upstream has since relaxed).
class Wire {
 public:
  explicit Wire(std::string_view bytes)
      : piece_(2 + static_cast<unsigned char>(bytes.front()) % 63), rest_(bytes.substr(1)) {}

  // Moves the next piece into `buffer`; false once nothing is left.
  bool more(std::string& buffer) {
    if (rest_.empty()) return false;
    const auto n = std::min(piece_, rest_.size());
    buffer.append(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return true;
  }

 private:
  std::size_t piece_;
  std::string_view rest_;
};

// Reads one request off the wire as a connection does; false when the connection would close.
bool read_request(Wire& wire, std::string& buffer, const FramingLimits& limits) {
  RequestParser parser;
  limit_parser(parser, limits);
  bool headerChecked = false;
  while (!parser.is_done()) {
    boost::beast::error_code ec;
    const auto used = parser.put(boost::asio::buffer(buffer), ec);
    buffer.erase(0, used);
    if (ec == http::error::need_more || (!ec && used == 0)) {
      if (wire.more(buffer)) continue;
      if (!parser.got_some()) return false;  // closed between requests, as a connection does
      parser.put_eof(ec);
      if (ec) static_cast<void>(status_for_framing_error(ec));
      return false;
    }
    if (ec) {
      static_cast<void>(status_for_framing_error(ec));
      return false;
    }
    if (parser.is_header_done() && !headerChecked) {
      headerChecked = true;
      if (refusal_before_body(parser) != 0) return false;
      static_cast<void>(expects_continue(parser));
    }
  }
  const auto& request = parser.get();
  // What a handler is given.
  volatile std::size_t seen = request.method_string().size() + request.target().size() +
                              request[http::field::content_type].size() + request.body().size();
  static_cast<void>(seen);
  return request.keep_alive();
}

}  // namespace

void fuzz_http_framing(std::string_view bytes) {
  if (bytes.empty()) return;
  // Small caps, so inputs of a few hundred bytes reach them.
  const FramingLimits limits{512, 1024};
  Wire wire(bytes);
  std::string buffer;
  for (int request = 0; request < 16 && read_request(wire, buffer, limits); ++request) {
  }
}

}  // namespace gameserver
