#include "http_server.hpp"

#include <chrono>

namespace gameserver {

HttpServer::HttpServer(Endpoints& endpoints, HttpOptions options)
    : endpoints_(endpoints), front_([this](const HttpRequest& request) { return answer(request); }, options) {}

Reply HttpServer::answer(const HttpRequest& request) {
  const bool profile = request.path == kProfilePath;
  if (request.method != "POST" || (!profile && request.path != kInboxPath)) {
    front_.log().writeTransport(request.path, 404);
    Reply notFound;
    notFound.httpStatus = 404;
    notFound.body = "not found\n";
    return notFound;
  }
  const auto start = std::chrono::steady_clock::now();
  const Reply reply = profile ? endpoints_.profile(request.contentType, request.body, request.clientAddress)
                              : endpoints_.inbox(request.contentType, request.body);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  front_.log().write(request.path, reply, took.count());
  return reply;
}

}  // namespace gameserver
