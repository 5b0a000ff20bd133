#include "http_session.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/http/read.hpp>

#include <array>
#include <atomic>
#include <optional>

namespace gameserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using boost::system::error_code;

namespace {

const char* reason_text(int status) {
  switch (status) {
    case 400: return "bad request\n";
    case 413: return "payload too large\n";
    case 415: return "content encoding not accepted\n";
    case 431: return "request header fields too large\n";
    default: return "refused\n";
  }
}

// How long a refused client may go on sending before the connection is dropped: its
// answer is read only if the server takes in what it already sent.
constexpr auto kLinger = std::chrono::seconds(2);

}  // namespace

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(asio::ip::tcp::socket socket, HttpFront::State& front, ConnectionLimiter::Slot slot)
      : stream_(std::move(socket)), front_(front), slot_(std::move(slot)) {}
  ~HttpSession() { front_.leave(this); }

  void start() {
    front_.enter(this, weak_from_this());
    // A stop that came while this connection was being accepted.
    if (front_.stopping) return close();
    awaitRequest();
  }

  auto executor() { return stream_.get_executor(); }

  void stopWhenIdle() {
    if (phase_ == Phase::Idle || phase_ == Phase::Reading) close();
  }

 private:
  enum class Phase { Idle, Reading, Working, Writing, Closing };

  // Between requests only the idle time-out runs; the request's own deadline starts
  // with its first byte and covers its header and body together.
  void awaitRequest() {
    phase_ = Phase::Idle;
    if (buffer_.size() > 0) return readHeader();  // the next request came with the last one
    stream_.expires_after(front_.options.idleTimeout);
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](error_code ec, std::size_t n) {
      if (ec) return self->close();
      self->buffer_.commit(n);
      self->readHeader();
    });
  }

  void readHeader() {
    phase_ = Phase::Reading;
    stream_.expires_after(front_.options.requestTimeout);
    parser_.emplace();
    limit_parser(*parser_, front_.framing);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](error_code ec, std::size_t) { self->onHeader(ec); });
  }

  void onHeader(error_code ec) {
    if (ec) return failed(ec);
    if (const int status = refusal_before_body(*parser_)) return refuse(status);
    if (!expects_continue(*parser_)) return readBody();
    auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(stream_, *goOn, [self = shared_from_this(), goOn](error_code error, std::size_t) {
      if (error) return self->close();
      self->readBody();
    });
  }

  void readBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](error_code ec, std::size_t) {
                       if (ec) return self->failed(ec);
                       self->handOff();
                     });
  }

  // A read that ended without a whole request: a client gone or too slow is dropped;
  // one that sent what is not an acceptable request is told why.
  void failed(error_code ec) {
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted ||
        ec == asio::error::connection_reset || ec == asio::error::eof || front_.stopping)
      return close();
    refuse(status_for_framing_error(ec));
  }

  // The handler takes the request here and answers at once what needs no waiting; the
  // rest it answers from a worker, or from the thread that commits writes. That reply
  // comes back to this connection's strand, so the thread that had it goes on at once
  // (the committer to its next commit) and the socket is only ever touched here.
  void handOff() {
    phase_ = Phase::Working;
    replied_ = false;
    const bool keepAlive = parser_->get().keep_alive();
    // Holds the front's work, so a stop waits for this reply.
    const Respond reply = [self = shared_from_this(), busy = asio::make_work_guard(stream_.get_executor()),
                           keepAlive](Reply r) {
      if (self->replied_.exchange(true)) return;
      asio::dispatch(self->executor(), [self, r = std::move(r), keepAlive]() mutable { self->respond(std::move(r), keepAlive); });
    };
    try {
      front_.handler(view(), reply);
    } catch (const std::exception& e) {
      Reply failure;
      failure.httpStatus = 500;
      failure.body = "server error\n";
      failure.error = e.what();
      reply(std::move(failure));
    }
  }

  HttpRequest view() const {
    const auto& request = parser_->get();
    // The path without a query, as routes are matched.
    const std::string_view target = request.target();
    return {request.method_string(), target.substr(0, target.find('?')), request[http::field::content_type],
            request.body(), slot_.address()};
  }

  // Writes the answer: at once as far as the socket takes it, the rest asynchronously.
  void respond(Reply reply, bool keepAlive) {
    keepAlive = keepAlive && !front_.stopping;
    serialize(reply, keepAlive);
    error_code ec;
    const std::size_t written = stream_.socket().write_some(asio::buffer(out_), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again || (!ec && written < out_.size())) {
      out_.erase(0, ec ? 0 : written);
      phase_ = Phase::Writing;
      stream_.expires_after(front_.options.requestTimeout);  // a client that does not read its answer goes
      asio::async_write(stream_, asio::buffer(out_), [self = shared_from_this(), keepAlive](error_code e, std::size_t) {
        if (e) return self->close();
        self->answered(keepAlive);
      });
      return;
    }
    if (ec) return close();
    answered(keepAlive);
  }

  void serialize(const Reply& reply, bool keepAlive) {
    const auto status = static_cast<unsigned>(reply.httpStatus);
    const char* contentType =
        reply.httpStatus == 200 || reply.httpStatus == 500 ? "application/json" : "text/plain";
    out_.clear();
    out_.append("HTTP/1.1 ").append(std::to_string(status)).append(" ");
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    out_.append(reason.data(), reason.size());
    out_.append("\r\nContent-Type: ").append(contentType);
    out_.append("\r\nContent-Length: ").append(std::to_string(reply.body.size()));
    out_.append(keepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    out_.append(reply.body);
  }

  // A stop closes the connections that are idle then; one answering a request closes
  // after its answer, which says so.
  void answered(bool keepAlive) {
    if (!keepAlive) return lingerAndClose();
    parser_.reset();
    awaitRequest();
  }

  // Answers a request that never reaches a handler, then closes the connection: its
  // body was not read, so the stream is no longer at a request boundary.
  void refuse(int status) {
    const std::string_view path = parser_ ? std::string_view(parser_->get().target()) : std::string_view();
    front_.log.writeTransport(path.empty() ? "-" : path, status);
    Reply reply;
    reply.httpStatus = status;
    reply.body = reason_text(status);
    respond(std::move(reply), false);
  }

  // Closes after the answer is out: the write side first, then what the client still
  // sends is read and dropped for a moment, so the answer is not lost to a reset.
  void lingerAndClose() {
    phase_ = Phase::Closing;
    error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kLinger);
    drain();
  }

  void drain() {
    stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this()](error_code ec, std::size_t) {
      if (ec) return self->close();
      self->drain();
    });
  }

  void close() {
    phase_ = Phase::Closing;
    error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  HttpFront::State& front_;
  ConnectionLimiter::Slot slot_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::string out_;  // the answer being written
  std::array<char, 16 * 1024> discard_{};
  Phase phase_ = Phase::Idle;
  std::atomic<bool> replied_{false};  // the request being worked on has its reply
};

