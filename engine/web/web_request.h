#pragma once
// One HTTP(S) request in flight or finished. Made by WebRequests::Send; it
// completes on the main thread in a later frame. Routines can co_await it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/fwd.h"
#include "engine/util/async_operation.h"

namespace engine {

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// What a reply body may hold unless the request says otherwise.
inline constexpr std::size_t kDefaultMaxReplyBytes = 1024 * 1024;
/// Redirects a request follows before it fails: a redirect loop ends there.
inline constexpr long kMaxRedirects = 5;

struct WebRequestDef {
  /// "GET", "POST" or another method.
  std::string method = "GET";
  /// An http:// or https:// URL; other schemes are refused.
  std::string url;
  WebHeaders headers;
  /// Sent as the request body (POST).
  std::string body;
  /// Seconds for the whole exchange; 0 waits as long as it takes.
  double timeoutSeconds = 0;
  /// A longer reply body fails (ReplyTooLarge) without the rest being read.
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
};

/// How a request ended, in the game's three kinds.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };

/// Why a request did not succeed.
enum class WebError { None, TimedOut, CouldNotConnect, Aborted, HttpStatus, ReplyTooLarge, TooManyRedirects, Other };

class WebRequest final : public AsyncOperation {
 public:
  ~WebRequest() override;

  const WebRequestDef& def() const { return def_; }
  WebResult result() const { return result_; }
  WebError errorKind() const { return errorKind_; }
  /// The HTTP status; 0 when no response came.
  long responseCode() const { return responseCode_; }
  /// The reply body; empty when it was refused as too large.
  const std::string& body() const { return body_; }
  /// Response headers of the final response, in the order received.
  const WebHeaders& responseHeaders() const { return responseHeaders_; }
  /// The first response header with this name (any case); empty when absent.
  std::string responseHeader(std::string_view name) const;

  /// Stops the request; it finishes at once as a connection error (Aborted).
  void Abort();

 private:
  friend class WebRequests;
  struct Transfer;
  explicit WebRequest(WebRequestDef def);
  void Complete(int curlCode, const char* curlError);
  void End(WebResult result, WebError kind, std::string error);

  WebRequestDef def_;
  WebResult result_ = WebResult::InProgress;
  WebError errorKind_ = WebError::None;
  long responseCode_ = 0;
  std::string body_;
  WebHeaders responseHeaders_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
