#pragma once
// One request to the profile server and, once it has run, its outcome. The
// caller keeps it to read the reply from its callback.

#include <functional>
#include <string>

namespace game {

struct WebRequestM {
  /// The request body, a JSON text.
  std::string jsonRequest;
  /// After completion: the reply body on success, the error text on failure.
  std::string jsonResponse;
  /// Runs after a successful exchange; may be empty.
  std::function<void()> callbackSuccess;
  /// Runs after a failed or timed-out exchange; may be empty.
  std::function<void()> callbackError;
  /// The plug-in client shows its loading popup while this request is in flight.
  bool showLoading = true;
};

}  // namespace game
