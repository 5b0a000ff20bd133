#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace gameserver {

// A plain loopback TCP client for what an HTTP library will not send: bytes one at a
// time, chunked bodies of any size, broken framing, sockets that never speak.
class RawClient {
 public:
  explicit RawClient(int port);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  // False once the server has closed or reset the connection.
  bool send(const std::string& bytes);

  struct Response {
    int status = 0;
    std::string body;
    bool close = false;  // "Connection: close"
  };
  // The next response (Content-Length framed, as the server sends), or empty when the
  // connection closed or nothing came within `wait`.
  std::optional<Response> receive(std::chrono::milliseconds wait = std::chrono::seconds(10));

  // Whether the server closes the connection within `wait`, reading and dropping what comes.
  bool closedWithin(std::chrono::milliseconds wait);

 private:
  // Reads more into buffer_ until `deadline`; false on close, reset or time-out.
  bool fill(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string buffer_;
};

// A POST as the game sends it, with a Content-Length.
std::string http_post(const std::string& path, const std::string& body,
                      const std::string& extraHeaders = "Content-Type: application/json\r\n");

}  // namespace gameserver
