/*
 * Answers a POST to either of two paths through the matching endpoint, and everything else with
 * 404. The endpoint gets a wrapped responder that times and logs the reply before sending it, on
 * whichever thread calls it.
 */
#include "http_server.hpp"

#include <boost/asio/post.hpp>

#include <chrono>

namespace gameserver {

HttpServer::HttpServer(Endpoints& endpoints, HttpOptions options)
    : endpoints_(endpoints),
      workers_(worker_count(options)),
      toWorker_([this](std::function<void()> job) { boost::asio::post(workers_, std::move(job)); }),
      front_([this](const HttpRequest& request, Respond respond) { answer(request, std::move(respond)); }, options) {}

void HttpServer::answer(const HttpRequest& request, Respond respond) {
  const bool profile = request.path == kProfilePath;
  // A known path with another method, such as GET, also gets 404, not 405.
  if (request.method != "POST" || (!profile && request.path != kInboxPath)) {
    front_.log().writeTransport(request.path, 404);
    Reply notFound;
    notFound.httpStatus = 404;
    notFound.body = "not found\n";
    return respond(std::move(notFound));
  }
  // Logged with the time from here to the reply, waits for a worker or a commit included.
  Respond logged = [this, path = request.path, start = std::chrono::steady_clock::now(),
                    respond = std::move(respond)](Reply reply) {
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Logged before responding, because `path` is a view into the request, which stays valid only
    // until the reply is sent.
    front_.log().write(path, reply, took.count());
    respond(std::move(reply));
  };
  if (profile) endpoints_.profile(request.contentType, request.body, request.clientAddress, toWorker_, std::move(logged));
  else endpoints_.inbox(request.contentType, request.body, toWorker_, std::move(logged));
}

}  // namespace gameserver
