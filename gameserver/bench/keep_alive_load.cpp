#include "keep_alive_load.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace gameserver::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A server that stops answering: what is still in flight this long after the deadline fails,
// and a connection not open by then is an error.
constexpr auto kAnswerGrace = std::chrono::seconds(10);

// Starts connecting; the socket turns writable once connected. Non-blocking, so a server
// slow to accept (the thread-per-connection floor) holds up no other connection.
int start_connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    throw std::runtime_error("cannot connect to the server");
  }
  return fd;
}

std::string post(const char* path, const std::string& body) {
  std::string request = std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                        "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  request += body;
  return request;
}

struct Answer {
  std::size_t length = 0;  // of the whole answer; 0 while part of it is still to come
  int status = 0;
  bool closes = false;  // the server closes the connection after it
};

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The answer at the front of `in`.
Answer read_answer(std::string_view in) {
  Answer answer;
  const auto headerEnd = in.find("\r\n\r\n");
  if (headerEnd == std::string_view::npos) return answer;
  const std::string_view head = in.substr(0, headerEnd + 2);
  answer.status = head.size() > 12 ? std::atoi(head.data() + 9) : 0;  // "HTTP/1.1 200 ..."
  std::size_t bodyLength = 0;
  constexpr std::string_view kLength = "content-length:";
  for (auto line = head.find("\r\n"); line + 2 < head.size(); line = head.find("\r\n", line + 2)) {
    const std::string_view field = head.substr(line + 2);
    if (starts_with_nocase(field, kLength)) bodyLength = std::strtoul(field.data() + kLength.size(), nullptr, 10);
    if (starts_with_nocase(field, "connection: close")) answer.closes = true;
  }
  const std::size_t whole = headerEnd + 4 + bodyLength;
  if (in.size() >= whole) answer.length = whole;
  return answer;
}

struct Connection {
  enum class State { Connecting, Ready, Waiting, Done };
  std::size_t number = 0;  // for LoadPlan::next
  int fd = -1;
  State state = State::Done;
  std::size_t started = 0;  // requests sent so far
  int kind = 0;             // of the one in flight
  Clock::time_point sentAt;
  std::string in;
};

