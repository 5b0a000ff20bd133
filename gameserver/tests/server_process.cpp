#include "server_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace gameserver {
namespace {

// Forks and execs the server binary with its output going to the given pipes.
// Everything is built before fork: the child of a threaded process may only exec.
pid_t spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int outFd,
            int errFd) {
  std::string program = NEMBRIX_SERVER_PATH;
  std::vector<std::string> argStore = args;
  std::vector<char*> argv{program.data()};
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!env.count(entry.substr(0, entry.find('=')))) envStore.push_back(entry);
  }
  for (const auto& [k, v] : env) envStore.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid > 0) return pid;
  if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
  if (errFd >= 0) dup2(errFd, STDERR_FILENO);
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

// Reads from `fd` until `needle` has appeared, or gives up after a few seconds.
std::string read_until(int fd, const std::string& needle) {
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (seen.find(needle) == std::string::npos || seen.find('\n', seen.find(needle)) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("server did not start: " + seen);
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("server exited: " + seen);
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return seen;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& flags, const std::map<std::string, std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = {"serve", "--listen-address", "127.0.0.1", "--port", "0"};
  args.insert(args.end(), flags.begin(), flags.end());
  pid_ = spawn(args, env, -1, fds[1]);
  close(fds[1]);
  stderrFd_ = fds[0];
  const std::string needle = "listening on 127.0.0.1:";
  try {
    const std::string seen = read_until(stderrFd_, needle);
    port_ = std::stoi(seen.substr(seen.find(needle) + needle.size()));
  } catch (...) {
    signalAndWait(SIGKILL);
    close(stderrFd_);
    throw;
  }
  // From here on the request log fills the pipe; drain it so the server never blocks on it.
  drain_ = std::thread([fd = stderrFd_] {
    char buffer[4096];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
  });
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) signalAndWait(SIGKILL);
  if (drain_.joinable()) drain_.join();  // ends at EOF, once the server is gone
  if (stderrFd_ >= 0) close(stderrFd_);
}

int ServerProcess::signalAndWait(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

int run_server_command(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                       std::string& out, std::string* errors) {
  int outPipe[2], errPipe[2] = {-1, -1};
  if (pipe(outPipe) != 0 || (errors && pipe(errPipe) != 0)) throw std::runtime_error("pipe failed");
  const pid_t pid = spawn(args, env, outPipe[1], errPipe[1]);
  close(outPipe[1]);
  if (errors) close(errPipe[1]);
  // Both at once, so neither pipe fills while the other is read.
  std::vector<pollfd> open = {{outPipe[0], POLLIN, 0}};
  if (errors) open.push_back({errPipe[0], POLLIN, 0});
  std::size_t closed = 0;
  while (closed < open.size()) {
    if (poll(open.data(), open.size(), -1) < 0) break;
    for (auto& p : open) {
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(p.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(p.fd);
        p.fd = -1;
        ++closed;
        continue;
      }
      (p.fd == outPipe[0] ? out : *errors).append(buffer, static_cast<std::size_t>(n));
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace gameserver
