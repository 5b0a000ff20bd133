#pragma once

#include <exception>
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

// A reply turned into the failure of the server behind it (HTTP 500), with why for the log.
inline Reply server_error(Reply refused, std::string why) {
  refused.httpStatus = 500;
  refused.error = std::move(why);
  return refused;
}

// What an error says of itself, for the log.
inline std::string what(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Sends the reply to one request: called once, from whichever thread has it ready.
using Respond = std::function<void(Reply)>;

}  // namespace gameserver