// One client thread and the connections it holds.
class Driver {
 public:
  Driver(const LoadPlan& plan, std::size_t first) : plan_(plan), epoll_(::epoll_create1(EPOLL_CLOEXEC)) {
    if (epoll_ < 0) throw std::runtime_error("epoll_create1 failed");
    for (std::size_t c = first; c < plan.connections; c += plan.threads) {
      connections_.emplace_back();
      connections_.back().number = c;
    }
    outcome_.latenciesMs.reserve(connections_.size() * plan.requestsPerConnection);
    outcome_.kinds.reserve(connections_.size() * plan.requestsPerConnection);
  }
  ~Driver() {
    for (auto& c : connections_)
      if (c.fd >= 0) ::close(c.fd);
    ::close(epoll_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Opens every connection, one after another: a burst of them would overflow a short
  // listen queue (the thread-per-connection floor's is 5), and the dropped ones stall for
  // seconds in the kernel's retries.
  void connect() {
    for (auto& c : connections_) {
      open(c);
      const auto giveUp = Clock::now() + kAnswerGrace;
      while (c.state == Connection::State::Connecting)
        if (!poll(giveUp)) throw std::runtime_error("cannot connect to the server");
    }
  }

  // Sends until each connection has sent its requests or the deadline passed, and every one is answered.
  void run(Clock::time_point deadline) {
    deadline_ = deadline;
    for (auto& c : connections_)
      if (c.state == Connection::State::Ready) sendNext(c);
    while (active_ > 0) {
      if (!poll(deadline + kAnswerGrace)) {
        outcome_.failures += active_;
        return;
      }
    }
  }

  LoadOutcome& outcome() { return outcome_; }

 private:
  // Handles what is ready; false once past `giveUp`. Never waits: on loopback the
  // server's send wakes a client thread asleep in epoll_wait, on the server's CPU, and
  // over a network it never would; spinning keeps that cost out of what is measured.
  bool poll(Clock::time_point giveUp) {
    epoll_event events[64];
    const int n = ::epoll_wait(epoll_, events, 64, 0);
    if (n < 0 && errno != EINTR) throw std::runtime_error("epoll_wait failed");
    for (int e = 0; e < n; ++e) {
      Connection& c = connections_[events[e].data.u64];
      if (c.state == Connection::State::Connecting) {
        connected(c);
      } else if (c.state == Connection::State::Waiting) {
        receive(c);
      }
    }
    return Clock::now() <= giveUp;
  }

  void open(Connection& c) {
    c.fd = start_connect(plan_.port);
    c.in.clear();
    watch(c, EPOLL_CTL_ADD, EPOLLOUT);
    enter(c, Connection::State::Connecting);
  }

  void connected(Connection& c) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
      throw std::runtime_error("cannot connect to the server");
    // Blocking sends from here on: a request fits the socket's buffer.
    ::fcntl(c.fd, F_SETFL, ::fcntl(c.fd, F_GETFL) & ~O_NONBLOCK);
    watch(c, EPOLL_CTL_MOD, EPOLLIN);
    if (deadline_) {
      sendNext(c);
    } else {
      enter(c, Connection::State::Ready);
    }
  }

  void sendNext(Connection& c) {
    if (finished(c)) return close(c);
    const Request next = plan_.next(c.number, c.started++);
    const std::string request = post(next.path, next.body);
    c.kind = next.kind;
    c.sentAt = Clock::now();
    for (std::size_t sent = 0; sent < request.size();) {
      const auto n = ::send(c.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return lost(c);
      sent += static_cast<std::size_t>(n);
    }
    enter(c, Connection::State::Waiting);
  }

  void receive(Connection& c) {
    char buffer[64 * 1024];
    const auto n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) return lost(c);
    c.in.append(buffer, static_cast<std::size_t>(n));
    const Answer answer = read_answer(c.in);
    if (answer.length == 0) return;
    const std::chrono::duration<double, std::milli> took = Clock::now() - c.sentAt;
    c.in.erase(0, answer.length);
    outcome_.latenciesMs.push_back(took.count());
    outcome_.kinds.push_back(c.kind);
    if (answer.status != 200) ++outcome_.failures;
    if (answer.closes) return reopen(c);
    sendNext(c);
  }

  // The server closed the connection unasked: the request in flight failed; the rest go on a new one.
  void lost(Connection& c) {
    ++outcome_.failures;
    reopen(c);
  }

  void reopen(Connection& c) {
    close(c);
    if (!finished(c)) open(c);
  }

  bool finished(const Connection& c) const {
    return c.started == plan_.requestsPerConnection || Clock::now() >= *deadline_;
  }

  // At once when done: a thread-per-connection server would keep a thread on it.
  void close(Connection& c) {
    ::close(c.fd);  // also takes it out of the epoll set
    c.fd = -1;
    enter(c, Connection::State::Done);
  }

  void watch(Connection& c, int operation, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = static_cast<std::uint64_t>(&c - connections_.data());
    if (::epoll_ctl(epoll_, operation, c.fd, &event) != 0) throw std::runtime_error("epoll_ctl failed");
  }

  // Keeps count of the connections connecting or waiting for an answer.
  void enter(Connection& c, Connection::State state) {
    auto active = [](Connection::State s) { return s == Connection::State::Connecting || s == Connection::State::Waiting; };
    const bool wasActive = active(c.state);
    const bool isActive = active(state);
    active_ += static_cast<std::size_t>(isActive) - static_cast<std::size_t>(wasActive);
    c.state = state;
  }

  const LoadPlan& plan_;
  const int epoll_;
  std::vector<Connection> connections_;
  std::optional<Clock::time_point> deadline_;  // set once the requests start
  std::size_t active_ = 0;
  LoadOutcome outcome_;
};

}  // namespace

LoadOutcome drive_keep_alive(const LoadPlan& plan) {
  const std::size_t threadCount = std::max<std::size_t>(1, std::min(plan.threads, plan.connections));
  LoadPlan shared = plan;
  shared.threads = threadCount;
  std::vector<std::unique_ptr<Driver>> drivers;
  for (std::size_t t = 0; t < threadCount; ++t) {
    drivers.push_back(std::make_unique<Driver>(shared, t));
    drivers.back()->connect();
  }
  if (plan.onStart) plan.onStart();
  const auto start = Clock::now();
  const auto deadline = start + plan.timeLimit;
  std::vector<std::thread> threads;
  std::vector<std::exception_ptr> errors(threadCount);
  for (std::size_t t = 0; t < threadCount; ++t)
    threads.emplace_back([&, t] {
      try {
        drivers[t]->run(deadline);
      } catch (...) {
        errors[t] = std::current_exception();
      }
    });
  for (auto& thread : threads) thread.join();
  LoadOutcome all;
  all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& error : errors)
    if (error) std::rethrow_exception(error);
  for (auto& driver : drivers) {
    auto& mine = driver->outcome();
    all.latenciesMs.insert(all.latenciesMs.end(), mine.latenciesMs.begin(), mine.latenciesMs.end());
    all.kinds.insert(all.kinds.end(), mine.kinds.begin(), mine.kinds.end());
    all.failures += mine.failures;
  }
  return all;
}

}  // namespace gameserver::bench
