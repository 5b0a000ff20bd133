#include "http_session.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/http/read.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <utility>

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
    case 501: return "transfer coding not implemented\n";
    case 503: return "busy\n";
    default: return "refused\n";
  }
}

// How long a refused client may go on sending before the connection is dropped: its
// answer is read only if the server takes in what it already sent.
constexpr auto kLinger = std::chrono::seconds(2);
// How long a request (or a new connection's first one) may take to come in whole
// before it counts against its address's cap of slow ones. A phone's request takes a
// fraction of this.
constexpr auto kSlowAfter = std::chrono::seconds(1);

}  // namespace

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  using Clock = std::chrono::steady_clock;

  HttpSession(IoSocket socket, HttpFront::State& front, IoThread& home, ConnectionLimiter::Slot slot)
      : socket_(std::move(socket)), front_(front), home_(home), slot_(std::move(slot)) {}
  ~HttpSession() { home_.leave(this); }

  void start() {
    home_.enter(this, weak_from_this());
    // A stop that came while this connection was being accepted.
    if (front_.stopping) return close();
    awaitRequest();
  }

  void stopWhenIdle() {
    if (phase_ == Phase::Idle || phase_ == Phase::Reading) close();
  }

  // Called by its thread's sweep: a connection past its deadline is dropped, and its
  // pending read or write ends with an error.
  void closeIfLate(Clock::time_point now) {
    if (now >= deadline_) close();
  }

  // Also from the sweep: a request still not in whole a while after it began counts as
  // slow; past its address's cap of those, it is refused with 503.
  void refuseIfSlowPastCap(Clock::time_point now) {
    if (slot_.slow() || slowRefused_) return;
    const bool firstWait = phase_ == Phase::Idle && !servedOne_;
    if (phase_ != Phase::Reading && !firstWait) return;
    const auto began = deadline_ - (firstWait ? front_.options.idleTimeout : front_.options.requestTimeout);
    if (now - began < kSlowAfter || slot_.markSlow()) return;
    // The pending read ends with an error, and its handler sends the refusal.
    slowRefused_ = true;
    error_code ignored;
    socket_.cancel(ignored);
  }

 private:
  enum class Phase { Idle, Reading, Working, Writing, Closing };

  void expireAfter(std::chrono::milliseconds limit) { deadline_ = Clock::now() + limit; }

  // Between requests only the idle time-out runs; the request's own deadline starts
  // with its first byte and covers its header and body together.
  void awaitRequest() {
    phase_ = Phase::Idle;
    if (buffer_.size() > 0) return readHeader();  // the next request came with the last one
    expireAfter(front_.options.idleTimeout);
    socket_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](error_code ec, std::size_t n) {
      if (ec) return self->slowRefused_ ? self->refuseSlow() : self->close();
      self->buffer_.commit(n);
      self->readHeader();
    });
  }

  void readHeader() {
    phase_ = Phase::Reading;
    expireAfter(front_.options.requestTimeout);
    parser_.emplace();
    limit_parser(*parser_, front_.framing);
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](error_code ec, std::size_t) { self->onHeader(ec); });
  }

  void onHeader(error_code ec) {
    if (ec) return failed(ec);
    if (const int status = refusal_before_body(*parser_)) return refuse(status);
    if (!expects_continue(*parser_)) return readBody();
    auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(socket_, *goOn, [self = shared_from_this(), goOn](error_code error, std::size_t) {
      if (error) return self->close();
      self->readBody();
    });
  }

  void readBody() {
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this()](error_code ec, std::size_t) {
                       if (ec) return self->failed(ec);
                       self->handOff();
                     });
  }

  // A read that ended without a whole request: a client gone or too slow is dropped;
  // one that sent what is not an acceptable request is told why.
  void failed(error_code ec) {
    if (slowRefused_) return refuseSlow();
    if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted ||
        ec == asio::error::bad_descriptor || ec == asio::error::connection_reset || ec == asio::error::eof ||
        phase_ == Phase::Closing || front_.stopping)
      return close();
    refuse(status_for_framing_error(ec));
  }

  // The handler takes the request here and answers at once what needs no waiting; the
  // rest it answers from a worker, or from the storage's own thread (the one that syncs
  // writes, or sends statements to the database). That thread writes the answer itself,
  // so it does not wait behind everything this connection's thread has to do, and hands
  // the rest back here.
  void handOff() {
    phase_ = Phase::Working;
    servedOne_ = true;
    if (slot_.slow()) slot_.markDone();
    deadline_ = Clock::time_point::max();  // the storage's time is not the client's
    replied_ = false;
    const bool keepAlive = parser_->get().keep_alive();
    // Holds the thread's work, so a stop waits for this reply.
    const Respond reply = [self = shared_from_this(), busy = asio::make_work_guard(socket_.get_executor()),
                           keepAlive](Reply r) {
      if (self->replied_.exchange(true)) return;
      const bool keep = keepAlive && !self->front_.stopping;
      if (self->home_.io.get_executor().running_in_this_thread()) return self->respond(r, keep);
      self->respondFromAfar(r, keep);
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
  void respond(const Reply& reply, bool keepAlive) {
    if (phase_ == Phase::Closing) return;  // dropped meanwhile (a stop, or the client gone)
    const auto [ec, written] = writeFirst(reply, keepAlive);
    wroteFirst(ec, written, keepAlive);
  }

  // The same, from the thread that settled the request. While a request is worked on,
  // this connection's thread leaves the socket and the answer's buffer alone: no read or
  // write is pending, and neither a stop nor the sweep closes a connection then. So the
  // first write may happen here; what follows it goes back to that thread.
  void respondFromAfar(const Reply& reply, bool keepAlive) {
    const auto [ec, written] = writeFirst(reply, keepAlive);
    asio::post(socket_.get_executor(), [self = shared_from_this(), ec = ec, written = written, keepAlive] {
      self->wroteFirst(ec, written, keepAlive);
    });
  }

  // The answer's bytes, and as many of them as the socket takes at once.
  std::pair<error_code, std::size_t> writeFirst(const Reply& reply, bool keepAlive) {
    serialize(reply, keepAlive);
    error_code ec;
    const std::size_t written = socket_.write_some(asio::buffer(out_), ec);
    return {ec, written};
  }

  // After the answer's first write: the rest of it asynchronously, or the next request.
  void wroteFirst(error_code ec, std::size_t written, bool keepAlive) {
    if (ec == asio::error::would_block || ec == asio::error::try_again || (!ec && written < out_.size())) {
      out_.erase(0, ec ? 0 : written);
      phase_ = Phase::Writing;
      expireAfter(front_.options.requestTimeout);  // a client that does not read its answer goes
      asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this(), keepAlive](error_code e, std::size_t) {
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
    answerAndClose(status);
  }

  // Refusals of slow requests are logged as those of connections past a cap: counted,
  // one line a second for an address.
  void refuseSlow() {
    front_.log.writeRefusal(slot_.address(), 503);
    answerAndClose(503);
  }

  void answerAndClose(int status) {
    Reply reply;
    reply.httpStatus = status;
    reply.body = reason_text(status);
    respond(reply, false);
  }

  // Closes after the answer is out: the write side first, then what the client still
  // sends is read and dropped for a moment, so the answer is not lost to a reset.
  void lingerAndClose() {
    phase_ = Phase::Closing;
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    expireAfter(kLinger);
    drain();
  }

  void drain() {
    socket_.async_read_some(asio::buffer(discard_), [self = shared_from_this()](error_code ec, std::size_t) {
      if (ec) return self->close();
      self->drain();
    });
  }

  void close() {
    phase_ = Phase::Closing;
    deadline_ = Clock::time_point::max();
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  IoSocket socket_;
  HttpFront::State& front_;
  IoThread& home_;
  ConnectionLimiter::Slot slot_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::string out_;  // the answer being written
  std::array<char, 16 * 1024> discard_{};
  Phase phase_ = Phase::Idle;
  Clock::time_point deadline_ = Clock::time_point::max();
  bool servedOne_ = false;    // a request of this connection reached the handler
  bool slowRefused_ = false;  // refused as slow: the pending read's end sends the 503
  std::atomic<bool> replied_{false};  // the request being worked on has its reply
};

void start_session(IoSocket socket, HttpFront::State& front, IoThread& home,
                   ConnectionLimiter::Slot slot) {
  error_code ignored;
  socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  socket.non_blocking(true, ignored);  // so an answer's first write returns when the buffer is full instead of waiting
  std::make_shared<HttpSession>(std::move(socket), front, home, std::move(slot))->start();
}

void stop_session_when_idle(const std::shared_ptr<HttpSession>& session) { session->stopWhenIdle(); }

void start_deadline_sweep(IoThread& thread, HttpFront::State& front) {
  thread.sweep.expires_after(front.sweepInterval());
  thread.sweep.async_wait([&thread, &front](error_code ec) {
    if (ec) return;
    const auto open = thread.open();
    const auto now = std::chrono::steady_clock::now();
    for (const auto& session : open) {
      session->closeIfLate(now);
      session->refuseIfSlowPastCap(now);
    }
    // Once stopped, the sweep ends with the last connection, and with it the thread.
    if (!front.stopping || !open.empty()) start_deadline_sweep(thread, front);
  });
}

namespace {

// A connection past a cap: told so at once, then dropped like a refused request.
struct Refusal : std::enable_shared_from_this<Refusal> {
  explicit Refusal(IoSocket socket) : stream(asio::ip::tcp::socket(std::move(socket))) {}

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

void refuse_connection(IoSocket socket, const std::string& address, HttpFront::State& front) {
  front.log.writeRefusal(address, 503);
  std::make_shared<Refusal>(std::move(socket))->start();
}

}  // namespace gameserver
