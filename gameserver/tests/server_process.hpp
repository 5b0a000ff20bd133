#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {

// nembrix-server run as its own process on a free loopback port, as an operator runs it.
class ServerProcess {
 public:
  // Starts the server with these flags and extra environment variables and waits until it
  // says which port it listens on.
  ServerProcess(const std::vector<std::string>& flags, const std::map<std::string, std::string>& env);
  ~ServerProcess();

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Sends the signal and waits; the exit status as from waitpid.
  int signalAndWait(int signal);

 private:
  pid_t pid_ = -1;
  int port_ = -1;
  int stderrFd_ = -1;
  std::thread drain_;
};

// Runs nembrix-server to completion (for the admin commands); stdout in `out`, and
// stderr in `errors` when given.
int run_server_command(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                       std::string& out, std::string* errors = nullptr);

}  // namespace gameserver
