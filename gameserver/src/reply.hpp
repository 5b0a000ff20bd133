#pragma once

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

}  // namespace gameserver