void start_session(asio::ip::tcp::socket socket, HttpFront::State& front, ConnectionLimiter::Slot slot) {
  error_code ignored;
  socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  socket.non_blocking(true, ignored);  // so a worker's write returns when the buffer is full instead of waiting
  std::make_shared<HttpSession>(std::move(socket), front, std::move(slot))->start();
}

void stop_session_when_idle(const std::shared_ptr<HttpSession>& session) {
  asio::post(session->executor(), [session] { session->stopWhenIdle(); });
}

namespace {

// A connection past a cap: told so at once, then dropped like a refused request.
struct Refusal : std::enable_shared_from_this<Refusal> {
  explicit Refusal(asio::ip::tcp::socket socket) : stream(std::move(socket)) {}

  void start() {
    static constexpr std::string_view kBusy =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n"
        "Connection: close\r\n\r\nbusy\n";
    stream.expires_after(kLinger);
    asio::async_write(stream, asio::buffer(kBusy.data(), kBusy.size()),
                      [self = shared_from_this()](error_code ec, std::size_t) {
                        if (ec) return self->stream.close();
                        error_code ignored;
                        self->stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
                        self->drain();
                      });
  }
  void drain() {
    stream.async_read_some(asio::buffer(discard), [self = shared_from_this()](error_code ec, std::size_t) {
      if (ec) return self->stream.close();
      self->drain();
    });
  }

  beast::tcp_stream stream;
  std::array<char, 4096> discard{};
};

}  // namespace

void refuse_connection(asio::ip::tcp::socket socket, HttpFront::State& front) {
  front.log.writeTransport("-", 503);
  std::make_shared<Refusal>(std::move(socket))->start();
}

}  // namespace gameserver
