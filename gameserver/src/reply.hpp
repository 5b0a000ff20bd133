#pragma once

#include <functional>
#include <string>

#include "status.hpp"

namespace gameserver {

// What one request is answered with, and what the request log says of it.
struct Reply {
  int httpStatus = 200;
  std::string body;
  Status status = Status::Ok;
  std::string command = "-";  // a known command name, or "-"
  std::string error = "";      // why the server failed, for the log; never sent
};

// What a thread that must not wait (one on the sockets) makes of a request: the reply,
// or, when the work may wait on a commit or a database across the network, the job
// that makes the reply on a thread that may.
struct Answer {
  Reply reply;
  std::function<Reply()> onWorker = nullptr;  // set: the reply comes from this, run on a worker
};

}  // namespace gameserver
