// nembrix-server: the game server (serve), and the operator commands (admin ...).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "admin_commands.hpp"
#include "endpoints.hpp"
#include "http_server.hpp"
#include "open_file_limit.hpp"
#include "open_storage.hpp"
#include "settings.hpp"

namespace {

using namespace gameserver;

void print_help() {
  std::cout << "usage: nembrix-server [serve] [settings]\n"
               "       nembrix-server admin ... [settings]\n\n"
               "settings (flag, environment variable):\n"
            << settings_help() << "\noperator commands:\n"
            << admin_help();
}

int serve(const Settings& settings) {
  // Block the stop signals before any thread starts, so only the waiter below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // The connection caps, not the descriptor limit, decide who is refused.
  HttpOptions http = settings.http(stderr);
  if (const auto lowered = fit_connections_to_open_files(http, process_open_file_limit()))
    std::fprintf(stderr, "nembrix-server: %s\n", lowered->c_str());
  auto storage = open_storage(settings);
  Endpoints endpoints(*storage, settings.tokens, settings.backup, settings.gn);
  HttpServer server(endpoints, http);
  const int port = server.bind(settings.listenAddress, settings.port);
  if (port < 0) {
    std::cerr << "nembrix-server: cannot bind " << settings.listenAddress << ":" << settings.port << "\n";
    return 1;
  }
  // Tests and scripts read the port from this line when they asked for port 0.
  std::fprintf(stderr, "nembrix-server: listening on %s:%d (storage %s)\n", settings.listenAddress.c_str(), port,
               settings.storage.c_str());
  std::fflush(stderr);

  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const bool served = server.run();
  if (!served) {
    // Wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
  }
  waiter.join();
  std::fprintf(stderr, "nembrix-server: stopped\n");
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    print_help();
    return 0;
  }
  const bool admin = !args.empty() && args[0] == "admin";
  if (!args.empty() && (args[0] == "serve" || admin)) args.erase(args.begin());

  // The admin commands take their own options beside the settings flags.
  std::vector<std::string> settingsArgs, adminArgs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2, arg.find('=') - 2) : "";
    if (!admin || (!name.empty() && is_settings_flag(name))) {
      settingsArgs.push_back(arg);
      if (admin && arg.find('=') == std::string::npos && i + 1 < args.size()) settingsArgs.push_back(args[++i]);
    } else {
      adminArgs.push_back(arg);
    }
  }

  try {
    const Settings settings = load_settings(settingsArgs, process_environment());
    if (!admin) return serve(settings);
    auto storage = open_storage(settings);
    return run_admin(adminArgs, *storage, std::cout, std::cerr);
  } catch (const SettingsError& e) {
    std::cerr << "nembrix-server: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "nembrix-server: " << e.what() << "\n";
    return 1;
  }
}
