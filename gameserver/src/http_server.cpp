#include "http_server.hpp"

#include <chrono>

namespace gameserver {

HttpServer::HttpServer(Endpoints& endpoints, HttpOptions options)
    : endpoints_(endpoints), front_([this](const HttpRequest& request) { return answer(request); }, options) {}

Answer HttpServer::answer(const HttpRequest& request) {
  const bool profile = request.path == kProfilePath;
  if (request.method != "POST" || (!profile && request.path != kInboxPath)) {
    front_.log().writeTransport(request.path, 404);
    Reply notFound;
    notFound.httpStatus = 404;
    notFound.body = "not found\n";
    return {notFound};
  }
  const auto start = std::chrono::steady_clock::now();
  Answer answer = profile ? endpoints_.profileAnswer(request.contentType, request.body, request.clientAddress)
                          : endpoints_.inboxAnswer(request.contentType, request.body);
  if (!answer.onWorker) return {logged(request.path, std::move(answer.reply), start)};
  // The time on the worker: what the request cost there, not its wait in the queue.
  return {{}, [this, path = request.path, job = std::move(answer.onWorker)] {
            const auto start = std::chrono::steady_clock::now();
            return logged(path, job(), start);
          }};
}

Reply HttpServer::logged(std::string_view path, Reply reply, std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  front_.log().write(path, reply, took.count());
  return reply;
}

}  // namespace gameserver
