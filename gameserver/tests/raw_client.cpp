/*
 * Speaks just enough HTTP/1.1 over one blocking loopback socket to send arbitrary bytes and read
 * framed replies. receive() cuts one response off the front of buffer_, which fill() tops up until
 * a deadline, and bytes beyond that response stay for the next call. closedWithin() reads the
 * socket directly and drops what it gets, so a response that matters must be received first.
 */
#include "raw_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace gameserver {

RawClient::RawClient(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The destructor does not run when a constructor throws, so the socket has to be closed by hand
  // on this path.
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    throw std::runtime_error("connect failed");
  }
  // Without TCP_NODELAY the kernel could merge small writes, and a test that sends byte by byte
  // would not put separate pieces on the wire.
  int yes = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

RawClient::~RawClient() { ::close(fd_); }

bool RawClient::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole test process. A short write is continued from `sent`.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool RawClient::fill(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[16 * 1024];
  const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<RawClient::Response> RawClient::receive(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::size_t headerEnd;
  while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
    if (!fill(deadline)) return std::nullopt;
  // The extra 2 keeps the line break of the last header, so the searches for "\r\n...\r\n" below
  // match that header too.
  const std::string header = buffer_.substr(0, headerEnd + 2);
  Response response;
  if (header.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
  response.status = std::stoi(header.substr(9, 3));
  std::string lower;
  for (char c : header) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  response.close = lower.find("\r\nconnection: close\r\n") != std::string::npos;
  const auto length = lower.find("\r\ncontent-length: ");
  // 18 is the length of "\r\ncontent-length: ". A response without the header counts as having no
  // body.
  const std::size_t bodySize = length == std::string::npos ? 0 : std::stoul(lower.substr(length + 18));
  // Header and body share one deadline. On a time-out nothing is erased, so a later call can pick
  // up the same response.
  while (buffer_.size() < headerEnd + 4 + bodySize)
    if (!fill(deadline)) return std::nullopt;
  response.body = buffer_.substr(headerEnd + 4, bodySize);
  buffer_.erase(0, headerEnd + 4 + bodySize);
  return response;
}

bool RawClient::closedWithin(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    // Zero is an orderly close and a negative result a reset; both count as closed.
    if (::recv(fd_, chunk, sizeof chunk, 0) <= 0) return true;
  }
}

// `extraHeaders` is joined in as it stands, so each header in it must end with "\r\n".
std::string http_post(const std::string& path, const std::string& body, const std::string& extraHeaders) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace gameserver
